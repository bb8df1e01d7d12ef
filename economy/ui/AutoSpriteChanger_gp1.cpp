/*
 * Start caches the sprite renderer and launches a coroutine that shows a sprite, steps the shared
 * index and waits before the next pass.
 */
#include "economy/ui/AutoSpriteChanger_gp1.h"

#include "platform/async/Waits.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<AutoSpriteChanger_gp1>(), true);
}  // namespace

void AutoSpriteChanger_gp1::Start() {
  spriteRenderer = GetComponent<render::SpriteRenderer>();
  if (sprites.empty()) {
    engine::Debug::LogWarning("No sprites assigned. Add sprites to the array in the inspector.");
    // Cycle must not start on an empty list: it would index past the end and take a remainder by
    // zero.
    return;
  }
  Cycle().Forget();
}

async::Task<> AutoSpriteChanger_gp1::Cycle() {
  // The wait is tied to the object, so the loop ends with it.
  const CancellationToken lifetime = Lifetime();
  while (true) {
    if (render::SpriteRenderer* renderer = spriteRenderer.Get())
      renderer->sprite = sprites[currentSpriteIndex];
    // With three sprites the index runs 0, 1, 2, 0. It advances even when the renderer is gone.
    currentSpriteIndex = (currentSpriteIndex + 1) % static_cast<int>(sprites.size());
    co_await async::Delay(kFrameSeconds, lifetime);
  }
}

}  // namespace zorrel::economy
