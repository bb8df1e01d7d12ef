// The emoji bubble over a human actor's head: an angry face when it has waited too long.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

class EmojiController : public engine::Component {
 public:
  // Configured in the template: the bubble object.
  engine::GameObject* emojiObject = nullptr;

  bool IsShowing() const { return showing_; }
  virtual void ShowAngryEmoji();
  // Hides the bubble at once.
  virtual void KillEmoji();

 private:
  bool showing_ = false;
};
ZORREL_REFLECT(EmojiController, emojiObject)

}  // namespace zorrel::scene
