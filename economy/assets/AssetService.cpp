/*
 * Resolves an asset's type and id to an icon or model, and plays the reward animation in which a
 * cloud of icons flies to a widget on screen. A cloud is taken from a reused list, its target is
 * moved under the canvas of the reward, and its elements then run spread, wait, fly and arrive as
 * a chain of tween callbacks. The first landing reports the hit, while the landing of the highest
 * index schedules the end of the cloud. A cloud can be taken again only when it is finished and
 * has no element pending, because the callbacks hold plain pointers into it. Targets have to be
 * registered before a cloud is sent to them, and until the cloud setting has loaded a cloud ends
 * as soon as it starts.
 */
#include "economy/assets/AssetService.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/template/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "economy/assets/RewardItemView.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/transactions/ITransactionManager.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/wallet/ResourceRecord.h"
#include "platform/async/CompletionSource.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/quests/RewardRecord.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/items/ItemController.h"
#include "screens/IScreenManager.h"

namespace zorrel::economy {

namespace {
constexpr const char* kCurrency = "Currency";
constexpr const char* kItem = "Item";
constexpr const char* kBooster = "Booster";
constexpr const char* kPlayerSkin = "PlayerSkin";

// The tables that name each asset type's icon and model.
struct AssetTables {
  const PlayerSkinManager& skins;
  const scene::BoosterBlueprint& boosters;
  const IWalletManager& wallet;
  scene::ItemController& items;
};
// Either name may be empty: without an icon GetAssetIcon returns null, and without a model
// SpawnAssetItem falls back to the default item.
struct AssetNames {
  std::string icon;
  std::string model;
};
// Where the asset's row keeps its icon and model names; empty for a type without a table.
AssetNames NamesOf(const std::string& assetType, const std::string& assetId,
                   const AssetTables& tables) {
  // Skins have an icon only, so a spawned skin reward is the default item showing the avatar.
  if (assetType == kPlayerSkin)
    return {tables.skins.GetSkinRecord(assetId).Avatar, ""};
  if (assetType == kBooster) {
    const scene::BoosterRecord& record = tables.boosters.GetDataById(assetId);
    return {record.Icon, record.Model};
  }
  if (assetType == kCurrency) {
    const ResourceRecord& record = tables.wallet.GetStaticData(assetId);
    return {record.Icon, record.Model};
  }
  if (assetType == kItem) {
    // An item without a current level record falls through to the empty names below, just like an
    // unknown type.
    if (const scene::ItemReplacementRecord* record =
            tables.items.GetItemCurrentLevelRecord(assetId))
      return {record->Icon, record->Model};
  }
  return {};
}

template <class F>
void CallIfSet(const F& callback) {
  if (callback)
    callback();
}
}  // namespace

// The component is looked up anew at each call, so callers must expect null and should not keep
// the result across frames: the widget may go away while a cloud is flying to it.
IAssetUIHolder* AssetUIHolderState::Holder() const {
  return dynamic_cast<IAssetUIHolder*>(AssetUIHolder.Get());
}

// One icon of a cloud. Its callbacks carry only the cloud and the index, so they fit in a
// callback without a heap block.
struct AssetService::Element {
  Cloud* cloud = nullptr;
  // Equal to this element's position in Cloud::elements; the tween callbacks use it to find the
  // element again.
  int index = 0;
  engine::Ref<engine::GameObject> object;
  CancellationToken lifetime;  // of this use of the pooled copy
  CancellationRegistration gone;
  // Holds one step at a time, each replacing the one before, so killing this handle stops the
  // element wherever it is in its flight.
  core::TweenCasePtr chain;  // the step under way (spread, wait, fly)
  bool done = false;         // arrived, or its copy went away
};

// One cloud in flight. Kept by the service and reused once its last element is done.
struct AssetService::Cloud {
  AssetService* service = nullptr;
  // Raised each time the cloud is taken. An icon load started in generation 3 that returns in
  // generation 4 sees the difference and leaves the new flight alone.
  std::uint64_t generation = 0;
  // The registered target, or null for a sprite cloud (which owns its wrapper).
  AssetUIHolderState* state = nullptr;
  SceneObjectWrapper ownWrapper;
  // Points at the target state's wrapper or at ownWrapper, and must be set before StartCloud or
  // FinishCloud, which both go through it.
  SceneObjectWrapper* wrapper = nullptr;
  engine::Ref<ui::RectTransform> target;
  std::function<void()> hit;
  std::function<void()> complete;
  bool collectSound = false;
  render::SpritePtr sprite;
  float pitch = 0.9f;
  // Set by the first landing, so the hit is reported once per flight however many icons follow.
  bool arrived = false;
  // Starts true with nothing pending, the same state a used cloud returns to. It says the end was
  // reported, not that all icons have landed; that is what pending tells.
  bool finished = true;
  int count = 0;
  // Elements still to land or be dropped. It starts at count and goes down once per element,
  // guarded by Element::done.
  int pending = 0;
  std::array<Element, MaxCloudElements> elements;
  int spawned = 0;  // elements[0, spawned) belong to this flight
  core::TweenCasePtr pulse;
  core::TweenCasePtr finishCall;

  SceneObjectWrapper& Wrapper() { return *wrapper; }
  // Drops the lifetime registration before the chain, so a copy that goes away later no longer
  // calls back into this element. It covers elements[0, spawned) and therefore has to run before
  // spawned is set to zero.
  void KillTweens() {
    for (int i = 0; i < spawned; ++i) {
      Element& element = elements[i];
      element.gone.Reset();
      core::TweenExtensions::KillActive(element.chain);
      element.chain.reset();
    }
    core::TweenExtensions::KillActive(pulse);
    core::TweenExtensions::KillActive(finishCall);
    pulse.reset();
    finishCall.reset();
  }
};

AssetService::AssetService(IWalletManager& walletManager, core::IGameAssets& gameAssets,
                           PlayerSkinManager& playerSkinManager,
                           scene::BoosterBlueprint& boosterBlueprint,
                           scene::ItemController& itemController,
                           ITransactionManager& transactionManager,
                           core::ObjectPoolManager& objectPoolManager, di::Container& container,
                           screens::IScreenManager& screenManager)
    : walletManager_(&walletManager),
      gameAssets_(&gameAssets),
      playerSkinManager_(&playerSkinManager),
      boosterBlueprint_(&boosterBlueprint),
      itemController_(&itemController),
      transactionManager_(&transactionManager),
      objectPoolManager_(&objectPoolManager),
      container_(&container),
      screenManager_(&screenManager) {
  LoadCloudSetting().Forget();
}

// The tween callbacks and lifetime registrations hold plain pointers to the clouds and the
// service, so they are stopped here before the clouds are freed. Coroutines still waiting on a
// load are not stopped; they notice through their weak pointer to alive_.
AssetService::~AssetService() {
  *alive_ = false;
  for (const std::shared_ptr<Cloud>& cloud : clouds_)
    cloud->KillTweens();
}

async::Task<> AssetService::LoadCloudSetting() {
  std::weak_ptr<bool> alive = alive_;
  // Taken before the first wait, so the later loads do not go through the service, which may be
  // gone by then.
  core::IGameAssets& assets = *gameAssets_;
  // Filled on the side and handed over only when all three assets are there. StartCloud can thus
  // treat a non-null cloudSetting_ as complete, and a failed load leaves it null.
  auto setting = std::make_unique<FloatingCloudSetting>();
  try {
    setting->ElementTemplate =
        co_await assets.LoadAssetAsync<engine::GameObject>(FloatingElementPath, true).Task();
    setting->AppearAudioClip =
        co_await assets.LoadAssetAsync<audio::AudioClip>(AppearSound, true).Task();
    setting->CollectAudioClip =
        co_await assets.LoadAssetAsync<audio::AudioClip>(CollectSound, true).Task();
  } catch (const std::exception& error) {
    engine::Debug::LogError(
        fmt::format("[AssetService] The reward cloud could not be loaded: {0}", error.what()));
    co_return;
  }
  // The service is checked first: writing cloudSetting_ after its end would touch a destroyed
  // object.
  if (alive.expired() || !setting->ElementTemplate || !setting->AppearAudioClip ||
      !setting->CollectAudioClip)
    co_return;
  cloudSetting_ = std::move(setting);
}

// ---- icons and items -------------------------------------------------------------------------

async::Task<render::SpritePtr> AssetService::GetCurrencyIcon(std::string currencyId) {
  std::string key = walletManager_->GetStaticData(currencyId).Icon;
  co_return co_await gameAssets_->LoadAssetAsync<render::Sprite>(key, true).Task();
}

async::Task<engine::GameObject*> AssetService::GetPurchaseParticleTemplate(std::string currencyId) {
  std::string key = walletManager_->GetStaticData(currencyId).PurchaseParticlePrefab;
  std::shared_ptr<engine::GameObject> loaded =
      co_await gameAssets_->LoadAssetAsync<engine::GameObject>(key, true).Task();
  co_return loaded.get();
}

// The strings are taken by value because the coroutine may outlive the caller's copies. A type
// without a table, or a row without an icon name, gives null and starts no load.
async::Task<render::SpritePtr> AssetService::GetAssetIcon(std::string assetType,
                                                          std::string assetId) {
  const AssetTables tables{*playerSkinManager_, *boosterBlueprint_, *walletManager_,
                           *itemController_};
  std::string key = NamesOf(assetType, assetId, tables).icon;
  if (key.empty())
    co_return nullptr;
  co_return co_await gameAssets_->LoadAssetAsync<render::Sprite>(key, true).Task();
}

async::Task<engine::GameObject*> AssetService::SpawnAssetItem(std::string assetType,
                                                              std::string assetId) {
  const AssetTables tables{*playerSkinManager_, *boosterBlueprint_, *walletManager_,
                           *itemController_};
  std::string model = NamesOf(assetType, assetId, tables).model;
  if (!model.empty())
    co_return co_await objectPoolManager_->Spawn(std::move(model));
  engine::GameObject* item = co_await objectPoolManager_->Spawn(std::string(DefaultAssetItemPath));
  if (item == nullptr)
    co_return nullptr;
  // A plain pointer could not tell whether the object was destroyed during the wait below; the Ref
  // reads null in that case. The token is taken now because it belongs to this use of the pooled
  // copy, and a later use would have another.
  engine::Ref<engine::GameObject> spawned(item);
  const CancellationToken use = item->Lifetime();
  render::SpritePtr icon = co_await GetAssetIcon(std::move(assetType), std::move(assetId));
  // The item may have been recycled while its icon loaded; then it is someone else's now.
  if (icon == nullptr || spawned.Get() == nullptr || use.IsCancelled())
    co_return spawned.Get();
  if (auto* renderer = spawned->GetComponentInChildren<render::SpriteRenderer>(true))
    renderer->sprite = std::move(icon);
  co_return spawned.Get();
}

// ---- targets and claims ----------------------------------------------------------------------

void AssetService::RegisterAssetFlyingTarget(const std::string& assetType,
                                             const std::string& assetId,
                                             IAssetUIHolder& targetTransform) {
  // The state refers to the holder as a scene component and Holder() casts it back, so an
  // interface that is not also a component cannot be tracked and is refused.
  auto* component = dynamic_cast<engine::Component*>(&targetTransform);
  if (component == nullptr) {
    engine::Debug::LogError(fmt::format(
        "[AssetService] Flying target {0} - {1} is not a scene component", assetType, assetId));
    return;
  }
  // Creates the entry on first use; registering the same type and id again overwrites the earlier
  // holder and wrapper and clears IsActive.
  AssetUIHolderState& state = flyingTargets_[assetType][assetId];
  state.AssetUIHolder = component;
  ui::RectTransform* rect = targetTransform.GetTargetTransform();
  state.ObjectWrapper = SceneObjectWrapper(rect != nullptr ? &rect->gameObject() : nullptr);
  state.IsActive = false;
}

AssetUIHolderState* AssetService::FindTarget(const std::string& assetType,
                                             const std::string& assetId) {
  auto type = flyingTargets_.find(assetType);
  if (type == flyingTargets_.end())
    return nullptr;
  auto found = type->second.find(assetId);
  // The empty id is the type's catch-all. With only Currency and "" registered, any currency id
  // flies there; once an id has an entry of its own, that entry is used even if its widget has
  // gone.
  if (found == type->second.end())
    found = type->second.find("");
  return found == type->second.end() ? nullptr : &found->second;
}

// Starts the animation first and then books the payout, so the two overlap, and completes when
// both are over. The source is shared with the callback because the cloud may end before or after
// the payout.
async::Task<> AssetService::ClaimRewardWithAnimation(std::vector<Asset> assets,
                                                     engine::Transform* rewardTransform,
                                                     bool playSound) {
  if (rewardTransform == nullptr)
    rewardTransform = screenManager_->CurrentRootScreen();
  auto landed = std::make_shared<async::CompletionSource<bool>>();
  // The callback runs at once for an empty list or when the last asset has no target, so the wait
  // at the end still completes in those cases.
  SpawnAssetsCloud(
      assets, rewardTransform, nullptr, [landed] { landed->TrySetResult(true); }, playSound);
  co_await transactionManager_->ReceivePayouts(ITransactionManager::Assets(assets));
  co_await *landed;
}

// Starts one cloud per asset, all at the same moment. Only the last asset carries onComplete: with
// three assets it follows the third cloud, whether or not the first two have ended.
void AssetService::SpawnAssetsCloud(const std::vector<Asset>& assets,
                                    engine::Transform* rewardTransform,
                                    std::function<void(const Asset&)> onAssetHittedTarget,
                                    std::function<void()> onComplete, bool playSound) {
  if (assets.empty()) {
    CallIfSet(onComplete);
    return;
  }
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // Copied because the hit callback runs long after the caller's list may be gone.
    const Asset asset = assets[i];
    std::function<void()> hit;
    if (onAssetHittedTarget)
      hit = [onAssetHittedTarget, asset] { onAssetHittedTarget(asset); };
    SpawnAssetCloud(asset.AssetType, asset.AssetId, rewardTransform, asset.Amount, std::move(hit),
                    i + 1 == assets.size() ? onComplete : nullptr, playSound);
  }
}

void AssetService::SpawnAssetCloud(const std::string& assetType, const std::string& assetId,
                                   engine::Transform* rewardTransform, int elementsAmount,
                                   std::function<void()> onAssetHittedTarget,
                                   std::function<void()> onComplete, bool playSound) {
  AssetUIHolderState* state = FindTarget(assetType, assetId);
  IAssetUIHolder* holder = state != nullptr ? state->Holder() : nullptr;
  ui::RectTransform* target = holder != nullptr ? holder->GetTargetTransform() : nullptr;
  // With nowhere to fly, both callbacks still run, hit first, so a caller waiting for the landing
  // is not left hanging.
  if (target == nullptr) {
    engine::Debug::LogWarning("Target transform for asset " + assetType + " - " + assetId +
                              " not found!");
    CallIfSet(onAssetHittedTarget);
    CallIfSet(onComplete);
    return;
  }
  std::shared_ptr<Cloud> cloud = TakeCloud();
  cloud->state = state;
  cloud->wrapper = &state->ObjectWrapper;
  cloud->target = target;
  cloud->hit = std::move(onAssetHittedTarget);
  cloud->complete = std::move(onComplete);
  cloud->collectSound = playSound;

  holder->OnAssetFlyingStart();
  // Another cloud is already flying to this target and has moved it under a reward canvas. It is
  // put back first, so that StartCloud moves it from its own place and not from the borrowed one.
  if (state->IsActive)
    state->ObjectWrapper.SetOriginParent();
  else
    state->IsActive = true;
  if (rewardTransform == nullptr) {
    engine::Debug::LogWarning(fmt::format(
        "[AssetService] No reward transform for the cloud of {0} - {1}", assetType, assetId));
    // Ends through the normal path, so the holder, already told of a start, also hears the
    // completion and the target becomes inactive again. The hit callback is dropped without being
    // called.
    FinishCloud(*cloud);
    return;
  }
  StartCloud(cloud, *rewardTransform, elementsAmount, assetType, assetId);
}

void AssetService::SpawnAssetsCloud(render::SpritePtr sprite, engine::Transform* rewardTransform,
                                    engine::Transform* targetRectTransform, int amount,
                                    std::function<void()> onAssetHittedTarget,
                                    std::function<void()> onComplete) {
  ui::RectTransform* target =
      targetRectTransform != nullptr
          ? targetRectTransform->gameObject().GetComponent<ui::RectTransform>()
          : nullptr;
  if (target == nullptr || rewardTransform == nullptr) {
    engine::Debug::LogWarning(
        "[AssetService] A sprite cloud needs a reward and a target transform");
    CallIfSet(onAssetHittedTarget);
    CallIfSet(onComplete);
    return;
  }
  std::shared_ptr<Cloud> cloud = TakeCloud();
  // The cloud is held by a shared pointer and does not move, so pointing wrapper at its own member
  // stays valid for the flight. The state stays null, which FinishCloud reads as having no holder
  // to tell.
  cloud->ownWrapper = SceneObjectWrapper(&target->gameObject());
  cloud->wrapper = &cloud->ownWrapper;
  cloud->target = target;
  cloud->hit = std::move(onAssetHittedTarget);
  cloud->complete = std::move(onComplete);
  cloud->collectSound = true;
  cloud->sprite = std::move(sprite);
  StartCloud(cloud, *rewardTransform, amount, "", "");
}

int AssetService::ActiveClouds() const {
  return static_cast<int>(std::count_if(clouds_.begin(), clouds_.end(), [](const auto& cloud) {
    // The exact opposite of the test in TakeCloud: a cloud whose end was reported still counts
    // while icons are in the air.
    return !cloud->finished || cloud->pending > 0;
  }));
}

// ---- the cloud -------------------------------------------------------------------------------

std::shared_ptr<AssetService::Cloud> AssetService::TakeCloud() {
  std::shared_ptr<Cloud> cloud;
  for (const std::shared_ptr<Cloud>& spare : clouds_) {
    if (spare->finished && spare->pending == 0) {
      cloud = spare;
      break;
    }
  }
  if (!cloud) {
    cloud = std::make_shared<Cloud>();
    cloud->service = this;
    clouds_.push_back(cloud);
  }
  // Runs while spawned still has the count of the previous flight, since that is how it knows
  // which elements to stop. The reset loop below relies on the same number, so spawned is cleared
  // last.
  cloud->KillTweens();
  ++cloud->generation;
  cloud->state = nullptr;
  cloud->ownWrapper = SceneObjectWrapper();
  cloud->wrapper = nullptr;
  cloud->sprite = nullptr;
  cloud->pitch = 0.9f;
  cloud->arrived = false;
  cloud->finished = false;
  cloud->count = 0;
  cloud->pending = 0;
  for (int i = 0; i < cloud->spawned; ++i) {
    Element& element = cloud->elements[i];
    element.object = nullptr;
    element.lifetime = CancellationToken();
    element.done = false;
  }
  cloud->spawned = 0;
  return cloud;
}

void AssetService::StartCloud(const std::shared_ptr<Cloud>& cloud,
                              engine::Transform& rewardTransform, int elementsAmount,
                              const std::string& assetType, const std::string& assetId) {
  // Above the reward screen: under the canvas that shows the reward.
  ui::Canvas* canvas = rewardTransform.gameObject().GetComponentInParent<ui::Canvas>(true);
  // Done before any element is spawned: elements are children of the target and move with it.
  // Every way out from here ends in FinishCloud at some point, which puts the target back.
  cloud->Wrapper().SetNewParent(canvas != nullptr ? canvas->transform() : rewardTransform);

  if (cloudSetting_ == nullptr) {
    engine::Debug::LogError(
        fmt::format("Error while spawning asset cloud: {0}", "the cloud setting is not loaded"));
    FinishCloud(*cloud);
    return;
  }
  // A registered target plays the sound only if the caller asked for it; a sprite cloud plays it
  // regardless.
  if ((cloud->state == nullptr || cloud->collectSound) && cloudSetting_->AppearAudioClip)
    core::AudioController::PlaySound(cloudSetting_->AppearAudioClip, 1, 1);
  // The amount is a reward quantity, not an icon count, so large rewards are capped. An amount of
  // zero or less shows no icon and completes straight away.
  const int count = std::min(elementsAmount, MaxCloudElements);
  if (count < 1) {
    FinishCloud(*cloud);
    return;
  }
  // Both are set to the full count before the first spawn, so that an element dropped early counts
  // against the whole cloud and does not make it look empty.
  cloud->count = count;
  cloud->pending = count;
  // The icon may arrive before or after the elements are spawned. If it is first, SpawnElement
  // takes it from cloud.sprite; if later, the loader walks over the elements already spawned.
  if (cloud->sprite == nullptr)
    LoadCloudIcon(cloud, assetType, assetId);
  const glm::vec3 start = rewardTransform.position();
  try {
    for (int i = 0; i < count; ++i)
      SpawnElement(*cloud, i, start);
  } catch (const std::exception& error) {
    engine::Debug::LogError(fmt::format("Error while spawning asset cloud: {0}", error.what()));
  }
}

void AssetService::LoadCloudIcon(const std::shared_ptr<Cloud>& cloud, std::string assetType,
                                 std::string assetId) {
  // The lambda captures nothing and takes all it needs as parameters, which are copied into the
  // coroutine's frame. Captures would live in the lambda object, which is gone after this
  // statement while the load is still running.
  [](AssetService* service, std::weak_ptr<bool> alive, std::weak_ptr<Cloud> weakCloud,
     std::uint64_t generation, std::string type, std::string id) -> async::Task<> {
    render::SpritePtr icon;
    try {
      icon = co_await service->GetAssetIcon(std::move(type), std::move(id));
    } catch (const std::exception& error) {
      engine::Debug::LogError(fmt::format("Error while spawning asset cloud: {0}", error.what()));
      co_return;
    }
    std::shared_ptr<Cloud> cloud = weakCloud.lock();
    // A cloud that ended and flies again for another asset keeps the icon of its new asset.
    if (alive.expired() || cloud == nullptr || cloud->generation != generation || icon == nullptr)
      co_return;
    cloud->sprite = icon;
    for (int i = 0; i < cloud->spawned; ++i) {
      AssetService::Element& element = cloud->elements[i];
      engine::GameObject* object = element.object.Get();
      // Landed or recycled copies are skipped: the pool may already have given them to someone
      // else.
      if (element.done || object == nullptr || element.lifetime.IsCancelled())
        continue;
      if (auto* image = object->GetComponentInChildren<ui::Image>(true))
        image->sprite = icon;
    }
  }(this, alive_, cloud, cloud->generation, std::move(assetType), std::move(assetId))
                                                                        .Forget();
}

void AssetService::SpawnElement(Cloud& cloud, int index, glm::vec3 start) {
  ui::RectTransform* target = cloud.target.Get();
  // The copy is made a child of the target, so the flight can end at local position zero and
  // follows the target if it moves.
  engine::GameObject* object =
      objectPoolManager_->Spawn(cloudSetting_->ElementTemplate.get(), &target->transform());
  if (object == nullptr)
    throw std::runtime_error("the cloud element could not be spawned");
  // StartCloud spawns in order and stops at the first failure, so the slot taken here is the one
  // at index.
  Element& element = cloud.elements[cloud.spawned++];
  element.cloud = &cloud;
  element.index = index;
  element.object = object;
  element.lifetime = object->Lifetime();
  element.lifetime.OnCancelled(
      element.gone,
      [](void* context) {
        auto& dropped = *static_cast<Element*>(context);
        if (dropped.done)
          return;
        // Its copy went away mid-flight (the target was destroyed with it): it counts as
        // landed, so the cloud still ends.
        dropped.done = true;
        Cloud& owner = *dropped.cloud;
        --owner.pending;
        // The highest index ends the cloud, and if its copy is lost nothing else would. Losing
        // another index only lowers the pending count.
        if (dropped.index == owner.count - 1 && !owner.finished)
          owner.service->FinishCloud(owner);
        owner.service->ReleaseIfDone(owner);
      },
      &element);

  engine::Transform& transform = object->transform();
  // Set as a world position, since the parent is the target and not the reward. Rotation and scale
  // are reset because the copy is pooled: one that has flown before was left shrunk to 0.3.
  transform.SetPosition(start);
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  auto* image = object->GetComponentInChildren<ui::Image>(true);
  if (image != nullptr) {
    if (cloud.sprite != nullptr)
      image->sprite = cloud.sprite;
    // Starts fully transparent and fades in over 0.2 s. The fade is bound to this use of the copy,
    // so it does not carry on after recycling.
    image->color = render::Color(1, 1, 1, 0);
    core::TweenExtensions::DOFade(*image, 1, {0.2f, 0, true})->SetLifetime(element.lifetime);
  }
  ElementSpread(cloud, index);
}

void AssetService::ElementSpread(Cloud& cloud, int index) {
  Element& element = cloud.elements[index];
  engine::GameObject& object = *element.object;
  auto* rect = object.GetComponent<ui::RectTransform>();
  engine::Random& random = engine::Random::Shared();
  // A random point within CloudRadius of the start. The random duration below keeps the icons from
  // moving as one block and spaces out their landings.
  const glm::vec2 offset = cloudSetting_->CloudRadius * random.InsideUnitCircle();
  const float duration = random.Range(0.6f, 0.8f);
  Cloud* owner = &cloud;
  core::TweenCasePtr spread;
  if (rect != nullptr) {
    spread = core::TweenExtensions::DOAnchoredPosition(*rect, rect->anchoredPosition() + offset,
                                                       {duration, 0, true});
  } else {
    spread = core::TweenExtensions::DOLocalMove(
        object.transform(), object.transform().localPosition() + glm::vec3(offset, 0),
        {duration, 0, true});
  }
  element.chain =
      spread->SetEasing(core::Ease::Type::CubicOut)
          ->SetLifetime(element.lifetime)
          ->OnComplete([owner, index] {
            // The finished spread is replaced by the 0.1 s wait, so chain again holds the step
            // that is running. The callback finds the element by index, with nothing but the cloud
            // pointer and a number captured.
            Element& spreadOut = owner->elements[index];
            spreadOut.chain =
                core::Tween::DelayedCall(
                    0.1f, [owner, index] { owner->service->ElementFly(*owner, index); }, true)
                    ->SetLifetime(spreadOut.lifetime);
          });
}

// Shrinks and moves over the same 0.5 s, with only the move reporting the arrival. From spawn to
// landing an element takes 0.6 to 0.8 s of spread, 0.1 s of wait and 0.5 s of flight, 1.2 to 1.4 s
// in all.
void AssetService::ElementFly(Cloud& cloud, int index) {
  Element& element = cloud.elements[index];
  engine::Transform& transform = element.object->transform();
  Cloud* owner = &cloud;
  core::TweenExtensions::DOScale(transform, 0.3f, {0.5f, 0, true})
      ->SetEasing(core::Ease::Type::ExpoIn)
      ->SetLifetime(element.lifetime);
  element.chain =
      core::TweenExtensions::DOLocalMove(transform, glm::vec3(0), {0.5f, 0, true})
          ->SetEasing(core::Ease::Type::SineIn)
          ->SetLifetime(element.lifetime)
          ->OnComplete([owner, index] { owner->service->ElementArrive(*owner, index); });
}

void AssetService::ElementArrive(Cloud& cloud, int index) {
  Element& element = cloud.elements[index];
  if (element.done)
    return;
  // Marked done and unregistered before the copy is recycled below; otherwise the end of its
  // lifetime would be counted as a second landing and pending would drop twice.
  element.done = true;
  element.gone.Reset();
  element.chain.reset();
  --cloud.pending;
  if (!cloud.arrived && !cloud.finished) {
    cloud.arrived = true;
    CallIfSet(cloud.hit);
    // The holder is asked for again here, as the widget may have been destroyed since the cloud
    // started.
    if (IAssetUIHolder* holder = cloud.state != nullptr ? cloud.state->Holder() : nullptr)
      holder->OnAssetFlyingHittedTarget();
  }
  if (cloud.collectSound && cloudSetting_ != nullptr && cloudSetting_->CollectAudioClip)
    core::AudioController::PlaySound(cloudSetting_->CollectAudioClip, 1, cloud.pitch);
  // Each landing sounds slightly higher: the first plays at 0.90, the second at 0.91 and the tenth
  // at 0.99.
  cloud.pitch += 0.01f;
  if (ui::RectTransform* target = cloud.target.Get()) {
    // Icons often land closer together than a pulse lasts, so the running pulse is stopped before
    // a new one takes over the same scale.
    core::TweenExtensions::KillActive(cloud.pulse);
    cloud.pulse = core::TweenExtensions::DOPushScale(*target, 1.2f, 1.0f, 0.15f, 0.1f,
                                                     core::Ease::Type::Linear,
                                                     core::Ease::Type::Linear, 0, true);
    engine::GameObject* object = element.object.Get();
    if (object != nullptr)
      objectPoolManager_->Recycle(object, &target->transform());
  }
  // The highest index need not land last. Landing at 1.2 s at the earliest, it ends the cloud at
  // 1.45 s, while the slowest of the others is due at 1.4 s.
  if (index == cloud.count - 1 && !cloud.finished) {
    // The cloud ends when the pulse of its last icon has: 0.15 s up and 0.1 s back.
    Cloud* owner = &cloud;
    cloud.finishCall = core::Tween::DelayedCall(
        0.25f, [owner] { owner->service->FinishCloud(*owner); }, true);
  }
  ReleaseIfDone(cloud);
}

void AssetService::FinishCloud(Cloud& cloud) {
  // Both a lost copy and the delayed call can lead here, and the flag lets only the first through.
  if (cloud.finished)
    return;
  cloud.finished = true;
  cloud.finishCall.reset();
  // Moved out and both callbacks cleared before the call, so neither can run again and whatever
  // they captured is let go. Completion is reported before the target returns to its parent and
  // before the holder hears OnAssetFlyingComplete.
  std::function<void()> complete = std::move(cloud.complete);
  cloud.complete = nullptr;
  cloud.hit = nullptr;
  CallIfSet(complete);
  cloud.Wrapper().SetOriginParent();
  if (cloud.state != nullptr) {
    if (IAssetUIHolder* holder = cloud.state->Holder())
      holder->OnAssetFlyingComplete();
    cloud.state->IsActive = false;
  } else if (ui::RectTransform* target = cloud.target.Get()) {
    // A sprite cloud has no holder to restore its look, so the scale that the pulses changed is
    // set back to one here.
    target->transform().SetLocalScale(glm::vec3(1));
  }
  ReleaseIfDone(cloud);
}

// Called after each landing, each lost copy and the end of the cloud, since these can come in
// either order. Only the call that finds both conditions met stops the pulse; from then on
// TakeCloud may hand the cloud out again.
void AssetService::ReleaseIfDone(Cloud& cloud) {
  if (!cloud.finished || cloud.pending > 0)
    return;
  core::TweenExtensions::KillActive(cloud.pulse);
  cloud.pulse.reset();
}

// ---- reward widgets --------------------------------------------------------------------------

std::vector<RewardItemView*> AssetService::SpawnRewards(
    const std::vector<progression::RewardRecord>& records, RewardItemView& itemTemplate,
    engine::Transform& rewardContent, bool isResetBeforeSpawn) {
  if (isResetBeforeSpawn && rewardContent.childCount() > 0) {
    // Collected first and recycled afterwards, because recycling can change the child list that
    // the loop is counting through. Inactive children and those without a RewardItemView are left
    // alone.
    std::vector<RewardItemView*> shown;
    for (int i = 0; i < rewardContent.childCount(); ++i) {
      engine::GameObject& child = rewardContent.GetChild(i)->gameObject();
      if (auto* view = child.GetComponent<RewardItemView>(); view != nullptr && child.activeSelf())
        shown.push_back(view);
    }
    for (RewardItemView* view : shown)
      objectPoolManager_->Recycle(view);
  }
  std::vector<RewardItemView*> views;
  views.reserve(records.size());
  for (const progression::RewardRecord& record : records) {
    RewardItemView* view = objectPoolManager_->Spawn(&itemTemplate, &rewardContent);
    // A failed spawn skips its record, so the result can be shorter than records and its positions
    // need not match.
    if (view == nullptr)
      continue;
    engine::Transform& transform = view->transform();
    glm::vec3 local = transform.localPosition();
    // Keeps x and y and sets the depth to zero, so that a reused view lies flat in its new parent.
    transform.SetLocalPosition(glm::vec3(local.x, local.y, 0));
    transform.SetLocalScale(glm::vec3(1));
    // Injected before BindData, so that the view has its services when it fills itself. This is
    // done on each spawn, for reused views as well as new ones.
    container_->Inject(*view);
    view->BindData(record);
    views.push_back(view);
  }
  return views;
}

}  // namespace zorrel::economy
