// One of several objects on a model shown by the level of a stat: ever bigger tools or bags as
// the stat grows. The layer shown is the one with the highest threshold below the value.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/stats/StatContainer.h"

namespace zorrel::world {

class ActiveItemByStat : public engine::Component, public IStatChangeExecutor {
 public:
  struct LayerElement {
    float value = 0;
    engine::GameObject* item = nullptr;
  };
  // Configured in the template.
  StatType statName = StatType::ItemCarryCapacity;
  std::vector<LayerElement> layerConfig;

  engine::GameObject* CurrentLayer() const { return currentLayer_; }

  StatType StatName() const override { return statName; }
  void InitStatView(StatDataElement& element, StatContainer& container) override;
  void UpdateStatView(StatDataElement& element) override;

 private:
  engine::GameObject* Pick(float value) const;
  engine::GameObject* currentLayer_ = nullptr;
};
ZORREL_REFLECT(ActiveItemByStat, statName, (layerConfig, reflect::NotSaved{}))

}  // namespace zorrel::world

namespace zorrel::engine {
// { "value": 5, "item": { "ref": "Path" } }
template <>
struct FieldValue<world::ActiveItemByStat::LayerElement> {
  using Element = world::ActiveItemByStat::LayerElement;
  static void Read(const serial::Json& j, Element& out, FieldContext& context);
  static void Copy(const Element& from, Element& to, const CloneMap& map);
};
}  // namespace zorrel::engine
