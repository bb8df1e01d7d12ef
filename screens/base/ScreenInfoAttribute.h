// The class attributes of a presenter: which view template it shows and, for a popup, how the
// popup is displayed. They sit in the presenter's type declaration, so the screen manager and
// the popup blur read them from the presenter's run-time type:
//
//   ZORREL_REFLECT_CLASS(QuestPopupPresenter,
//                        (screens::PopupInfoAttribute("QuestPopupView", true, false, false)))
//   reflect::Registry::Find(typeid(presenter))->GetAttribute<screens::PopupInfoAttribute>();
#pragma once

#include <string_view>

namespace zorrel::screens {

class ScreenInfoAttribute {
 public:
  constexpr explicit ScreenInfoAttribute(std::string_view addressableScreenPath)
      : addressableScreenPath_(addressableScreenPath) {}

  // The asset library key of the view's template; for a manual screen, the name of its view's
  // object in the scene.
  constexpr std::string_view AddressableScreenPath() const { return addressableScreenPath_; }

 private:
  std::string_view addressableScreenPath_;
};

class PopupInfoAttribute : public ScreenInfoAttribute {
 public:
  constexpr PopupInfoAttribute(std::string_view addressableScreenPath, bool isEnableBlur,
                               bool isCloseWhenTapOutside, bool isOverlay)
      : ScreenInfoAttribute(addressableScreenPath),
        isEnableBlur_(isEnableBlur),
        isCloseWhenTapOutside_(isCloseWhenTapOutside),
        isOverlay_(isOverlay) {}

  // A blurred picture of the screen below shows behind the popup, and that screen then hides.
  constexpr bool IsEnableBlur() const { return isEnableBlur_; }
  // A tap outside the popup closes it.
  constexpr bool IsCloseWhenTapOutside() const { return isCloseWhenTapOutside_; }
  // The popup's view goes under the overlay root, above every other screen.
  constexpr bool IsOverlay() const { return isOverlay_; }

 private:
  bool isEnableBlur_;
  bool isCloseWhenTapOutside_;
  bool isOverlay_;
};

}  // namespace zorrel::screens
