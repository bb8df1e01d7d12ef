// The component that makes one human actor the player: it walks by the HUD joystick relative to
// the camera, leads the camera target in the direction of travel, pays into the point whose pad
// it stands on in doubling steps, answers its stat changes and carried stacks, fights thieves,
// wears the selected skin and equips the current tool. The current player is reached class-wide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/IObjectAnimationController.h"

namespace zorrel::core {
class Joystick;
}
namespace zorrel::economy {
class UIGame;
class AssetService;
class IWalletManager;
class InventoryManager;
class PlayerSkinManager;
}  // namespace zorrel::economy
namespace zorrel::navigation {
class NavMeshAgent;
}
namespace zorrel::render {
class ParticleSystem;
}
namespace zorrel::scene {
class BasePoiObject;
class ThiefInteractableZone;
}  // namespace zorrel::scene

namespace zorrel::engine {
class Transform;
}

namespace zorrel::world {

class PlayerGraphics;
class PlayerUpgradeController;

class PlayerController : public BaseInitObjectController<HumanObjectBrain>,
                         public IComponentListener,
                         public IObjectAnimationController {
 public:
  // Configured in the template.
  navigation::NavMeshAgent* agent = nullptr;
  float cameraOffset = 3;
  float cameraOffsetSpeed = 1;
  float cameraOffsetResetSpeed = 1;
  float cameraOffsetResetDelay = 1;
  render::ParticleSystem* moneyPickUpParticleSystem = nullptr;
  render::ParticleSystem* stepParticleSystem = nullptr;
  // Taken from the HUD page when there is one (tests may set them).
  core::Joystick* joystick = nullptr;
  economy::UIGame* mainUI = nullptr;
  // Filled from the scene's container when it initialises (those already set are kept).
  PlayerUpgradeController* playerUpgradeController = nullptr;
  economy::PlayerSkinManager* skinManager = nullptr;
  economy::AssetService* assetService = nullptr;
  economy::IWalletManager* walletManager = nullptr;
  economy::InventoryManager* inventoryManager = nullptr;

  static int RUN_HASH();
  static int MOVEMENT_MULTIPLIER_HASH();

  // The player of the current run, or nullptr.
  static PlayerController* Current();
  static void SetCurrent(PlayerController* player);
  static world::ObjectBrain* GetObjectBrain();
  static glm::vec3 Position();
  static void SetPosition(glm::vec3 position);
  static int GetCurrentInZoneID();
  // Drops every item, then every animal, hands lowered.
  static void DropItemsAndAnimals();
  // Raised when a skin's model has been put on.
  static EventSink<> OnSkinLoaded();
  // True when the player stops, false when it starts moving.
  static EventSink<bool> OnStopMoving();

  // Shows the "hands full" text over the player, at most once a second.
  virtual void SpawnMaxText();

  int InZoneID() const { return inZoneID_; }
  void SetInZoneID(int id) { inZoneID_ = id; }
  bool IsRunning() const { return isRunning_; }
  float Speed() const { return speed_; }
  glm::vec3 CameraCurrentOffset() const { return cameraCurrentOffset_; }
  engine::Transform* CameraTarget() const { return cameraTarget; }
  scene::BasePoiObject* ActivePoiObject() const { return activePoiObject_; }
  bool IsPurchaseParticleActive() const { return isPurchaseParticleActive_; }
  render::ParticleSystem* MoneyParticleSystem() const;
  engine::GameObject* PlayerPrefabGraphics() const { return playerPrefabGraphics_.Get(); }
  PlayerGraphics* Graphics() const { return playerGraphics_; }
  scene::ThiefInteractableZone* CurrentThief() const { return currentThief_; }

  void SetPurchaseObject(scene::BasePoiObject* poiObject);
  void ResetPurchaseObject(scene::BasePoiObject* poiObject);
  void SetThief(scene::ThiefInteractableZone* thief);
  void Attack();
  void OnEnterCashier();
  void OnExitCashier();
  void PayItem(const std::string& itemId, int itemNumber);
  void PlayMoneyPickUpParticle();
  virtual void Teleport(glm::vec3 position);
  void Warp(const engine::Transform& target);
  void LevelStart(glm::vec3 position);
  void SetGraphicsState(bool visible);
  void OnNavMeshUpdated();
  void LeftFootParticle();
  void RightFootParticle();
  // Puts on a skin's model in place of the current one.
  void SetGraphics(engine::GameObject* graphicsObject);

  void RegisterEvent(IObjectObserver& observer) override;
  animation::Animator* Animator() const override { return playerAnimator_; }
  void PlayAnimation(AnimationState state) override;
  void SetLayerWeight(int layerIndex, float weight) override;
  void SetTrigger(int triggerHashId) override;
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    AddControllerInterfaces<IObjectAnimationController>(out);
  }

  void OnInitialized() override;
  void Uninitialize() override;
  void Update() override;

  // The point the camera rig follows.
  engine::Transform* cameraTarget = nullptr;

 protected:
  void Initialize() override;

 private:
  enum class PurchasePhase : std::uint8_t { Idle, FirstWait, BeforePlacing, AfterPlacing };

  void Move();
  void UpdatePurchase();
  void PurchaseCycle();
  void CompletePurchase();
  void StopPurchaseRoutine();
  void StopMoneyParticle();
  void PlayPurchaseParticle(const std::string& currencyId);
  void TryLoadPurchaseParticle(const std::string& currencyId, bool playWhenLoaded);
  void OnSkinSelected();
  void StatContainer_OnStatChanged(StatDataElement& element);
  void OnInteractionToolChange(const std::string& toolId);
  void ShortVibration();
  void SetDropButtonState(bool active);
  void FootParticle(engine::Transform* foot);

  PlayerGraphics* playerGraphics_ = nullptr;
  engine::Ref<engine::GameObject> playerPrefabGraphics_;
  animation::Animator* playerAnimator_ = nullptr;
  engine::Transform* leftFootTransform_ = nullptr;
  engine::Transform* rightFootTransform_ = nullptr;
  bool isRunning_ = false;
  float speed_ = 0;
  glm::vec3 cameraCurrentOffset_{0};
  float cameraResetTime_ = 0;
  int inZoneID_ = 0;
  scene::ThiefInteractableZone* currentThief_ = nullptr;

  scene::BasePoiObject* activePoiObject_ = nullptr;
  engine::Ref<engine::Component> activePoiRef_;
  PurchasePhase purchasePhase_ = PurchasePhase::Idle;
  float purchaseWait_ = 0;
  std::int32_t purchaseStep_ = 1;
  bool isPurchaseParticleActive_ = false;
  engine::Ref<render::ParticleSystem> moneyParticleSystem_;
  engine::Ref<engine::GameObject> moneyParticleObject_;
  std::string moneyParticleType_;
  bool isLoadingPurchaseParticle_ = false;
  // Each load carries the number it was started with; a load that is no longer the latest
  // destroys what it made.
  std::uint64_t particleLoad_ = 0;
  bool playParticleWhenLoaded_ = false;
  float moneyPlaceSoundTime_ = 0;
  std::uint64_t skinLoad_ = 0;

  std::vector<Subscription> lifeSubscriptions_;
  std::vector<Subscription> signalSubscriptions_;
};
ZORREL_REFLECT(PlayerController, agent, cameraOffset, cameraOffsetSpeed, cameraOffsetResetSpeed,
               cameraOffsetResetDelay, moneyPickUpParticleSystem, stepParticleSystem)

}  // namespace zorrel::world
