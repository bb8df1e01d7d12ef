/*
 * Shows one of several model objects according to a stat's value. Initialisation sorts the layers,
 * hides their objects and shows the picked one. Later updates rely on that order and on the
 * remembered current layer, so that they touch two objects at the most.
 */
#include "world/visuals/ActiveItemByStat.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace zorrel::engine {

void FieldValue<world::ActiveItemByStat::LayerElement>::Read(const serial::Json& j, Element& out,
                                                             FieldContext& context) {
  if (!j.is_object())
    context.Fail("a stat layer is an object with value and item");
  if (auto it = j.find("value"); it != j.end())
    FieldValue<float>::Read(*it, out.value, context);
  if (auto it = j.find("item"); it != j.end())
    FieldValue<GameObject*>::Read(*it, out.item, context);
}

void FieldValue<world::ActiveItemByStat::LayerElement>::Copy(const Element& from, Element& to,
                                                             const CloneMap& map) {
  to.value = from.value;
  FieldValue<GameObject*>::Copy(from.item, to.item, map);
}

}  // namespace zorrel::engine

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ActiveItemByStat>(), true);
}  // namespace

void ActiveItemByStat::InitStatView(StatDataElement& element, StatContainer& /*container*/) {
  // Pick returns the first match, so the thresholds must descend. Equal thresholds keep their
  // configured order.
  std::stable_sort(layerConfig.begin(), layerConfig.end(),
                   [](const LayerElement& a, const LayerElement& b) { return a.value > b.value; });
  for (const LayerElement& layer : layerConfig) {
    if (layer.item != nullptr)
      layer.item->SetActive(false);
  }
  currentLayer_ = Pick(element.Value());
  if (currentLayer_ != nullptr)
    currentLayer_->SetActive(true);
}

void ActiveItemByStat::UpdateStatView(StatDataElement& element) {
  engine::GameObject* next = Pick(element.Value());
  // A value at or below the lowest threshold picks nothing, and the object already shown then
  // stays.
  if (next == nullptr || next == currentLayer_)
    return;
  if (currentLayer_ != nullptr)
    currentLayer_->SetActive(false);
  next->SetActive(true);
  currentLayer_ = next;
}

engine::GameObject* ActiveItemByStat::Pick(float value) const {
  for (const LayerElement& layer : layerConfig) {
    // The comparison is strict: with thresholds 10, 5 and 0, a value of 6 picks the layer at 5,
    // but a value of 5 picks the one at 0.
    if (layer.value < value)
      return layer.item;
  }
  return nullptr;
}

}  // namespace zorrel::world
