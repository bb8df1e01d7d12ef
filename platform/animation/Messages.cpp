/*
 * Keeps a process-wide table from component type and method name to a handler, and calls handlers
 * through it in two ways. Send looks a name up for each component of an object at the time of the
 * call and passes the argument as given. Resolve looks up one type and method ahead of time,
 * converts authored text to the method's parameter and returns a BoundMessage, whose Call then
 * needs no name lookup or parsing. Both depend on Add having filled the table first, and a
 * BoundMessage points into it rather than copying the handler.
 */
#include "platform/animation/Messages.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::animation {
namespace {

// The whole text as one number: no sign-only, no trailing characters, no spaces.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
  if (text.empty())
    return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so ptr has to reach the end: "12"
  // passes, "12a" leaves ptr at the 'a' and fails. A number too large for N comes back as an error
  // code and fails as well.
  return ec == std::errc() && ptr == end;
}

// Converts authored text to what a method of `parameter` takes; false when it is no such value.
bool Convert(MessageParameter parameter, const reflect::EnumInfo* enumInfo, std::string_view text,
             MessageArgument& out, std::string& error) {
  out.stringParameter = std::string(text);
  switch (parameter) {
    case MessageParameter::None:
      if (!text.empty()) {
        error = fmt::format("takes no argument, got '{}'", text);
        return false;
      }
      return true;
    case MessageParameter::Argument:
    case MessageParameter::Text:
      return true;
    case MessageParameter::Bool:
      if (text == "true" || text == "True") {
        // A bool travels as an int: the handler registered for a bool method tests intParameter !=
        // 0.
        out.intParameter = 1;
        return true;
      }
      if (text == "false" || text == "False") {
        out.intParameter = 0;
        return true;
      }
      error = fmt::format("'{}' is not true or false", text);
      return false;
    case MessageParameter::Int:
      if (!ParseWhole(text, out.intParameter)) {
        error = fmt::format("'{}' is not a whole number", text);
        return false;
      }
      out.floatParameter = static_cast<float>(out.intParameter);
      return true;
    case MessageParameter::Float:
      // from_chars accepts "inf" and "nan", so a full parse alone does not prove the value finite.
      if (!ParseWhole(text, out.floatParameter) || !std::isfinite(out.floatParameter)) {
        error = fmt::format("'{}' is not a finite number", text);
        return false;
      }
      return true;
    case MessageParameter::Enum: {
      const reflect::EnumInfo::Entry* entry =
          enumInfo != nullptr ? enumInfo->FindName(text) : nullptr;
      if (entry == nullptr) {
        error = fmt::format("'{}' is not a member of {}", text,
                            enumInfo != nullptr ? enumInfo->name : "the enumeration");
        return false;
      }
      out.intParameter = static_cast<int>(entry->value);
      return true;
    }
  }
  return false;
}

}  // namespace

bool BoundMessage::Call(engine::GameObject& object) const {
  if (handler == nullptr)
    return false;
  for (const auto& component : object.components()) {
    const engine::Component& held = *component;
    // typeid on a reference gives the dynamic type, so a component of a class derived from the
    // bound type does not match.
    if (std::type_index(typeid(held)) == type) {
      (*handler)(*component, argument);
      // Returning at once matters: the handler may have changed the component list being walked.
      return true;
    }
  }
  return false;
}

std::unordered_map<std::type_index, std::unordered_map<std::string, MessageRegistry::Entry>>&
MessageRegistry::Table() {
  // Built on the first call, so registrations made during static initialisation in other source
  // files find it ready. Elements of an unordered_map stay in place when it grows, which keeps the
  // handler pointers in BoundMessage valid across later Adds.
  static std::unordered_map<std::type_index, std::unordered_map<std::string, Entry>> table;
  return table;
}

void MessageRegistry::Add(std::type_index type, std::string_view method, Handler handler,
                          MessageParameter parameter, const reflect::EnumInfo* (*enumInfo)()) {
  // Adding the same type and method again overwrites the entry.
  Table()[type][std::string(method)] = Entry{std::move(handler), parameter, enumInfo};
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
    auto entry = byType->second.find(key);
    if (entry != byType->second.end())
      calls.push_back({engine::Ref<engine::Component>(component.get()), &entry->second.handler});
  }
  if (calls.empty()) {
    engine::Debug::LogWarning(
        fmt::format("[Animation] No receiver for {} on {}", method, object.name()));
    return 0;
  }
  int count = 0;
  for (auto& [ref, handler] : calls) {
    // An earlier handler may have destroyed this component; it is then skipped and not counted.
    if (engine::Component* component = ref.Get()) {
      (*handler)(*component, argument);
      ++count;
    }
  }
  return count;
}

std::optional<BoundMessage> MessageRegistry::Resolve(std::string_view qualifiedName,
                                                     std::string_view argument,
                                                     std::string& error) {
  // The last dot splits the name, so the type part may itself contain dots: "a.b.Fire" gives type
  // "a.b" and method "Fire". ".Fire" and "Fire." are turned down for an empty half.
  const std::size_t dot = qualifiedName.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualifiedName.size()) {
    error = fmt::format("'{}' is not ComponentType.Method", qualifiedName);
    return std::nullopt;
  }
  const std::string_view typeName = qualifiedName.substr(0, dot);
  const std::string method(qualifiedName.substr(dot + 1));
  const engine::ComponentType* type = engine::ComponentRegistry::Global().Find(typeName);
  if (type == nullptr) {
    error = fmt::format("unknown component type '{}'", typeName);
    return std::nullopt;
  }
  const auto& table = Table();
  const Entry* found = nullptr;
  if (auto byType = table.find(type->type); byType != table.end()) {
    if (auto entry = byType->second.find(method); entry != byType->second.end())
      found = &entry->second;
  }
  if (found == nullptr) {
    error = fmt::format("{} has no registered method '{}'", typeName, method);
    return std::nullopt;
  }
  BoundMessage bound;
  bound.type = type->type;
  bound.handler = &found->handler;
  std::string why;
  const reflect::EnumInfo* info = found->enumInfo ? found->enumInfo() : nullptr;
  if (!Convert(found->parameter, info, argument, bound.argument, why)) {
    error = fmt::format("{}: {}", qualifiedName, why);
    return std::nullopt;
  }
  return bound;
}

}  // namespace zorrel::animation
