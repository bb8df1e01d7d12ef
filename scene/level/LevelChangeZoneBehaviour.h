// A door to another level: a point of the level scene whose record is the target level, made
// fresh by the level controller each time the level view starts.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class LevelData;

class LevelChangeZoneBehaviour : public engine::Component {
 public:
  // Configured: the level the door leads to.
  int levelIndex = 0;
  int LevelIndex() const { return levelIndex; }

  virtual void BindData(LevelData& data) { Data = &data; }
  virtual void InitialisePoiState() {}

  LevelData* Data = nullptr;
};

}  // namespace zorrel::scene
