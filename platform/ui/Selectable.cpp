/*
 * Runs the state and input of the interactive controls: buttons, toggles and their groups,
 * sliders, scrollbars, dropdowns and text fields. Pointer handlers check that the control may
 * react and then pass a wanted value on. The value controls funnel changes through a Set method,
 * which first fits the value to the control's rules, stops if nothing changes, stores it, updates
 * the visuals and only then notifies. Listeners therefore read the new value from the control.
 * Toggles in a group also call each other through the group, which switches the others off.
 */
#include "platform/ui/Selectable.h"
#include "platform/ui/UiComponents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterUiComponents(), true);
}  // namespace
namespace {

// A reference that was never set costs no lookup: a bar that a timeline fills each frame often
// has no handle.
RectTransform* IfSet(const engine::Ref<RectTransform>& rect) {
  // The handle is tested before Get, which is the lookup being saved.
  return rect.Handle() ? rect.Get() : nullptr;
}

bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}

// Where along the control's rectangle the finger is, 0..1 in the control's direction.
bool PointerRatio(const engine::Component& control, SliderDirection direction,
                  const PointerEventData& data, float& ratio) {
  const auto* rect = control.GetComponent<RectTransform>();
  if (rect == nullptr)
    return false;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                EventCameraOf(control), local)) {
    return false;
  }
  const Rect r = rect->rect();
  const int axis = AxisOf(direction);
  const float size = r.size()[axis];
  // An empty rectangle has no ratio and would divide by zero. On failure the caller's ratio is
  // left unwritten, so callers must test the result first.
  if (size <= 0)
    return false;
  // A finger outside the rectangle counts as being at its nearer end. With a rectangle from -100
  // to 100, local 50 gives 150 / 200 = 0.75, or 0.25 in a reversed direction.
  ratio = std::clamp((local[axis] - r.min()[axis]) / size, 0.0f, 1.0f);
  if (Reversed(direction))
    ratio = 1 - ratio;
  return true;
}

}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: a control that may not be used reads Disabled even under
// a finger, and a held one reads Pressed even after the pointer has left it.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable())
    return SelectionState::Disabled;
  if (isPointerDown_)
    return SelectionState::Pressed;
  if (isPointerInside_)
    return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  isPointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  isPointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
}
void Selectable::OnDisable() {
  // Forgets the pointer, so a control hidden in the middle of a press does not read as Pressed
  // when it is shown again.
  isPointerDown_ = isPointerInside_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

// Clicks come through here too, so a press made from code obeys the same conditions as a finger.
void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable())
    return;
  onClick.Invoke();
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.Get())
    g->RegisterToggle(*this);
}
// A disabled toggle leaves its group, so it no longer counts as one of the group's active toggles
// and is not switched off with them.
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.Get())
    g->UnregisterToggle(*this);
}

void Toggle::SetIsOn(bool value) {
  Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
  Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value)
    return;
  ToggleGroup* g = group.Get();
  // The last toggle of a group that may not be switched off stays on.
  if (!value && g != nullptr && !g->allowSwitchOff && isActiveAndEnabled() &&
      g->ActiveToggles().size() == 1) {
    return;
  }
  // Stored before the group is told: the group collects the toggles that are on and must find this
  // one among them, as the one to keep.
  isOn_ = value;
  if (Graphic* mark = graphic.Get())
    mark->color.a = value ? 1.0f : 0.0f;
  // Only switching on reaches the group. The others are switched off through this same method with
  // false, so the calls end there. Their listeners hear of it before this toggle's own do.
  if (value && g != nullptr && isActiveAndEnabled())
    g->NotifyToggleOn(*this, notify);
  if (notify)
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable())
    return;
  // The group may refuse this: clicking its only active toggle changes nothing unless switching
  // off is allowed.
  SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Enabling a toggle that is already listed must not add it twice, or the count behind the
  // last-one rule would be wrong.
  if (std::find(toggles_.begin(), toggles_.end(), engine::Ref<Toggle>(toggle)) == toggles_.end()) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase(toggles_, engine::Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  SwitchOff(&toggle, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  SwitchOff(nullptr, notify);
}

void ToggleGroup::SwitchOff(const Toggle* keep, bool notify) {
  // Through each toggle, so its check mark and (when notifying) its listeners follow; the group
  // itself is not held to the last-one rule. The toggles on are taken first: a listener may
  // hide a toggle, which leaves the group while this runs.
  const bool allow = std::exchange(allowSwitchOff, true);
  for (Toggle* toggle : ActiveToggles()) {
    if (toggle == keep)
      continue;
    if (notify) {
      toggle->SetIsOn(false);
    } else {
      toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = allow;
}

// Builds a new list on every call, leaving out references that resolve to nothing, so callers can
// loop over it while toggles join or leave the group.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& ref : toggles_) {
    if (Toggle* toggle = ref.Get(); toggle != nullptr && toggle->isOn())
      on.push_back(toggle);
  }
  return on;
}

// Set redraws only when the value itself changes, but a new range moves the fill even if it does
// not: value 5 is half of 0..10 and a quarter of 0..20. Hence the extra UpdateVisuals.
void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // A range of no width would divide by zero, so it reads as empty.
  if (std::fabs(maxValue_ - minValue_) < 1e-9f)
    return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
  // The ends may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float clamped = std::clamp(value, lo, hi);
  if (wholeNumbers_)
    clamped = std::round(clamped);
  // Compared after fitting, so pushing on past the end of the range does not notify again.
  if (clamped == value_)
    return;
  value_ = clamped;
  UpdateVisuals();
  // A slider that a timeline fills each frame mostly has nobody listening.
  if (notify && onValueChanged.ListenerCount() > 0)
    onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = AxisOf(direction);
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = IfSet(fillRect)) {
    // The current anchors are read first so that those across the slider's axis stay as they are.
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    glm::vec2 min = fill->anchorMin();
    glm::vec2 max = fill->anchorMax();
    min[axis] = reversed ? 1 - n : 0;
    max[axis] = reversed ? 1 : n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = IfSet(handleRect)) {
    glm::vec2 min = handle->anchorMin();
    glm::vec2 max = handle->anchorMax();
    // Both anchors meet in one point, so the handle moves along the track without being stretched
    // by it.
    min[axis] = max[axis] = reversed ? 1 - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::MoveTo(const PointerEventData& data) {
  float ratio = 0;
  if (PointerRatio(*this, direction, data, ratio))
    SetNormalizedValue(ratio);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The base call records the press even when the slider may not be used; only the jump to the
  // finger depends on that.
  Selectable::OnPointerDown(data);
  if (IsInteractable())
    MoveTo(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable())
    MoveTo(data);
}

void Scrollbar::Set(float value, bool notify) {
  float clamped = std::clamp(value, 0.0f, 1.0f);
  // Snaps to evenly spaced stops including both ends. Five steps allow 0, 0.25, 0.5, 0.75 and 1,
  // so 0.6 becomes round(2.4) / 4 = 0.5. Zero or one step leaves the value continuous.
  if (numberOfSteps > 1) {
    clamped = std::round(clamped * static_cast<float>(numberOfSteps - 1)) /
              static_cast<float>(numberOfSteps - 1);
  }
  if (clamped == value_)
    return;
  value_ = clamped;
  if (RectTransform* handle = handleRect.Get()) {
    const int axis = AxisOf(direction);
    glm::vec2 min = handle->anchorMin();
    glm::vec2 max = handle->anchorMax();
    // The handle takes up part of the track, so its start travels only the rest: size 0.2 at value
    // 0.5 spans 0.4 to 0.6.
    const float movable = 1 - size;
    const float start = (Reversed(direction) ? 1 - value_ : value_) * movable;
    min[axis] = start;
    max[axis] = start + size;
    handle->SetAnchors(min, max);
  }
  if (notify)
    onValueChanged.Invoke(value_);
}

void Scrollbar::OnDrag(PointerEventData& data) {
  float ratio = 0;
  if (IsInteractable() && PointerRatio(*this, direction, data, ratio))
    SetValue(ratio);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts)
    options.push_back({text, nullptr});
  RefreshShownValue();
}

// Goes back to index 0 without notifying, and the caption and image become empty.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The index can lie outside the options, as 0 does when the list is empty; then nothing is
  // shown.
  const DropdownOption* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                    ? &options[static_cast<std::size_t>(value_)]
                                    : nullptr;
  if (Text* caption = captionText.Get())
    caption->SetText(shown ? shown->text : "");
  if (Image* image = captionImage.Get())
    image->sprite = shown ? shown->image : nullptr;
}

void Dropdown::Set(int value, bool notify) {
  const int count = static_cast<int>(options.size());
  // An empty list is handled apart because its upper bound would be -1, below the lower one, which
  // std::clamp does not allow.
  const int clamped = count == 0 ? 0 : std::clamp(value, 0, count - 1);
  if (clamped == value_) {
    // The same index may stand for another option after the list was edited, so the caption is
    // refreshed even without a change.
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify)
    onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable())
    return;
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

void InputField::Set(const std::string& value, bool notify) {
  std::string accepted;
  for (char c : value) {
    // Counts accepted characters only, so rejected ones use up no room: "1a23" in a Pin field with
    // a limit of 3 becomes "123".
    if (characterLimit > 0 && static_cast<int>(accepted.size()) >= characterLimit)
      break;
    if (Accepts(c))
      accepted.push_back(c);
  }
  if (accepted == text_)
    return;
  text_ = std::move(accepted);
  if (Text* shown = textComponent.Get()) {
    // Only the display is masked; text_ and the listeners get the real characters.
    shown->SetText(contentType == ContentType::Password || contentType == ContentType::Pin
                       ? std::string(text_.size(), '*')
                       : text_);
  }
  if (Graphic* hint = placeholder.Get())
    hint->SetEnabled(text_.empty());
  if (notify)
    onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char c) const {
  // The character functions of the C library need a value that fits unsigned char; a plain char
  // may be negative.
  const auto u = static_cast<unsigned char>(c);
  switch (contentType) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      return std::isdigit(u) || (c == '-' && contentType == ContentType::IntegerNumber);
    case ContentType::DecimalNumber:
      return std::isdigit(u) || c == '-' || c == '.';
    case ContentType::Alphanumeric:
      return std::isalnum(u) != 0;
    default:
      return c != '\n';
  }
}

void InputField::Type(const std::string& characters) {
  if (!focused_)
    return;
  // Appends at the end and passes the whole text through Set again, so typed characters meet the
  // same filter and limit as assigned ones.
  Set(text_ + characters, true);
}

void InputField::Submit() {
  if (!focused_)
    return;
  // Submitting notifies before the edit ends. If a listener already closes the field, the call
  // below returns early and onEndEdit is not sent twice.
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::DeactivateInputField() {
  if (!focused_)
    return;
  // Cleared before notifying, so a listener that calls this again does not start a second round.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled())
    ActivateInputField();
}

}  // namespace zorrel::ui
