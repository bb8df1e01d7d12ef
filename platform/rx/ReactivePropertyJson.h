// How a saved record writes an observable field: {"Value": v, "HasValue": true}. A reader takes
// "Value" and ignores the rest; a bare value is read as the value too.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/rx/ReactiveProperty.h"

namespace zorrel::rx {

template <class T>
void to_json(nlohmann::json& json, const ReactiveProperty<T>& property) {
  json = nlohmann::json{{"Value", property.Value()}, {"HasValue", true}};
}

template <class T>
void from_json(const nlohmann::json& json, ReactiveProperty<T>& property) {
  if (json.is_object() && json.contains("Value")) {
    property.SetValue(json.at("Value").get<T>());
  } else if (!json.is_null() && !json.is_object()) {
    property.SetValue(json.get<T>());
  }
}

}  // namespace zorrel::rx
