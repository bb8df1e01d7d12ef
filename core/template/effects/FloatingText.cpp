/*
 * Hands out pooled copies of floating texts by name. Inititalise builds a pool for each configured
 * case and a table from name hash to case; SpawnFloatingText then finds the controller through a
 * slot held by the current host, looks up the hash, places a copy and activates its behaviour.
 * Inititalise has to run first: until then the slot is empty and spawning returns null.
 */
#include "core/template/effects/FloatingText.h"

#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

namespace {

[[maybe_unused]] const bool kFloatingTextControllerRegistered =
    (engine::ComponentRegistry::Global().Register<FloatingTextController>("FloatingTextController"),
     true);

struct FloatingTextState {
  engine::Ref<FloatingTextController> instance;
};
FloatingTextState& State() {
  return engine::Host::Current().Get<FloatingTextState>();
}
}  // namespace

FloatingTextController* FloatingTextController::Instance() {
  return State().instance.Get();
}

int FloatingTextController::GetHash(std::string_view name) {
  return animation::Animator::StringToHash(name);
}

void FloatingTextController::Inititalise() {
  State().instance = this;
  // The table stores pointers into floatingTextCases, so that vector must not grow or be reordered
  // afterwards without another call here.
  floatingTextLink.clear();
  for (FloatingTextCase& textCase : floatingTextCases) {
    FloatingTextBaseBehaviour* behaviour = textCase.floatingTextBehaviour.Get();
    engine::GameObject* prefab = behaviour != nullptr ? &behaviour->gameObject() : nullptr;
    textCase.floatingTextPool = std::make_unique<Pool>(
        PoolSettings(prefab != nullptr ? prefab->name() : textCase.name, prefab, 1, true, nullptr));
    // emplace keeps the first entry, so of two cases with the same name hash the earlier one is
    // spawned.
    floatingTextLink.emplace(GetHash(textCase.name), &textCase);
  }
}

FloatingTextBaseBehaviour* FloatingTextController::SpawnFloatingText(
    std::string_view floatingTextName, std::string_view text, glm::vec3 position) {
  FloatingTextController* self = Instance();
  if (self == nullptr)
    return nullptr;
  const auto it = self->floatingTextLink.find(GetHash(floatingTextName));
  if (it == self->floatingTextLink.end() || it->second->floatingTextPool == nullptr)
    return nullptr;
  engine::GameObject* copy = it->second->floatingTextPool->GetPooledObject(true);
  if (copy == nullptr)
    return nullptr;
  // Placed before Activate, so the behaviour starts from the requested position.
  copy->transform().SetPosition(position);
  copy->SetActive(true);
  auto* behaviour = copy->GetComponent<FloatingTextBaseBehaviour>();
  if (behaviour != nullptr)
    behaviour->Activate(text);
  return behaviour;
}

void FloatingTextController::Unload() {
  FloatingTextController* self = Instance();
  if (self == nullptr)
    return;
  for (FloatingTextCase& textCase : self->floatingTextCases) {
    if (textCase.floatingTextPool)
      textCase.floatingTextPool->ReturnToPoolEverything(true);
  }
}

void FloatingTextController::OnDestroy() {
  // A newer controller may have taken the slot already; it stays in place then.
  if (State().instance == this)
    State().instance.Reset();
}

}  // namespace zorrel::core
