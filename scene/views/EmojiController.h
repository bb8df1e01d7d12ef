// The emoji shown over a human actor's head; its reactions arrive with the level's visuals.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class EmojiController : public engine::Component {};

}  // namespace zorrel::scene
