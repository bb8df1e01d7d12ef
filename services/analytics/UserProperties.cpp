/*
 * Keeps two sets of values: store_ holds the latest of each property, and changedProps_ collects
 * those that changed. Setters go through set, which drops empty and unchanged values, stores the
 * rest and then announces them. Getters go through get, which checks the held type against the one
 * asked for.
 */
#include "services/analytics/UserProperties.h"

#include <fmt/format.h>

#include "core/text/StringExtension.h"
#include "platform/engine/Debug.h"
#include "services/analytics/CommonEvents.h"
#include "services/analytics/IAnalyticServices.h"

namespace zorrel::services {

namespace {

// Maps the type a getter asks for to the type the value is held as, with a name for the error log.
// Text is held as a plain std::string, since an empty optional is never stored.
template <class T>
struct Held {
  using type = T;
  static constexpr const char* name = "";
};
template <>
struct Held<bool> {
  using type = bool;
  static constexpr const char* name = "bool";
};
template <>
struct Held<int> {
  using type = int;
  static constexpr const char* name = "int";
};
template <>
struct Held<double> {
  using type = double;
  static constexpr const char* name = "double";
};
template <>
struct Held<UserProperties::Text> {
  using type = std::string;
  static constexpr const char* name = "std::string";
};

}  // namespace

UserProperties::UserProperties(IAnalyticServices& analyticServices)
    : analyticServices(analyticServices) {}

bool UserProperties::set(const AnalyticValue& value, std::string_view key) {
  if (std::holds_alternative<std::monostate>(value))
    return false;
  const std::string k = core::StringExtension::ToSnakeCase(key);
  // The type counts too: an int 1 replaces a double 1.0 and is announced as a change.
  if (const AnalyticValue* held = store_.Find(k); held != nullptr && *held == value)
    return false;
  // Storing comes before the notice, so a PropertyChanged handler that reads the property gets the
  // new value.
  store_.Set(k, value);
  NotifyOfPropChange(k, key, value);
  return true;
}

void UserProperties::NotifyOfPropChange(std::string_view key, std::string_view origKey,
                                        const AnalyticValue& value) {
  changedProps_.Set(key, value);
  propertyChanged_.Invoke(*this, origKey);
}

template <class T>
T UserProperties::get(std::string_view key) const {
  const std::string k = core::StringExtension::ToSnakeCase(key);
  const AnalyticValue* held = store_.Find(k);
  if (held == nullptr)
    return T{};
  const auto* typed = std::get_if<typename Held<T>::type>(held);
  if (typed == nullptr) {
    engine::Debug::LogError(
        fmt::format("attempted to get {0} by wrong type {1}", k, Held<T>::name));
    return T{};
  }
  return T(*typed);
}

// The template's body is visible only in this file, so a getter of another type needs its own line
// here to link.
template bool UserProperties::get<bool>(std::string_view) const;
template int UserProperties::get<int>(std::string_view) const;
template double UserProperties::get<double>(std::string_view) const;
template UserProperties::Text UserProperties::get<UserProperties::Text>(std::string_view) const;

void UserProperties::SetScreenLocation(const Text& value) {
  // The old location must be read before SetNamed overwrites it.
  const Text prev = ScreenLocation();
  if (prev == value)
    return;
  SetNamed(value, "ScreenLocation");
  SetScreenLocationPrev(prev);
  // Both properties are set before the event is tracked. Going from "home" to "shop" tracks
  // ("shop", "home"); the first location ever set has an empty previous one.
  analyticServices.Track(ScreenLocationChange(value.value_or(""), prev.value_or("")));
}

}  // namespace zorrel::services
