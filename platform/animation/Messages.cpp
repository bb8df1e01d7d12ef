#include "platform/animation/Messages.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::animation {

std::unordered_map<std::type_index, std::unordered_map<std::string, MessageRegistry::Handler>>&
MessageRegistry::Table() {
  static std::unordered_map<std::type_index, std::unordered_map<std::string, Handler>> table;
  return table;
}

void MessageRegistry::Add(std::type_index type, std::string_view method, Handler handler) {
  Table()[type][std::string(method)] = std::move(handler);
}

int MessageRegistry::Send(engine::GameObject& object, std::string_view method,
                          const MessageArgument& argument) {
  const auto& table = Table();
  const std::string key(method);
  // Collect first: a handler may add or remove components.
  std::vector<std::pair<engine::Ref<engine::Component>, const Handler*>> calls;
  for (const auto& component : object.components()) {
    const engine::Component& held = *component;
    auto byType = table.find(typeid(held));
    if (byType == table.end())
      continue;
    auto handler = byType->second.find(key);
    if (handler != byType->second.end())
      calls.push_back({engine::Ref<engine::Component>(component.get()), &handler->second});
  }
  if (calls.empty()) {
    engine::Debug::LogWarning(
        fmt::format("[Animation] No receiver for {} on {}", method, object.name()));
    return 0;
  }
  int count = 0;
  for (auto& [ref, handler] : calls) {
    if (engine::Component* component = ref.Get()) {
      (*handler)(*component, argument);
      ++count;
    }
  }
  return count;
}

}  // namespace zorrel::animation
