// The economy's asset service: turns a granted asset (so many coins, an item, a booster, a skin)
// into what the player sees: its icon, its 3D item, the reward widgets of a popup, and the
// reward cloud, a burst of small icons that spreads from where the reward was shown and flies
// into the HUD element that counts the asset. ClaimRewardWithAnimation is how reward screens
// grant: the assets are paid at once, and the call ends when the cloud has landed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/assets/IAssetUIHolder.h"
#include "economy/transactions/Asset.h"
#include "economy/ui/SceneObjectWrapper.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Inject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace zorrel::engine {
class Component;
class GameObject;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::core {
class IGameAssets;
class ObjectPoolManager;
}  // namespace zorrel::core
namespace zorrel::di {
class Container;
}
namespace zorrel::scene {
struct BoosterBlueprint;
class ItemController;
}  // namespace zorrel::scene
namespace zorrel::screens {
class IScreenManager;
}
namespace zorrel::progression {
struct RewardRecord;
}

namespace zorrel::economy {

class IWalletManager;
class ITransactionManager;
class PlayerSkinManager;
class RewardItemView;

// What a cloud is made of; published once the element template and both sounds are loaded.
struct FloatingCloudSetting {
  std::shared_ptr<engine::GameObject> ElementTemplate;
  audio::AudioClipPtr AppearAudioClip;
  audio::AudioClipPtr CollectAudioClip;
  float CloudRadius = 200;
};

// A registered flying target: the HUD element, its object wrapped so a cloud can lift it above
// the reward screen, and whether a cloud is flying to it.
struct AssetUIHolderState {
  engine::Ref<engine::Component> AssetUIHolder;
  SceneObjectWrapper ObjectWrapper;
  bool IsActive = false;

  // The holder while its component lives, else null.
  IAssetUIHolder* Holder() const;
};

class AssetService {
 public:
  static constexpr const char* GEM = "Gem";
  static constexpr const char* DefaultAssetItemPath = "DefaultAssetItem";
  static constexpr const char* FloatingElementPath = "CommonFloatingAsset";
  static constexpr const char* AppearSound = "coin_appear";
  static constexpr const char* CollectSound = "coin_pickup";
  // A cloud shows at most this many icons, whatever the amount.
  static constexpr int MaxCloudElements = 100;

  using Inject = di::Inject<IWalletManager, core::IGameAssets, PlayerSkinManager,
                            scene::BoosterBlueprint, scene::ItemController, ITransactionManager,
                            core::ObjectPoolManager, di::Container, screens::IScreenManager>;
  // Starts loading the cloud setting without waiting for it.
  AssetService(IWalletManager& walletManager, core::IGameAssets& gameAssets,
               PlayerSkinManager& playerSkinManager, scene::BoosterBlueprint& boosterBlueprint,
               scene::ItemController& itemController, ITransactionManager& transactionManager,
               core::ObjectPoolManager& objectPoolManager, di::Container& container,
               screens::IScreenManager& screenManager);
  virtual ~AssetService();
  AssetService(const AssetService&) = delete;
  AssetService& operator=(const AssetService&) = delete;

  IWalletManager& WalletManager() const { return *walletManager_; }
  // Null until the cloud setting is loaded (and for good when a load failed).
  const FloatingCloudSetting* CloudSetting() const { return cloudSetting_.get(); }

  // The sprite named by the currency's Icon column.
  virtual async::Task<render::SpritePtr> GetCurrencyIcon(std::string currencyId);
  // The particle template named by the currency's PurchaseParticlePrefab column.
  virtual async::Task<engine::GameObject*> GetPurchaseParticleTemplate(std::string currencyId);
  // The asset's icon; null for a type without icons or an empty icon name, without loading.
  async::Task<render::SpritePtr> GetAssetIcon(std::string assetType, std::string assetId);
  // The asset's 3D item from the pools: its model, or the default item showing its icon.
  async::Task<engine::GameObject*> SpawnAssetItem(std::string assetType, std::string assetId);

  // A later registration under the same type and id replaces the earlier one. The target must
  // be a scene component; it is held by weak handle.
  void RegisterAssetFlyingTarget(const std::string& assetType, const std::string& assetId,
                                 IAssetUIHolder& targetTransform);
  // Pays the assets at once and flies their icons from `rewardTransform` (the current root
  // screen when null); completes when the last asset's cloud has ended. Always completes.
  virtual async::Task<> ClaimRewardWithAnimation(std::vector<Asset> assets,
                                                 engine::Transform* rewardTransform,
                                                 bool playSound);
  // One cloud per asset; `onComplete` runs when the last asset's cloud ends (at once for an
  // empty list). Callbacks may be empty.
  void SpawnAssetsCloud(const std::vector<Asset>& assets, engine::Transform* rewardTransform,
                        std::function<void(const Asset&)> onAssetHittedTarget,
                        std::function<void()> onComplete, bool playSound);
  void SpawnAssetCloud(const std::string& assetType, const std::string& assetId,
                       engine::Transform* rewardTransform, int elementsAmount,
                       std::function<void()> onAssetHittedTarget, std::function<void()> onComplete,
                       bool playSound);
  // A cloud of `sprite` into an explicit target that is not registered.
  void SpawnAssetsCloud(render::SpritePtr sprite, engine::Transform* rewardTransform,
                        engine::Transform* targetRectTransform, int amount,
                        std::function<void()> onAssetHittedTarget,
                        std::function<void()> onComplete);
  // The reward widgets of a popup, one per record in order, under `rewardContent`.
  std::vector<RewardItemView*> SpawnRewards(const std::vector<progression::RewardRecord>& records,
                                            RewardItemView& itemTemplate,
                                            engine::Transform& rewardContent,
                                            bool isResetBeforeSpawn);

  // The registered target of (type, id): the id's, else the type's catch-all under "".
  AssetUIHolderState* FindTarget(const std::string& assetType, const std::string& assetId);
  // Clouds still flying or landing.
  int ActiveClouds() const;

 protected:
  // For stand-ins that answer the currency loads themselves; nothing else may be called.
  AssetService() = default;

 private:
  struct Cloud;
  struct Element;
  friend struct Cloud;

  async::Task<> LoadCloudSetting();
  std::shared_ptr<Cloud> TakeCloud();
  void StartCloud(const std::shared_ptr<Cloud>& cloud, engine::Transform& rewardTransform,
                  int elementsAmount, const std::string& assetType, const std::string& assetId);
  void LoadCloudIcon(const std::shared_ptr<Cloud>& cloud, std::string assetType,
                     std::string assetId);
  void SpawnElement(Cloud& cloud, int index, glm::vec3 start);
  void ElementSpread(Cloud& cloud, int index);
  void ElementFly(Cloud& cloud, int index);
  void ElementArrive(Cloud& cloud, int index);
  // Completion, the target back in place, the holder told: the end of every cloud.
  void FinishCloud(Cloud& cloud);
  void ReleaseIfDone(Cloud& cloud);

  IWalletManager* walletManager_ = nullptr;
  core::IGameAssets* gameAssets_ = nullptr;
  PlayerSkinManager* playerSkinManager_ = nullptr;
  scene::BoosterBlueprint* boosterBlueprint_ = nullptr;
  scene::ItemController* itemController_ = nullptr;
  ITransactionManager* transactionManager_ = nullptr;
  core::ObjectPoolManager* objectPoolManager_ = nullptr;
  di::Container* container_ = nullptr;
  screens::IScreenManager* screenManager_ = nullptr;

  std::unique_ptr<FloatingCloudSetting> cloudSetting_;
  std::map<std::string, std::map<std::string, AssetUIHolderState>> flyingTargets_;
  std::vector<std::shared_ptr<Cloud>> clouds_;  // in flight, and the spare ones for reuse
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zorrel::economy
