// A gate to another level: a purchasable point of the level scene whose record is the target
// level, made fresh by the level controller each time the level view starts. The player entering
// it, once it is bought or its level already unlocked, fades the screen, unloads the game and
// activates the target level.
#pragma once

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::scene {

class LevelChangeZoneBehaviour : public BasePoiObjectOf<LevelData> {
 public:
  // Configured: the level the gate leads to.
  int levelIndex = 0;
  int LevelIndex() const { return levelIndex; }

  // A level change runs from its first fade to the game's load; a second gate entered meanwhile
  // is ignored.
  static bool IsChangingLevel();

  void OnTriggerEnter(engine::Collider& other) override;
};
ZORREL_REFLECT_CLASS(LevelChangeZoneBehaviour, (reflect::Base<BasePoiObject>), levelIndex)

}  // namespace zorrel::scene
