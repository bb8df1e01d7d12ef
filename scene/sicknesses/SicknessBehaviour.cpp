/*
 * Puts a sickness look on a customer and takes it off again. Activate sends the material and block
 * signals, starts the particles and hangs the extra object on the customer; DisableSickness undoes
 * these steps and returns the look to its pool. The flags in steps_ must be the same in both
 * calls, or a block or a moved object would be left behind.
 */
#include "scene/sicknesses/SicknessBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "scene/sicknesses/SicknessController.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::scene {

namespace {
template <class... T>
bool RegisterLooks() {
  (engine::ComponentRegistry::Global().Register<T>(), ...);
  return true;
}
[[maybe_unused]] const bool kRegistered =
    RegisterLooks<DirtSicknessBehaviour, DirtWithHatSicknessBehaviour, IceSicknessBehaviour,
                  InfectionSicknessBehaviour, InfectionWithHatSicknessBehaviour,
                  InstallSicknessBehaviour, SystemOverhaulSicknessBehaviour,
                  UpgradeSicknessBehaviour>();
}  // namespace

void SicknessBehaviour::Activate(world::CustomerObjectBrain& customer) {
  customerObjectBrain_ = &customer;
  active_ = true;
  engine::Transform* extra =
      steps_.hasExtraObject && extraObject != nullptr ? &extraObject->transform() : nullptr;
  // Read only while the object is a child of the look; under another parent its local values would
  // not be the offset inside the look.
  if (extra != nullptr && extra->parent() == &transform()) {
    // Its offset inside the look, kept across pooled lives.
    extraPosition_ = extra->localPosition();
    extraRotation_ = extra->localRotation();
    extraScale_ = extra->localScale();
  }
  if (sicknessMaterial != nullptr) {
    world::UpdateMaterialSignal signal;
    signal.Material = sicknessMaterial;
    customer.Dispatch(signal);
  }
  if (sicknessParticleSystem != nullptr)
    sicknessParticleSystem->Play();
  if (extra != nullptr) {
    extraObject->SetActive(true);
    extra->SetParent(&customer.transform(), false);
    extra->SetLocalPosition(extraPosition_);
    extra->SetLocalRotation(extraRotation_);
    extra->SetLocalScale(extraScale_);
  }
  if (steps_.freezes) {
    world::BlockSignal block;
    block.Value = true;
    customer.Dispatch(block);
  }
}

void SicknessBehaviour::DisableSickness() {
  // A second call would otherwise return the same object to the pool twice.
  if (!active_)
    return;
  active_ = false;
  world::CustomerObjectBrain* customer = customerObjectBrain_.Get();
  // The customer may be gone already; the signals are then skipped, but the look is still put back
  // together and pooled.
  if (customer != nullptr) {
    customer->Dispatch<world::ResetMaterialSignal>();
    if (steps_.freezes) {
      world::BlockSignal block;
      block.Value = false;
      customer->Dispatch(block);
    }
  }
  if (sicknessParticleSystem != nullptr)
    sicknessParticleSystem->Stop();
  if (steps_.hasExtraObject && extraObject != nullptr) {
    extraObject->SetActive(false);
    engine::Transform& extra = extraObject->transform();
    extra.SetParent(&transform(), false);
    extra.SetLocalPosition(extraPosition_);
    extra.SetLocalRotation(extraRotation_);
    extra.SetLocalScale(extraScale_);
  }
  transform().SetParent(nullptr, true);
  customerObjectBrain_ = nullptr;
  // Comes last, since the pool may hand the look out again and it must be whole and detached by
  // then.
  world::ReturnToPool(gameObject());
}

void SicknessBehaviour::PlayCureParticle(SicknessController& controller,
                                         const SicknessRecord& record) {
  controller.PlayParticle(record, transform().position());
}

}  // namespace zorrel::scene
