// The game scene's holder of the shared view templates and pools of the level (purchase pads,
// ad buttons and triggers, waiting indicators, carried-item holders). One per game scene,
// reached as Current(); the game controller sets it up when the game starts and clears it when
// the level unloads.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class AssetViewHolder : public engine::Component {
 public:
  AssetViewHolder();
  ~AssetViewHolder() override;

  // The holder of the current run, or nullptr.
  static AssetViewHolder* Current();

  // Makes the pools of the shared views.
  virtual void Initialise();
  // Takes every shared view back into its pool.
  virtual void Unload();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zorrel::scene
