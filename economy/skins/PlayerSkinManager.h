// The player's skins: which looks the player owns and which one is worn, kept in the user
// profile; the worn skin's model ready to attach, and its effect on the player's stats. Skins
// come from store payouts (UnlockSkin) and are changed on the store page (SelectSkin).
#pragma once

#include <string>
#include <vector>

#include "data/master/BaseDataManager.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"
#include "scene/records/UserProfile.h"
#include "world/effects/EffectServices.h"

namespace zorrel::engine {
class GameObject;
}
namespace zorrel::core {
class ObjectPoolManager;
}
namespace zorrel::scene {
struct SkinRecord;
struct PlayerSkinBlueprint;
}  // namespace zorrel::scene

namespace zorrel::economy {

class PlayerSkinManager : public data::BaseDataManager<scene::UserProfile> {
 public:
  using Inject =
      di::Inject<data::MasterDataManager, scene::PlayerSkinBlueprint, core::ObjectPoolManager>;
  PlayerSkinManager(data::MasterDataManager& masterDataManager,
                    scene::PlayerSkinBlueprint& playerSkinBlueprint,
                    core::ObjectPoolManager& objectPoolManager);

  // Raised when the worn skin changes (and once on a first run, when the default is put on).
  EventSink<> OnSkinSelected() { return onSkinSelected_.Sink(); }

  // Owns the skin and wears it; nothing when it is owned already. An id the table does not
  // know is logged and not owned.
  void UnlockSkin(const std::string& skinId);
  bool IsSkinUnlocked(const std::string& skinId) const;
  int UnlockedSkinCount() const;
  // The owned skin, or null.
  const scene::PlayerSkin* GetSkin(const std::string& skinId) const;
  // The table's row; an id the table lacks fails with the table's missing-id error.
  const scene::SkinRecord& GetSkinRecord(const std::string& skinId) const;
  // The worn skin, or null when nothing wearable is worn (no default skin and none bought).
  const scene::PlayerSkin* GetSelectedSkin() const;
  // False when the skin is not owned, its row is gone, or it is worn already.
  bool SelectSkin(const std::string& skinId);
  bool IsSkinSelected(const std::string& skinId) const;

  // The worn skin's model from the pools; null (logged) when nothing wearable is worn.
  virtual async::Task<engine::GameObject*> GetSelectedSkinObject();
  // Undoes the earlier skin's effect and applies the worn one's, when it has one.
  virtual void ActiveSelectedSkinEffect();

 protected:
  void OnDataLoaded() override;
  // Raised by the manager when the worn skin changes.
  Event<> onSkinSelected_;

 private:
  // A skin can be worn while it is owned and its row is still in the table.
  const scene::PlayerSkin* WearableSkin(const std::string& skinId) const;

  scene::PlayerSkinBlueprint& playerSkinBlueprint;
  core::ObjectPoolManager& objectPoolManager;
  std::vector<world::GameEffectTempData> currentSelectedSkinEffects;
};

}  // namespace zorrel::economy
