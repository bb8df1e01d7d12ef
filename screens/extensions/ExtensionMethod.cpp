/*
 * Stateless helpers that act only on the objects handed to them; the view and presenter parameters
 * of the overlap and width helpers are not read.
 */
#include "screens/extensions/ExtensionMethod.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/widgets/QuorText.h"

namespace zorrel::screens::ExtensionMethod {

void detail::DestroyViewOf(engine::Component* view) {
  // Destroys the whole object, not just the component. A null view, such as one that never loaded,
  // is accepted, and an object already being destroyed is not destroyed again.
  if (view != nullptr && !view->gameObject().IsDestroying())
    engine::Object::Destroy(&view->gameObject());
}

void OnRemoveButtonListener(engine::Component& view) {
  std::vector<ui::Button*> buttons;
  view.GetComponentsInChildren(buttons, false);
  for (ui::Button* button : buttons)
    button->onClick.RemoveAllListeners();
}

bool CheckObjectOnBound(const BaseView*, const physics::Aabb& a, const physics::Aabb& b) {
  return a.Overlaps(b);
}

void FillChildWidthWithParentWidth(const IUIPresenter*, ui::RectTransform& child,
                                   const ui::RectTransform& parent) {
  // With a parent 300 wide, a child size delta of (120, 40) becomes (300, 40).
  child.SetSizeDelta({parent.rect().width, child.sizeDelta().y});
}

void SetTextLocalization(ui::Text& text, const std::string& key, render::Color color) {
  auto* localized = text.GetComponent<QuorText>();
  if (localized == nullptr) {
    engine::Debug::Log(text.gameObject().name() + " have no QuorTextPro");
    return;
  }
  localized->SetTextWithLocalization(key, color);
}

void SetTextLocalization(ui::InputField& inputField, const std::string& key) {
  ui::Text* text = inputField.textComponent.Get();
  // A field without a text component and a text without a QuorText both end as null here, so
  // neither is logged.
  if (auto* localized = text ? text->GetComponent<QuorText>() : nullptr)
    localized->SetTextWithLocalization(key, {0, 0, 0, 0});
}

}  // namespace zorrel::screens::ExtensionMethod
