/*
 * Binds the names that documents write to the C++ members that hold the values, one registration
 * per component type. Template helpers add the fields that related types share, so a block first
 * applies the shared set and then chains its own fields. The bindings are member pointers, which
 * means a loaded value goes into the member and not through a setter of the component. Structs
 * with several parts get their JSON conversion from the nlohmann macros, and the anchored position
 * has its own FieldValue specialisation, which must be declared before the registration that uses
 * it.
 */
#include "platform/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/AssetFields.h"
#include "platform/render/Camera.h"
#include "platform/ui/BlurredBackground.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace zorrel::ui {

// With the default variant of the macro, a missing key takes its value from a default-constructed
// struct, not from what the target held before. For example, {"left": 4} gives left 4 and resets
// right, top and bottom to the RectOffset defaults. The macros stand in the namespace of the
// structs so that argument-dependent lookup finds the generated functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RectOffset, left, right, top, bottom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecyclingListParams, axis, viewportSize,
                                                defaultItemSize, spacing, paddingStart, paddingEnd,
                                                cellsPerLine)

}  // namespace zorrel::ui

namespace zorrel::engine {

// A document's anchored position waits until the element is first placed in its parent.
template <>
struct FieldValue<ui::RectTransform::DocumentPosition> {
  // Reads the position as a plain vec2 and raises set only afterwards, so a read that throws
  // leaves the flag as it was.
  static void Read(const serial::Json& j, ui::RectTransform::DocumentPosition& out,
                   FieldContext& context) {
    FieldValue<glm::vec2>::Read(j, out.value, context);
    out.set = true;
  }
  // Copies the flag along with the value, so a clone of an element that is still waiting to be
  // placed waits with the same position. The clone map goes unused because the struct holds no
  // reference to remap.
  static void Copy(const ui::RectTransform::DocumentPosition& from,
                   ui::RectTransform::DocumentPosition& to, const CloneMap&) {
    to = from;
  }
};

}  // namespace zorrel::engine

namespace zorrel::ui {
namespace {

// The field types are spelled out because &T::color, when color is inherited, is a pointer to a
// member of the base class; with the type named it can convert to a pointer to a member of T. The
// word template before Field is required since the builder's type depends on T.
template <class T>
void GraphicFields(engine::ComponentTypeBuilder<T>& type) {
  type.template Field<render::Color>("color", &T::color)
      .template Field<bool>("raycastTarget", &T::raycastTarget)
      .template Field<render::MaterialPtr>("material", &T::material);
}

// Includes the GraphicFields set, so a caller must not apply both. The fill amount is missing here
// on purpose of access: callers bind fillAmount_ themselves.
template <class T>
void ImageFields(engine::ComponentTypeBuilder<T>& type) {
  GraphicFields(type);
  type.template Field<render::SpritePtr>("sprite", &T::sprite)
      .template Field<ImageType>("type", &T::type)
      .template Field<FillMethod>("fillMethod", &T::fillMethod)
      .template Field<int>("fillOrigin", &T::fillOrigin)
      .template Field<bool>("fillClockwise", &T::fillClockwise)
      .template Field<bool>("preserveAspect", &T::preserveAspect)
      .template Field<float>("pixelsPerUnitMultiplier", &T::pixelsPerUnitMultiplier);
}

// Only public members can be bound in a helper like this. The controls befriend
// RegisterUiComponents, and that friendship does not extend to the templates it calls, so fields
// such as isOn_ and value_ are bound in the function itself.
template <class T>
void SelectableFields(engine::ComponentTypeBuilder<T>& type) {
  type.template Field<bool>("interactable", &T::interactable)
      .template Field<engine::Ref<Graphic>>("targetGraphic", &T::targetGraphic);
}

// The part that the grid shares with the row groups; spacing is left out because the grid binds
// its own.
template <class T>
void GroupFields(engine::ComponentTypeBuilder<T>& type) {
  type.template Field<RectOffset>("padding", &T::padding)
      .template Field<TextAnchor>("childAlignment", &T::childAlignment);
}

template <class T>
void RowFields(engine::ComponentTypeBuilder<T>& type) {
  GroupFields(type);
  type.template Field<float>("spacing", &T::spacing)
      .template Field<bool>("childForceExpandWidth", &T::childForceExpandWidth)
      .template Field<bool>("childForceExpandHeight", &T::childForceExpandHeight)
      .template Field<bool>("childControlWidth", &T::childControlWidth)
      .template Field<bool>("childControlHeight", &T::childControlHeight)
      .template Field<bool>("reverseArrangement", &T::reverseArrangement);
}

}  // namespace

// Must stay outside the unnamed namespace: in there it would be a different function from the one
// the component classes name as friend. The quoted names are the document format, so a C++ member
// can be renamed freely, while changing a string cuts off the documents that use it.
void RegisterUiComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // The first four fields go straight into their members. The anchored position goes to
  // documentPosition_ through the FieldValue specialisation above, which also marks it as set.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::documentPosition_);
  registry.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
      .Field("scaleFactor", &Canvas::scaleFactor_);
  // Canvas also has fields named scaleFactor and referencePixelsPerUnit. Each component keeps its
  // own, so a document gives them separately.
  registry.Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  registry.Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
  registry.Register<EventSystem>("EventSystem")
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);

  // The builder is kept in a variable because the helpers take it by non-const reference and more
  // fields follow the call.
  auto image = registry.Register<Image>("Image");
  ImageFields(image);
  image.Field<float>("fillAmount", &Image::fillAmount_);
  // The Image registration is not reused for BlurredImage: the shared set and fillAmount are bound
  // again for this type, so a new image field belongs in ImageFields to reach both.
  auto blurred = registry.Register<BlurredImage>("BlurredImage");
  ImageFields(blurred);
  blurred.Field<float>("fillAmount", &BlurredImage::fillAmount_);
  blurred.Field("source", &BlurredImage::source);
  // Has no configured fields; the name alone lets a document add the component.
  registry.Register<BlurSource>("BlurSource");
  auto raw = registry.Register<RawImage>("RawImage");
  GraphicFields(raw);
  raw.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
  auto text = registry.Register<Text>("Text");
  GraphicFields(text);
  text.Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("enableAutoSizing", &Text::enableAutoSizing)
      .Field("enableWordWrapping", &Text::enableWordWrapping)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("text", &Text::text_);

  // The shared fields are all a button has to configure. onClick is not bound, nor are the events
  // of the controls below, so listeners are added from code.
  auto button = registry.Register<Button>("Button");
  SelectableFields(button);
  auto toggle = registry.Register<Toggle>("Toggle");
  SelectableFields(toggle);
  toggle.Field("group", &Toggle::group)
      .Field("graphic", &Toggle::graphic)
      .Field("isOn", &Toggle::isOn_);
  // The list of members is not a field here; a document states membership on the toggle's side,
  // through group.
  registry.Register<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  auto slider = registry.Register<Slider>("Slider");
  SelectableFields(slider);
  // These bindings neither clamp nor notify: a document with minValue 1, maxValue 5 and value 3
  // stores the three numbers as written.
  slider.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_);
  auto scrollbar = registry.Register<Scrollbar>("Scrollbar");
  SelectableFields(scrollbar);
  scrollbar.Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("value", &Scrollbar::value_);
  auto dropdown = registry.Register<Dropdown>("Dropdown");
  SelectableFields(dropdown);
  // The document says template, which is a C++ keyword and cannot name a member, hence
  // templateRect.
  dropdown.Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("template", &Dropdown::templateRect)
      .Field("itemText", &Dropdown::itemText)
      .Field("value", &Dropdown::value_);
  auto input = registry.Register<InputField>("InputField");
  SelectableFields(input);
  input.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("text", &InputField::text_);

  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  registry.Register<RectMask2D>("RectMask2D").Field("padding", &RectMask2D::padding);

  // Several document names differ from their members, such as minWidth for minWidthValue and
  // layoutPriority for priority. Documents must use the quoted form.
  registry.Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidthValue)
      .Field("minHeight", &LayoutElement::minHeightValue)
      .Field("preferredWidth", &LayoutElement::preferredWidthValue)
      .Field("preferredHeight", &LayoutElement::preferredHeightValue)
      .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
      .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
      .Field("layoutPriority", &LayoutElement::priority);
  auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RowFields(horizontal);
  auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  RowFields(vertical);
  auto grid = registry.Register<GridLayoutGroup>("GridLayoutGroup");
  GroupFields(grid);
  grid.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount)
      .Field("startAxisVertical", &GridLayoutGroup::startAxisVertical);
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // params is one nested object, converted by the macro at the top: {"spacing": 8} sets spacing to
  // 8 and the other six members to their defaults. cellCrossSize stands beside params, not inside
  // it.
  registry.Register<RecyclingListView>("RecyclingListView")
      .Field("content", &RecyclingListView::content)
      .Field("viewport", &RecyclingListView::viewport)
      .Field("cellCrossSize", &RecyclingListView::cellCrossSize)
      .Field<RecyclingListParams>("params", &RecyclingListView::params_);
}

}  // namespace zorrel::ui
