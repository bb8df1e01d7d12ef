// The component that makes one human actor the player: it walks by the HUD joystick relative to
// the camera, leads the camera target in the direction of travel, pays into the point whose pad
// it stands on in doubling steps, answers its stat changes and carried stacks, fights thieves,
// wears the selected skin and equips the current tool. The current player is reached class-wide.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/IObjectAnimationController.h"
#include "world/player/PlayerAssetLoads.h"
#include "world/player/PlayerPadPayment.h"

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
  scene::BasePoiObject* ActivePoiObject() const;
  bool IsPurchaseParticleActive() const;
  render::ParticleSystem* MoneyParticleSystem() const;
  engine::GameObject* PlayerPrefabGraphics() const { return playerPrefabGraphics_.Get(); }
  PlayerGraphics* Graphics() const { return playerGraphics_; }
  scene::ThiefInteractableZone* CurrentThief() const;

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
  // The player's parts reach its services and graphics as it does.
  friend class PlayerPadPayment;
  friend class PlayerAssetLoads;

  static void RaiseSkinLoaded();
  void Move();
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
  engine::Ref<scene::ThiefInteractableZone> currentThief_;

  PlayerPadPayment payment_{*this};
  PlayerAssetLoads loads_{*this};

  std::vector<Subscription> lifeSubscriptions_;
  std::vector<Subscription> signalSubscriptions_;
};
ZORREL_REFLECT(PlayerController, agent, cameraOffset, cameraOffsetSpeed, cameraOffsetResetSpeed,
               cameraOffsetResetDelay, moneyPickUpParticleSystem, stepParticleSystem)

}  // namespace zorrel::world
