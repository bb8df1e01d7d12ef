// How a customer animal looks in answer to its state: a sickness swaps its model's material and
// the cure restores it, and the outline that marks it for pick-up goes off once it lies on a
// table.
#pragma once

#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::render {
class Renderer;
class Outline;
}  // namespace zorrel::render

namespace zorrel::world {

class VisualController : public BaseInitObjectController<ObjectBrain>, public IComponentListener {
 public:
  // Configured in the template.
  render::Renderer* meshRenderer = nullptr;
  render::Outline* outline = nullptr;
  // Taken from the renderer at the first life when the template sets none.
  render::MaterialPtr defaultMaterial;

  void RegisterEvent(IObjectObserver& observer) override;
  void SetMaterial(const render::MaterialPtr& material);
  void SetOutlineState(bool enabled);

 protected:
  void Initialize() override;
  void Uninitialize() override { subscriptions_.clear(); }

 private:
  std::vector<Subscription> subscriptions_;
};
ZORREL_REFLECT(VisualController, meshRenderer, outline, (defaultMaterial, reflect::NotSaved{}))

}  // namespace zorrel::world
