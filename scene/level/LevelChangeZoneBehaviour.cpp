#include "scene/level/LevelChangeZoneBehaviour.h"

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "core/template/ui/UIController.h"
#include "economy/hud/UIGame.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Canvas.h"
#include "scene/level/ILevelChangeSequence.h"
#include "scene/level/LevelController.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<LevelChangeZoneBehaviour>(), true);

struct LevelChangeState {
  bool changing = false;
};

LevelChangeState& State() {
  return engine::Host::Current().Get<LevelChangeState>();
}

// What the chain of a level change holds: the target and the game scene's services, which
// outlive the level scene (the gate itself dies halfway, with its level).
struct LevelChange {
  int levelIndex = 0;
  ILevelChangeSequence* gameController = nullptr;
  LevelController* levelController = nullptr;
  engine::Ref<economy::UIGame> page;

  void Fade(std::function<void()> then) const {
    if (economy::UIGame* shown = page.Get()) {
      shown->ShowFadePanel(std::move(then));
    } else {
      then();
    }
  }
  void Unfade(std::function<void()> then) const {
    if (economy::UIGame* shown = page.Get()) {
      shown->HideFadePanel(std::move(then));
    } else {
      then();
    }
  }
};
}  // namespace

bool LevelChangeZoneBehaviour::IsChangingLevel() {
  return State().changing;
}

void LevelChangeZoneBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || State().changing)
    return;
  di::Container& container = core::ContainerUtils::GetCurrentContainer();
  LevelChange change{levelIndex, container.TryResolve<ILevelChangeSequence>(),
                     container.TryResolve<LevelController>(),
                     core::UIController::GetPage<economy::UIGame>()};
  if (change.gameController == nullptr || change.levelController == nullptr) {
    engine::Debug::LogError(
        "[LevelChangeZoneBehaviour] No game or level controller to change "
        "the level with");
    return;
  }
  // Only a bought gate, or one back to a level already unlocked, leads anywhere: an unbought
  // gate would unlock its level for free.
  if (!IsOpen() && !change.levelController->IsLevelUnlocked(levelIndex))
    return;
  State().changing = true;
  change.Fade([change] {
    change.gameController->Unload([change] {
      change.levelController->ActivateLevel(change.levelIndex);
      change.Unfade([change] {
        State().changing = false;
        change.gameController->OnGameLoaded();
      });
    });
  });
}

}  // namespace zorrel::scene
