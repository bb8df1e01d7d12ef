/*
 * Changes an object's material and outline in answer to signals. Initialize notes the default
 * material and turns the outline on; the subscriptions swap or restore the material and turn the
 * outline off when the object is placed on a holder.
 */
#include "world/visuals/VisualController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Renderer.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<VisualController>(), true);
}  // namespace

void VisualController::Initialize() {
  // A default noted earlier is kept, so a later life cannot record a swapped material in its
  // place.
  if (!defaultMaterial && meshRenderer != nullptr)
    defaultMaterial = meshRenderer->sharedMaterial();
  SetOutlineState(true);
}

void VisualController::RegisterEvent(IObjectObserver& observer) {
  // Dropping the old subscriptions keeps a repeated registration from handling signals twice.
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<UpdateMaterialSignal>(
      [this](UpdateMaterialSignal& signal) { SetMaterial(signal.Material); }));
  subscriptions_.push_back(
      observer.Subscribe<ResetMaterialSignal>([this] { SetMaterial(defaultMaterial); }));
  subscriptions_.push_back(observer.Subscribe<PlaceObjectOnObjectHolderSignal>(
      [this](PlaceObjectOnObjectHolderSignal&) { SetOutlineState(false); }));
}

void VisualController::SetMaterial(const render::MaterialPtr& material) {
  if (meshRenderer != nullptr)
    meshRenderer->SetSharedMaterial(material);
}

void VisualController::SetOutlineState(bool enabled) {
  if (outline != nullptr)
    outline->SetEnabled(enabled);
}

}  // namespace zorrel::world
