/*
 * Runs the player's actor: joystick movement, camera target, worn model, reactions to carried
 * goods and the links to payment and asset loading. Initialize resolves services, makes the camera
 * target and starts the skin load; OnInitialized then hooks up stats and tools and hands over the
 * joystick; Uninitialize takes it all down. Movement waits until a loaded model has passed through
 * SetGraphics. The static methods work on one current player, kept in state that belongs to the
 * engine host, and fall back to a neutral result when there is none.
 */
#include "world/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/reflection/ContainerUtils.h"
#include "core/template/audio/AudioController.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/input/Joystick.h"
#include "core/template/ui/UIController.h"
#include "economy/assets/AssetService.h"
#include "economy/hud/UIGame.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/camera/CameraController.h"
#include "scene/level/NavMeshController.h"
#include "scene/thieves/ThiefInteractableZone.h"
#include "world/carrying/AnimationRelays.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/health/PlayerHealthController.h"
#include "world/player/PlayerGraphics.h"
#include "world/tools/InteractionToolController.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::world {

namespace {
bool Register() {
  engine::ComponentRegistry::Global().Register<PlayerController>();
  return true;
}
[[maybe_unused]] const bool kRegistered = Register();

// Held by the host and not by the player, so event subscribers and the text timer carry over from
// one player life to the next.
struct PlayerState {
  engine::Ref<PlayerController> player;
  float maxTextLastTime = 0;
  Event<> onSkinLoaded;
  Event<bool> onStopMoving;
};
PlayerState& State() {
  return engine::Host::Current().Get<PlayerState>();
}

// Compared with the squared length of the stick input, so the stick must be pushed beyond about
// 0.32, the square root of 0.1.
constexpr float kInputThreshold = 0.1f;
constexpr float kTiny = 0.00001f;
}  // namespace

int PlayerController::RUN_HASH() {
  static const int hash = animation::Animator::StringToHash("Run");
  return hash;
}

int PlayerController::MOVEMENT_MULTIPLIER_HASH() {
  static const int hash = animation::Animator::StringToHash("Movement Multiplier");
  return hash;
}

PlayerController* PlayerController::Current() {
  return State().player.Get();
}

void PlayerController::SetCurrent(PlayerController* player) {
  State().player = player;
}

world::ObjectBrain* PlayerController::GetObjectBrain() {
  PlayerController* player = Current();
  return player != nullptr ? player->ObjectBrain() : nullptr;
}

glm::vec3 PlayerController::Position() {
  PlayerController* player = Current();
  return player != nullptr ? player->transform().position() : glm::vec3(0);
}

void PlayerController::SetPosition(glm::vec3 position) {
  if (PlayerController* player = Current())
    player->transform().SetPosition(position);
}

int PlayerController::GetCurrentInZoneID() {
  PlayerController* player = Current();
  return player != nullptr ? player->inZoneID_ : 0;
}

void PlayerController::DropItemsAndAnimals() {
  world::ObjectBrain* brain = GetObjectBrain();
  if (brain == nullptr)
    return;
  DropAllItemSignal items;
  items.IsDisableHands = true;
  brain->Dispatch(items);
  DropAllObjectSignal animals;
  animals.IsDisableHands = true;
  brain->Dispatch(animals);
}

EventSink<> PlayerController::OnSkinLoaded() {
  return State().onSkinLoaded.Sink();
}

EventSink<bool> PlayerController::OnStopMoving() {
  return State().onStopMoving.Sink();
}

// Limits the text to one per second. Despite its name maxTextLastTime holds the next allowed time:
// a text shown at 10 stores 11, and calls before 11 are ignored.
void PlayerController::SpawnMaxText() {
  PlayerState& state = State();
  const float now = engine::Time::time();
  if (now < state.maxTextLastTime)
    return;
  state.maxTextLastTime = now + 1;
  core::FloatingTextController::SpawnFloatingText("Max", "MAX", Position() + glm::vec3(0, 9, -1));
}

// ---- life ----

void PlayerController::Initialize() {
  // Undoes the SetEnabled(false) of the last Uninitialize.
  SetEnabled(true);
  if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer()) {
    // Fills a field only while it is null, so a value set beforehand wins. The type to resolve
    // comes from the field itself: a field of type X* asks the container for X. Services may stay
    // null, which is why later code tests them before use.
    auto fill = [container](auto*& field) {
      if (field == nullptr)
        field = container
                    ->TryResolve<std::remove_pointer_t<std::remove_reference_t<decltype(field)>>>();
    };
    fill(playerUpgradeController);
    fill(skinManager);
    fill(assetService);
    fill(walletManager);
    fill(inventoryManager);
  }
  SetCurrent(this);

  // A separate object, because the camera follows the player plus a look-ahead offset. It starts
  // at the player's position and must be destroyed in Uninitialize, since it is not a child of the
  // player.
  engine::GameObject& target = engine::GameObject::Create("[CameraTarget]");
  target.transform().SetPosition(transform().position());
  cameraTarget = &target.transform();
  cameraCurrentOffset_ = glm::vec3(0);
  cameraResetTime_ = 0;
  isRunning_ = false;
  speed_ = 0;

  if (core::UIController::Current() != nullptr) {
    if (auto* page = core::UIController::GetPage<economy::UIGame>())
      mainUI = page;
  }
  if (mainUI != nullptr && mainUI->Joystick() != nullptr)
    joystick = mainUI->Joystick();

  // Detached with its world position kept, so that puffs stay where the foot fell instead of
  // travelling with the player. Being no child any more, it has to be destroyed separately at the
  // end of the life.
  if (stepParticleSystem != nullptr)
    stepParticleSystem->transform().SetParent(nullptr, true);

  lifeSubscriptions_.clear();
  // The subscription below reports later choices; this direct call loads the skin that is selected
  // already.
  OnSkinSelected();
  if (skinManager != nullptr)
    lifeSubscriptions_.push_back(
        skinManager->OnSkinSelected().Subscribe([this] { OnSkinSelected(); }));
  // Off until the level's ground is built: a player spawned again for the next level would
  // otherwise be held to the last level's ground while that one is built.
  if (agent != nullptr)
    agent->SetEnabled(false);
  // Must come after the agent is switched off: if the ground is ready the callback can run at once
  // and switch it on, and the reverse order would leave it off.
  lifeSubscriptions_.push_back(
      scene::NavMeshController::InvokeOrSubscribe([this] { OnNavMeshUpdated(); }));
  if (inventoryManager != nullptr) {
    lifeSubscriptions_.push_back(inventoryManager->OnPayInventoryItem().Subscribe(
        [this](const std::string& itemId, int amount) { PayItem(itemId, amount); }));
  }
}

void PlayerController::OnInitialized() {
  HumanObjectBrain* brain = ObjectBrain();
  if (brain == nullptr)
    return;
  // Subscribed before the upgrades are applied, so that stat changes they raise already reach the
  // agent and the health bar.
  lifeSubscriptions_.push_back(brain->GetStatContainer().OnStatChanged().Subscribe(
      [this](StatDataElement& element) { StatContainer_OnStatChanged(element); }));
  if (playerUpgradeController != nullptr) {
    playerUpgradeController->InitializeTargetUpgrade(*brain, scene::TargetType::Player);
    lifeSubscriptions_.push_back(playerUpgradeController->CurrentInteractionToolId().Subscribe(
        [this](const std::string& toolId) { OnInteractionToolChange(toolId); }));
  }
  if (joystick != nullptr)
    joystick->EnableControl();
}

void PlayerController::Uninitialize() {
  if (joystick != nullptr)
    joystick->DisableControl();
  SetEnabled(false);
  // Dropped before the teardown below, so no skin, stat or inventory event arrives while the
  // player is half taken apart.
  lifeSubscriptions_.clear();
  signalSubscriptions_.clear();
  payment_.Clear();
  loads_.CancelLoads();  // a skin model still on its way goes back to its pool
  if (cameraTarget != nullptr)
    engine::Object::Destroy(&cameraTarget->gameObject());
  cameraTarget = nullptr;
  if (stepParticleSystem != nullptr)
    engine::Object::Destroy(&stepParticleSystem->gameObject());
  stepParticleSystem = nullptr;
  if (engine::GameObject* graphics = playerPrefabGraphics_.Get())
    ReturnToPool(*graphics);
  // These pointers lead into the model that was just given back, so they are cleared with it. A
  // null playerGraphics_ also keeps Update from calling Move.
  playerPrefabGraphics_ = nullptr;
  playerGraphics_ = nullptr;
  playerAnimator_ = nullptr;
  leftFootTransform_ = nullptr;
  rightFootTransform_ = nullptr;
  // Another player may have become current already; its registration must survive this one's end.
  if (Current() == this)
    SetCurrent(nullptr);
}

// Keeps the drop button, the hold pose, the inventory count and the vibration in step with what
// the storage reports. Each item signal changes the count by one, up or down, and a missing item
// record skips the count but not the rest.
void PlayerController::RegisterEvent(IObjectObserver& observer) {
  signalSubscriptions_.clear();
  signalSubscriptions_.push_back(
      observer.Subscribe<AddedCustomerToStorageSignal>(std::function<void()>([this] {
        SetDropButtonState(true);
        PlayAnimation(AnimationState::HoldItem);
        ShortVibration();
      })));
  signalSubscriptions_.push_back(
      observer.Subscribe<AddedItemToStorageSignal>([this](AddedItemToStorageSignal& signal) {
        if (signal.ItemRecord != nullptr)
          progression::TutorialController::OnItemPicked(*signal.ItemRecord);
        SetDropButtonState(true);
        PlayAnimation(AnimationState::HoldItem);
        if (inventoryManager != nullptr && signal.ItemRecord != nullptr)
          inventoryManager->UpdateInventory(signal.ItemRecord->ItemType, 1);
        ShortVibration();
      }));
  signalSubscriptions_.push_back(observer.Subscribe<RemovedCustomerFromStorageSignal>(
      [this](RemovedCustomerFromStorageSignal& signal) {
        // The button stays while something remains, so taking one of three leaves it visible.
        if (signal.RemainAmount == 0)
          SetDropButtonState(false);
        ShortVibration();
      }));
  signalSubscriptions_.push_back(observer.Subscribe<RemovedItemFromStorageSignal>(
      [this](RemovedItemFromStorageSignal& signal) {
        if (signal.RemainAmount == 0)
          SetDropButtonState(false);
        if (inventoryManager != nullptr && signal.ItemRecord != nullptr)
          inventoryManager->UpdateInventory(signal.ItemRecord->ItemType, -1);
        ShortVibration();
      }));
}

// ---- every frame ----

void PlayerController::Update() {
  // Move uses the brain without testing it. That holds because playerGraphics_ is set in
  // SetGraphics alone, which refuses to work without a brain.
  if (playerGraphics_ != nullptr)
    Move();
  payment_.Update();
}

// Moves the transform directly and does not steer through the agent. The length of d counts twice,
// in the top speed and in the step: with a speed stat of 6 and a d of length 0.5, top is 3 and the
// settled pace 0.5 * 3 = 1.5 units per second.
void PlayerController::Move() {
  const float dt = engine::Time::deltaTime();
  const float now = engine::Time::time();
  StatContainer& stats = ObjectBrain()->GetStatContainer();
  const bool active = joystick != nullptr && joystick->IsJoysticTouched() &&
                      glm::dot(joystick->Input(), joystick->Input()) > kInputThreshold;
  engine::Transform& self = transform();
  if (active) {
    glm::vec3 forward(0, 0, 1);
    glm::vec3 right(1, 0, 0);
    // Without a camera the stick works along the world axes set above.
    if (render::Camera* camera = scene::CameraController::MainCamera()) {
      forward = camera->transform().forward();
      right = camera->transform().right();
    }
    // Flattened and brought back to length 1, so a camera that looks down at the player neither
    // pushes it into the ground nor slows it. A camera looking straight down leaves no forward
    // direction, and the zero vector avoids a division by zero.
    forward.y = 0;
    const float forwardLength = glm::length(forward);
    forward = forwardLength > kTiny ? forward / forwardLength : glm::vec3(0);
    const glm::vec3 input = joystick->FormatInput();
    const glm::vec3 d = forward * input.z + right * input.x;

    // Runs once at the change from standing to moving, so listeners get a single false here and a
    // single true when the stick is let go.
    if (!isRunning_) {
      isRunning_ = true;
      State().onStopMoving.Invoke(false);
      if (playerAnimator_ != nullptr)
        playerAnimator_->SetBool(RUN_HASH(), true);
      speed_ = 0;
    }
    const float length = glm::length(d);
    const float movementSpeed = stats.GetStatValue(StatType::MovementSpeed);
    const float top = length * movementSpeed;
    const float step = stats.GetStatValue(StatType::Acceleration) * dt;
    // Approaches top from either side without passing it. With a step of 0.5 and a top of 3, a
    // speed of 5 becomes 4.5, and 2.8 becomes 3 rather than 3.3.
    speed_ = speed_ > top ? std::max(speed_ - step, top) : std::min(speed_ + step, top);
    self.SetPosition(self.position() + d * dt * speed_);
    if (playerAnimator_ != nullptr && movementSpeed != 0)
      playerAnimator_->SetFloat(MOVEMENT_MULTIPLIER_HASH(), speed_ / movementSpeed);
    // A zero direction has no rotation to look along. Each frame closes a fifth of the remaining
    // turn: 90 degrees leave 72, then 57.6.
    if (length > kTiny)
      self.SetRotation(glm::slerp(self.rotation(), engine::LookRotation(d), 0.2f));

    // The offset runs ahead of the player. The direction gives the sign and the gap to d *
    // cameraOffset gives the size, so growth fades near the goal: from 0 with d.x 1, cameraOffset
    // 2, cameraOffsetSpeed 3 and dt 0.02, x gains 0.12. As the gap never reverses the sign, the
    // clamp is what bounds the offset; it needs a cameraOffset that is not negative.
    const float normalZ = length > kTiny ? d.z / length : 0.0f;
    glm::vec3& offset = cameraCurrentOffset_;
    offset.x += d.x * cameraOffsetSpeed * dt * std::fabs(d.x * cameraOffset - offset.x);
    offset.x = std::clamp(offset.x, -cameraOffset, cameraOffset);
    offset.z += normalZ * cameraOffsetSpeed * dt * std::fabs(d.z * cameraOffset - offset.z);
    offset.z = std::clamp(offset.z, -cameraOffset, cameraOffset);
    offset.y = 0;
    // Pushed on in each moving frame, so the drift back starts only after the stick has rested for
    // the whole delay.
    cameraResetTime_ = now + cameraOffsetResetDelay;
  } else {
    if (isRunning_) {
      isRunning_ = false;
      if (playerAnimator_ != nullptr)
        playerAnimator_->SetBool(RUN_HASH(), false);
      State().onStopMoving.Invoke(true);
    }
    if (now >= cameraResetTime_) {
      // Capped at 1, so a long frame lands on the centre instead of swinging past it: speed 5 and
      // dt 0.3 give 1.5, used as 1.
      const float t = std::clamp(cameraOffsetResetSpeed * dt, 0.0f, 1.0f);
      cameraCurrentOffset_.x += (0 - cameraCurrentOffset_.x) * t;
      cameraCurrentOffset_.z += (0 - cameraCurrentOffset_.z) * t;
    }
    cameraCurrentOffset_.y = 0;
  }
  // Done while standing too, because a teleport can move the player without any stick input.
  if (cameraTarget != nullptr)
    cameraTarget->SetPosition(self.position() + cameraCurrentOffset_);
}

// ---- stats and tools ----

void PlayerController::StatContainer_OnStatChanged(StatDataElement& element) {
  HumanObjectBrain* brain = ObjectBrain();
  if (brain == nullptr)
    return;
  StatContainer& stats = brain->GetStatContainer();
  switch (element.Type) {
    case StatType::MovementSpeed:
      // The agent mirrors the stats, while Move reads them from the container itself.
      if (agent != nullptr)
        agent->speed = element.Value();
      break;
    case StatType::Acceleration:
      if (agent != nullptr)
        agent->acceleration = element.Value();
      break;
    // Folds an added amount into the base value, counting it twice: base 50, added 20 and maximum
    // 100 give 90, and base 80 would give 120, held at 100. The added part is then zeroed, so the
    // same bonus is not folded in again.
    case StatType::Health: {
      if (!(element.AddedValue > 0))
        break;
      // The maximum is raised to at least 0 for the clamp, whose result is undefined when the
      // upper bound lies below the lower one.
      const float maxHealth = stats.GetStatValue(StatType::MaxHealth);
      const float health =
          std::clamp(element.BaseValue + 2 * element.AddedValue, 0.0f, std::max(maxHealth, 0.0f));
      stats.SetBaseStatValue(StatType::Health, health, true);
      stats.SetAddedStatValue(StatType::Health, 0, true);
      if (auto* bar = GetComponent<PlayerHealthController>())
        bar->RefreshHealth(maxHealth, health);
      break;
    }
    case StatType::MaxHealth:
      if (auto* bar = GetComponent<PlayerHealthController>())
        bar->RefreshHealth(element.Value(), stats.GetStatValue(StatType::Health));
      break;
    default:
      break;
  }
}

void PlayerController::OnInteractionToolChange(const std::string& toolId) {
  // An empty id leaves the equipped tool and the default as they are.
  if (toolId.empty())
    return;
  if (auto* tools = GetComponent<InteractionToolController>()) {
    tools->defaultToolId = toolId;
    tools->EquipTool(toolId);
  }
}

// ---- purchase and loads ----

scene::BasePoiObject* PlayerController::ActivePoiObject() const {
  return payment_.ActivePoiObject();
}

bool PlayerController::IsPurchaseParticleActive() const {
  return loads_.IsPurchaseParticleActive();
}

render::ParticleSystem* PlayerController::MoneyParticleSystem() const {
  return loads_.MoneyParticleSystem();
}

void PlayerController::SetPurchaseObject(scene::BasePoiObject* poiObject) {
  payment_.SetPurchaseObject(poiObject);
}

void PlayerController::ResetPurchaseObject(scene::BasePoiObject* poiObject) {
  payment_.ResetPurchaseObject(poiObject);
}

// Each choice starts a load of its own and makes the earlier one stale: after picking A and then
// B, only B is put on, whichever arrives first.
void PlayerController::OnSkinSelected() {
  loads_.LoadSelectedSkin();
}

void PlayerController::RaiseSkinLoaded() {
  State().onSkinLoaded.Invoke();
}

// Swaps the worn model while the actor lives on. The old one is noted first, its stat executor and
// controllers are released, and then the new one is attached, read for its parts and made known to
// the brain. A model already worn is refused, or it would be returned to the pool while in use.
void PlayerController::SetGraphics(engine::GameObject* graphicsObject) {
  HumanObjectBrain* brain = ObjectBrain();
  if (graphicsObject == nullptr || brain == nullptr ||
      graphicsObject == playerPrefabGraphics_.Get())
    return;
  engine::GameObject* previous = playerPrefabGraphics_.Get();
  StatContainer& stats = brain->GetStatContainer();
  if (previous != nullptr)
    stats.UnregisterStatChangeExecutor(previous);
  stats.RegisterStatChangeExecutor(graphicsObject);
  if (previous != nullptr)
    brain->UnInitController(*previous);

  // Parent, local position and rotation are all set, since a pooled model can still carry the
  // placement of its last use.
  graphicsObject->transform().SetParent(&transform(), false);
  graphicsObject->transform().SetLocalPosition(glm::vec3(0));
  graphicsObject->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  graphicsObject->SetActive(true);
  playerPrefabGraphics_ = graphicsObject;

  playerGraphics_ = graphicsObject->GetComponent<PlayerGraphics>();
  if (playerGraphics_ != nullptr) {
    playerGraphics_->Inititalise(this, brain);
    playerAnimator_ = playerGraphics_->Animator();
  } else {
    // A model without PlayerGraphics still gets its animator, but Update will not move the player
    // while it is worn.
    playerAnimator_ = graphicsObject->GetComponent<animation::Animator>();
  }
  leftFootTransform_ = nullptr;
  rightFootTransform_ = nullptr;
  if (playerAnimator_ != nullptr) {
    // Takes the first child of the foot bone as the place for step puffs. A missing bone or one
    // without children gives null, which FootParticle skips.
    auto firstChild = [this](animation::HumanBodyBones bone) -> engine::Transform* {
      engine::Transform* t = playerAnimator_->GetBoneTransform(bone);
      return t != nullptr && t->childCount() > 0 ? t->GetChild(0) : nullptr;
    };
    leftFootTransform_ = firstChild(animation::HumanBodyBones::LeftFoot);
    rightFootTransform_ = firstChild(animation::HumanBodyBones::RightFoot);
  }
  brain->InitController(*graphicsObject);
  // Comes after the lookups above, as it hands the brain the new animator and the transform where
  // carried things are stored.
  brain->SetupNewGraphics(
      playerAnimator_, playerGraphics_ != nullptr ? playerGraphics_->StorageTransform() : nullptr);
  // Held back until the fields here and the brain's graphics point at the new model, so none of
  // them refers to a pooled one.
  if (previous != nullptr)
    ReturnToPool(*previous);
  if (auto* tools = GetComponent<InteractionToolController>())
    tools->ChangeSlotHolder(graphicsObject->GetComponentInChildren<InteractionSlotHolder>());
}

// ---- roles and small operations ----

scene::ThiefInteractableZone* PlayerController::CurrentThief() const {
  return currentThief_.Get();
}

// The load is dropped before the attack pose starts, because the drop signals also ask for the
// hands to be disabled and could otherwise undo that pose. A null thief ends the attack pose.
void PlayerController::SetThief(scene::ThiefInteractableZone* thief) {
  currentThief_ = thief;
  if (thief != nullptr) {
    DropItemsAndAnimals();
    PlayAnimation(AnimationState::Attack);
  } else if (playerGraphics_ != nullptr) {
    playerGraphics_->DisableHands(AnimationState::Attack);
  }
}

void PlayerController::Attack() {
  if (scene::ThiefInteractableZone* thief = currentThief_.Get())
    thief->PickMoney();
}

void PlayerController::OnEnterCashier() {
  if (playerGraphics_ != nullptr)
    playerGraphics_->PlayCheckoutAnimation();
}

void PlayerController::OnExitCashier() {
  if (playerGraphics_ != nullptr)
    playerGraphics_->DisableHands(AnimationState::Checkout);
}

// Passes an inventory payment on to the brain as a signal, so whichever component holds the goods
// can answer it.
void PlayerController::PayItem(const std::string& itemId, int itemNumber) {
  if (HumanObjectBrain* brain = ObjectBrain()) {
    PayInventoryItemSignal signal;
    signal.ItemId = itemId;
    signal.ItemNumber = itemNumber;
    brain->Dispatch(signal);
  }
}

void PlayerController::PlayMoneyPickUpParticle() {
  if (moneyPickUpParticleSystem != nullptr) {
    // Stopped first so that a second pick-up in quick succession starts the effect from the
    // beginning.
    moneyPickUpParticleSystem->Stop();
    moneyPickUpParticleSystem->Play();
  }
}

void PlayerController::Teleport(glm::vec3 position) {
  // A successful warp is trusted to move the transform as well; with no agent, or one that
  // refuses, the position is set directly.
  if (agent != nullptr && agent->Warp(position))
    return;
  transform().SetPosition(position);
}

void PlayerController::Warp(const engine::Transform& target) {
  Teleport(target.position());
  transform().SetRotation(target.rotation());
}

void PlayerController::LevelStart(glm::vec3 position) {
  // Set regardless of the agent, which may still be off while the level's ground is being built;
  // the warp then brings the agent along if it can.
  transform().SetPosition(position);
  if (agent != nullptr)
    agent->Warp(position);
}

// Hides the model only, while movement and payment go on. The choice is not remembered: a skin put
// on later is shown by SetGraphics.
void PlayerController::SetGraphicsState(bool visible) {
  if (engine::GameObject* graphics = playerPrefabGraphics_.Get())
    graphics->SetActive(visible);
}

void PlayerController::OnNavMeshUpdated() {
  if (agent != nullptr)
    agent->SetEnabled(true);
}

void PlayerController::FootParticle(engine::Transform* foot) {
  if (!isRunning_ || foot == nullptr || stepParticleSystem == nullptr)
    return;
  // Both feet share one emitter, moved just before it plays. It sits 0.4 behind the foot: facing
  // along +z with the foot at z 2, the puff appears at z 1.6.
  stepParticleSystem->transform().SetPosition(foot->position() - 0.4f * transform().forward());
  stepParticleSystem->Play();
}

void PlayerController::LeftFootParticle() {
  FootParticle(leftFootTransform_);
}

void PlayerController::RightFootParticle() {
  FootParticle(rightFootTransform_);
}

// A pose asked for before a model is worn is lost, not stored for later.
void PlayerController::PlayAnimation(AnimationState state) {
  if (playerGraphics_ != nullptr)
    playerGraphics_->ChangeState(state);
}

// Goes through the worn model's PlayerGraphics, as SetTrigger does, instead of straight to the
// animator.
void PlayerController::SetLayerWeight(int layerIndex, float weight) {
  if (playerGraphics_ != nullptr)
    playerGraphics_->SetLayerWeight(layerIndex, weight);
}

void PlayerController::SetTrigger(int triggerHashId) {
  if (playerGraphics_ != nullptr)
    playerGraphics_->SetTrigger(triggerHashId);
}

void PlayerController::ShortVibration() {
  if (core::AudioController::IsVibrationEnabled())
    core::Vibration::Vibrate(core::AudioController::Vibrations().shortVibration);
}

void PlayerController::SetDropButtonState(bool active) {
  if (mainUI != nullptr)
    mainUI->SetDropButtonState(active);
}

}  // namespace zorrel::world
