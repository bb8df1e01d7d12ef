// A sprite that cycles through its frames (a blinking sign), one every 0.7 s of game time, for
// as long as its object lives.
#pragma once

#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/AssetFields.h"
#include "platform/render/Sprite.h"

namespace zorrel::render {
class SpriteRenderer;
}

namespace zorrel::economy {

class AutoSpriteChanger_gp1 final : public engine::Component {
 public:
  static constexpr float kFrameSeconds = 0.7f;
  std::vector<render::SpritePtr> sprites;
  engine::Ref<render::SpriteRenderer> spriteRenderer;
  int currentSpriteIndex = 0;

 private:
  void Start() override;
  async::Task<> Cycle();
};
ZORREL_REFLECT(AutoSpriteChanger_gp1, (sprites, reflect::NotSaved{}), spriteRenderer)

}  // namespace zorrel::economy
