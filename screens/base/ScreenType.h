// What the screen manager knows of a presenter type without knowing the class: its name, whether
// it is a screen presenter at all, whether it is a popup, its screen attribute, and how the
// current scene's container makes one. Recorded once per class from its declaration:
//
//   screenManager.GetScreen(ScreenType::Of<QuestPopupPresenter>());
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/logging/ILogService.h"
#include "platform/di/Container.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/base/ScreenInfoAttribute.h"

namespace zorrel::screens {

struct ScreenType {
  std::type_index type;
  std::string name;  // the class's simple name
  bool isScreenPresenter = false;
  bool isPopup = false;
  // The attribute on the class (a popup's is a PopupInfoAttribute); null when it has none.
  const ScreenInfoAttribute* info = nullptr;
  // Made by the container with injection, then initialized; null for a non-presenter type.
  std::unique_ptr<IScreenPresenter> (*create)(di::Container&) = nullptr;

  const PopupInfoAttribute* popupInfo() const {
    return isPopup ? static_cast<const PopupInfoAttribute*>(info) : nullptr;
  }
  bool IsOverlayPopup() const { return popupInfo() != nullptr && popupInfo()->IsOverlay(); }

  template <class T>
  static const ScreenType& Of();
};

namespace detail {
// The screen attribute of a declared class: a popup's PopupInfoAttribute, or its
// ScreenInfoAttribute.
const ScreenInfoAttribute* FindScreenInfo(const reflect::TypeInfo* type, bool popup);
std::string SimpleName(const reflect::TypeInfo* type, const std::type_info& info);
}  // namespace detail

template <class T>
const ScreenType& ScreenType::Of() {
  static const ScreenType type = [] {
    ScreenType t{typeid(T),
                 {},
                 std::is_base_of_v<IScreenPresenter, T>,
                 std::is_base_of_v<PopupPresenterTag, T>,
                 nullptr,
                 nullptr};
    const reflect::TypeInfo* declared = nullptr;
    if constexpr (reflect::Reflected<T>)
      declared = reflect::Registry::Find(typeid(T));
    t.name = detail::SimpleName(declared, typeid(T));
    t.info = detail::FindScreenInfo(declared, t.isPopup);
    if constexpr (std::is_base_of_v<IScreenPresenter, T> && !std::is_abstract_v<T>) {
      t.create = [](di::Container& container) -> std::unique_ptr<IScreenPresenter> {
        std::unique_ptr<T> presenter = container.Instantiate<T>();
        if constexpr (requires { presenter->InjectLogger(nullptr); })
          presenter->InjectLogger(container.TryResolve<core::ILogService>());
        presenter->Initialize();
        return presenter;
      };
    }
    return t;
  }();
  return type;
}

}  // namespace zorrel::screens
