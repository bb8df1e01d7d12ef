// Calls by method name on an object's components, as animation events and timeline signals make
// them. Component types register the methods that may be called this way; a name nobody
// registered is logged and ignored, never guessed. A method that takes one value (a bool, an
// int, a float, an enumeration or a text) can also be called from authored text
// ("ComponentType.Method" and the argument as text), converted strictly to its parameter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/reflect/Reflect.h"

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
ZORREL_REFLECT(MessageArgument, stringParameter, floatParameter, intParameter)

// What a registered method takes, so authored text can be converted to it before the call.
enum class MessageParameter { None, Argument, Bool, Int, Float, Enum, Text };

// A method found by component type name and method name, with its argument already converted:
// calling it costs a component lookup and the call.
struct BoundMessage {
  std::type_index type = typeid(void);
  const std::function<void(engine::Component&, const MessageArgument&)>* handler = nullptr;
  MessageArgument argument;
  // Calls the method on the first component of `object` of the bound type; false when it has
  // none.
  bool Call(engine::GameObject& object) const;
};

class MessageRegistry {
 public:
  using Handler = std::function<void(engine::Component&, const MessageArgument&)>;

  template <class T>
  static void Register(std::string_view method, void (T::*fn)()) {
    Add(
        typeid(T), method,
        [fn](engine::Component& c, const MessageArgument&) { (static_cast<T&>(c).*fn)(); },
        MessageParameter::None);
  }
  template <class T>
  static void Register(std::string_view method, void (T::*fn)(const MessageArgument&)) {
    Add(
        typeid(T), method,
        [fn](engine::Component& c, const MessageArgument& a) { (static_cast<T&>(c).*fn)(a); },
        MessageParameter::Argument);
  }
  // A method of one value: bool, int, float, a declared enumeration or text.
  template <class T, class P>
  requires(std::is_same_v<P, bool> || std::is_same_v<P, int> || std::is_same_v<P, float> ||
           std::is_enum_v<P>) static void Register(std::string_view method, void (T::*fn)(P)) {
    if constexpr (std::is_same_v<P, bool>) {
      Add(
          typeid(T), method,
          [fn](engine::Component& c, const MessageArgument& a) {
            (static_cast<T&>(c).*fn)(a.intParameter != 0);
          },
          MessageParameter::Bool);
    } else if constexpr (std::is_same_v<P, int>) {
      Add(
          typeid(T), method,
          [fn](engine::Component& c, const MessageArgument& a) {
            (static_cast<T&>(c).*fn)(a.intParameter);
          },
          MessageParameter::Int);
    } else if constexpr (std::is_same_v<P, float>) {
      Add(
          typeid(T), method,
          [fn](engine::Component& c, const MessageArgument& a) {
            (static_cast<T&>(c).*fn)(a.floatParameter);
          },
          MessageParameter::Float);
    } else {
      Add(
          typeid(T), method,
          [fn](engine::Component& c, const MessageArgument& a) {
            (static_cast<T&>(c).*fn)(static_cast<P>(a.intParameter));
          },
          MessageParameter::Enum, &reflect::detail::EnumInfoOf<P>);
    }
  }
  template <class T>
  static void Register(std::string_view method, void (T::*fn)(const std::string&)) {
    Add(
        typeid(T), method,
        [fn](engine::Component& c, const MessageArgument& a) {
          (static_cast<T&>(c).*fn)(a.stringParameter);
        },
        MessageParameter::Text);
  }
  static void Add(std::type_index type, std::string_view method, Handler handler,
                  MessageParameter parameter = MessageParameter::Argument,
                  const reflect::EnumInfo* (*enumInfo)() = nullptr);

  // Calls `method` on every component of `object` whose type registered it; returns how many
  // were called. With none, logs "[Animation] No receiver for {method} on {object}".
  static int Send(engine::GameObject& object, std::string_view method,
                  const MessageArgument& argument = {});

  // Finds "ComponentType.Method" (the type by its registered component name) and converts
  // `argument` to the method's parameter. On failure returns nothing and says why in `error`:
  // an unknown type or method, or an argument that is not a value of the parameter's type.
  static std::optional<BoundMessage> Resolve(std::string_view qualifiedName,
                                             std::string_view argument, std::string& error);

 private:
  struct Entry {
    Handler handler;
    MessageParameter parameter = MessageParameter::Argument;
    const reflect::EnumInfo* (*enumInfo)() = nullptr;
  };
  static std::unordered_map<std::type_index, std::unordered_map<std::string, Entry>>& Table();
};

}  // namespace zorrel::animation
