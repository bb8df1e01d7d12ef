// The controls a player presses: buttons, toggles, sliders, scrollbars, dropdowns and input
// fields. A control answers only while it is interactable and every canvas group above it lets
// interaction through; it shows whether it is normal, highlighted, pressed or disabled.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace zorrel::ui {

class Graphic;
class Image;
class RectTransform;
class Text;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Shared base of the controls. It takes only the down, up, enter and exit interfaces; click and
// drag are added by the derived classes that want them, so Button has a click but no drag and
// Slider a drag but no click.
class Selectable : public engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  engine::Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  // No selection state is stored in the class, so the answer is worked out at each call and no
  // cached copy has to be refreshed when interactable is written.
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  // Toggle overrides this again; such an override has to call Selectable::OnDisable itself if the
  // base step is to run.
  void OnDisable() override;

 protected:
  // Two flags instead of one, so that a press that has slid off the control can be expressed: down
  // true, inside false.
  bool isPointerDown_ = false;
  bool isPointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  // A press from code, as a finger would (ignored when the button could not be pressed).
  void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  engine::Ref<ToggleGroup> group;
  engine::Ref<Graphic> graphic;  // the check mark, shown while on

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // RegisterUiComponents binds isOn_ by member pointer, which needs access to the private field. A
  // document's value therefore lands in isOn_ without passing through Set. The friend lines in the
  // other controls serve the same purpose.
  friend void RegisterUiComponents();
  void Set(bool value, bool notify);
  bool isOn_ = false;
};

// Keeps at most one toggle of the group on (exactly one unless switching off is allowed).
class ToggleGroup : public engine::Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  // The vector is the caller's own snapshot, but its pointers own nothing: do not keep them beyond
  // the life of the toggles, and ask again after a toggle has changed.
  std::vector<Toggle*> ActiveToggles() const;

 private:
  // Switches off every toggle of the group that is on, but `keep`.
  void SwitchOff(const Toggle* keep, bool notify);
  std::vector<engine::Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UIEvent<float> onValueChanged;
  engine::Ref<RectTransform> fillRect;
  engine::Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float value() const { return value_; }
  // The two setters differ only in the notify flag they hand to Set, so a rule about accepted
  // values belongs in Set, where both meet.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  // Turns the drag threshold off for this press, so that the handle can follow small movements
  // from the start. Scrollbar implements no such handler and leaves the flag as it finds it.
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 private:
  friend void RegisterUiComponents();
  void Set(float value, bool notify);
  void UpdateVisuals();
  void MoveTo(const PointerEventData& data);
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

class Scrollbar : public Selectable, public IDragHandler {
 public:
  UIEvent<float> onValueChanged;
  engine::Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float size = 0.2f;
  int numberOfSteps = 0;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  void OnDrag(PointerEventData& data) override;

 private:
  friend void RegisterUiComponents();
  void Set(float value, bool notify);
  float value_ = 0;
};

struct DropdownOption {
  std::string text;
  render::SpritePtr image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<int> onValueChanged;
  // Not among the fields RegisterUiComponents binds, so code has to fill the list, although value_
  // may already have been loaded from a document.
  std::vector<DropdownOption> options;
  engine::Ref<Text> captionText;
  engine::Ref<Image> captionImage;
  engine::Ref<RectTransform> templateRect;
  engine::Ref<Text> itemText;

  int value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  // Takes texts alone; an option with an image has to be put into options directly.
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();
  bool IsExpanded() const { return expanded_; }
  // Assigns the answer instead of just setting true: calling Show on an open dropdown that is no
  // longer interactable closes it.
  void Show() { expanded_ = IsInteractable(); }
  void Hide() { expanded_ = false; }
  void OnPointerClick(PointerEventData& data) override;

 private:
  friend void RegisterUiComponents();
  void Set(int value, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

enum class ContentType {
  Standard,
  IntegerNumber,
  DecimalNumber,
  Alphanumeric,
  Name,
  EmailAddress,
  Password,
  Pin
};

// A text box. Headless, the player's typing arrives through Type and Submit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  // Listeners get a reference, so one that keeps the text for later must copy it.
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;
  engine::Ref<Text> textComponent;
  engine::Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0 = none
  ContentType contentType = ContentType::Standard;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value) { Set(value, true); }
  void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
  bool isFocused() const { return focused_; }
  // Works like Dropdown::Show: on a field that is not interactable this clears the focus, and does
  // so without going through DeactivateInputField.
  void ActivateInputField() { focused_ = IsInteractable(); }
  void DeactivateInputField();
  // Typing while focused: each accepted character changes the text.
  void Type(const std::string& characters);
  void Submit();
  void OnPointerClick(PointerEventData& data) override;

 private:
  friend void RegisterUiComponents();
  void Set(const std::string& value, bool notify);
  bool Accepts(char c) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace zorrel::ui
