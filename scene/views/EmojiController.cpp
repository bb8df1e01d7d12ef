/*
 * Shows or hides the emoji bubble and records which was asked last. The flag changes even when no
 * bubble object is configured, so IsShowing reports the request and not the object's state.
 */
#include "scene/views/EmojiController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<EmojiController>(), true);
}  // namespace

void EmojiController::ShowAngryEmoji() {
  showing_ = true;
  if (emojiObject != nullptr)
    emojiObject->SetActive(true);
}

void EmojiController::KillEmoji() {
  showing_ = false;
  if (emojiObject != nullptr)
    emojiObject->SetActive(false);
}

}  // namespace zorrel::scene
