/*
 * Plays a named clip for UI elements and switches a button's groups of effect objects on and off
 * in answer to pointer events. One helper does the switching and skips objects that no longer
 * exist; isActiveHover decides whether entering the button shows hover effects.
 */
#include "screens/widgets/BaseQuorSFX.h"

#include "core/sound/AudioManager.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Selectable.h"

namespace zorrel::screens {

namespace {
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool value) {
  for (const auto& object : objects) {
    if (engine::GameObject* live = object.Get())
      live->SetActive(value);
  }
}
}  // namespace

void BaseQuorSFX::OnPlaySfx() {
  if (sfxName.empty()) {
    engine::Debug::LogError(gameObject().name() + " missing sfx");
    return;
  }
  if (core::AudioManager* audio = core::AudioManager::Instance())
    audio->PlaySound(sfxName, false, 1, 1, false);
}

void QuorButton::Awake() {
  sfxName = kSfxName;
  btn = GetComponent<ui::Button>();
  isActiveHover = false;
}

void QuorButton::OnPointerClick(ui::PointerEventData&) {
  OnPlaySfx();
  SetAllActive(pressParticles, true);
}

void QuorButton::OnPointerEnter(ui::PointerEventData&) {
  const ui::Button* button = Btn();
  if (isActiveHover && button != nullptr && button->IsInteractable())
    SetAllActive(hoverParticles, true);
}

// Hides without checking the conditions of entry, so effects already shown go away even if the
// button was locked or hover was turned off meanwhile.
void QuorButton::OnPointerExit(ui::PointerEventData&) {
  SetAllActive(hoverParticles, false);
}

void QuorButton::SetDefaultParticleActive(bool isActive) {
  isActiveHover = isActive;
  SetAllActive(defaultParticles, isActive);
}

void QuorButton::EnableAppearParticle() {
  SetAllActive(appearParticles, true);
}

// This also clears isActiveHover, so later pointer entries show nothing until hover is enabled
// again.
void QuorButton::SetDisableAllFx() {
  SetAllActive(appearParticles, false);
  SetDefaultParticleActive(false);
  SetAllActive(pressParticles, false);
}

void QuorPointerEvent::OnPointerEnter(ui::PointerEventData&) {
  OnPlaySfx();
}

}  // namespace zorrel::screens
