// Calls by method name on an object's components, as animation events and timeline signals make
// them. Component types register the methods that may be called this way; a name nobody
// registered is logged and ignored, never guessed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::animation {

// The argument an event carries (the text form of whatever was authored).
struct MessageArgument {
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class MessageRegistry {
 public:
  using Handler = std::function<void(engine::Component&, const MessageArgument&)>;

  template <class T>
  static void Register(std::string_view method, void (T::*fn)()) {
    Add(typeid(T), method,
        [fn](engine::Component& c, const MessageArgument&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  static void Register(std::string_view method, void (T::*fn)(const MessageArgument&)) {
    Add(typeid(T), method,
        [fn](engine::Component& c, const MessageArgument& a) { (static_cast<T&>(c).*fn)(a); });
  }
  static void Add(std::type_index type, std::string_view method, Handler handler);

  // Calls `method` on every component of `object` whose type registered it; returns how many
  // were called. With none, logs "[Animation] No receiver for {method} on {object}".
  static int Send(engine::GameObject& object, std::string_view method,
                  const MessageArgument& argument = {});

 private:
  static std::unordered_map<std::type_index, std::unordered_map<std::string, Handler>>& Table();
};

}  // namespace zorrel::animation
