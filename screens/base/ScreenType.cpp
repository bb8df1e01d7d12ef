#include "screens/base/ScreenType.h"

namespace zorrel::screens::detail {

const ScreenInfoAttribute* FindScreenInfo(const reflect::TypeInfo* type, bool popup) {
  if (type == nullptr)
    return nullptr;
  if (const auto* info = type->GetAttribute<PopupInfoAttribute>())
    return info;
  if (popup)
    return nullptr;  // a popup's view and flags come from its PopupInfoAttribute only
  return type->GetAttribute<ScreenInfoAttribute>();
}

std::string SimpleName(const reflect::TypeInfo* type, const std::type_info& info) {
  if (type != nullptr)
    return std::string(type->Name());
  std::string name = info.name();
  return name;
}

}  // namespace zorrel::screens::detail
