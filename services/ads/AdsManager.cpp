/*
 * Starts the ad facade, decides which ad modules run, and carries their answers and events to the
 * game. The static methods share one AdsManagerState: Init stores the settings there and fills the
 * map of active modules, which InitModules, SetGDPR and the module queries then read. Consent,
 * when required and not yet answered, delays the start of the modules until its loading task
 * completes. Callbacks posted through CallEventInMainThread wait in a locked queue that a
 * component attached by Init drains each frame. Before Init there are no settings, so no module
 * counts as enabled or active.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "core/startup/IConnectionCheck.h"
#include "core/startup/IInitialiser.h"
#include "core/startup/ILoadingSequence.h"
#include "core/template/effects/FloatingMessage.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/di/Context.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ads/AdsDummyController.h"
#include "services/ads/AdsManagerInitModule.h"
#include "services/ads/AdsManagerState.h"
#include "services/ads/DummyHandler.h"
#include "services/ads/GDPRLoadingTask.h"
#include "services/ads/MediationAdsHandler.h"

namespace zorrel::services {

namespace ads_detail {

// This list owns the handlers, while the active map holds raw pointers into it, so a handler must
// stay here as long as it is active.
AdsManagerState::AdsManagerState() {
  advertisingModules.push_back(std::make_unique<DummyHandler>());
  advertisingModules.push_back(std::make_unique<MediationAdsHandler>());
  mainThreadEvents.reserve(64);
}

// Looked up on each call instead of cached, so the facade follows a change of the current Host.
AdsManagerState& State() {
  return engine::Host::Current().Get<AdsManagerState>();
}

const char* Bool(bool value) {
  return value ? "True" : "False";
}

// Without a connection service the request runs at once and `retry` is dropped, so `request` must
// not be empty.
void WithConnection(AdsManager::SimpleCallback request, AdsManager::SimpleCallback retry) {
  core::IConnectionCheck* check = ProjectService<core::IConnectionCheck>();
  if (check == nullptr) {
    request();
    return;
  }
  check->CheckInternetConnection(std::move(request), std::move(retry), true);
}

// An empty list passes and empty functions are skipped. The first false ends the walk, so later
// conditions are not called and must not be relied on for side effects.
bool AllAnswerTrue(const std::vector<AdsManager::IsAdsReadyCallback>& conditions) {
  for (const auto& condition : conditions) {
    if (condition && !condition())
      return false;
  }
  return true;
}

namespace {

// The parameters are taken by value so that they live in the coroutine frame across the wait;
// references to the caller's arguments would dangle once StartWait returned.
async::Task<> After(double seconds, async::DelayType clock, AdsManager::SimpleCallback work,
                    CancellationToken token) {
  co_await async::Delay(static_cast<float>(seconds), clock, token);
  work();
}

}  // namespace

// The caller gets no handle to stop a single wait, so `work` has to check for itself whether it is
// still wanted, as LoseRewardedShowLater does.
void StartWait(double seconds, async::DelayType clock, AdsManager::SimpleCallback work) {
  After(seconds, clock, std::move(work), State().waits.Token()).Forget();
}

// `why` is kept as a bare pointer until the wait ends, so pass a string literal or other text that
// lives as long.
void LoseRewardedShowLater(double seconds, std::uint64_t show, bool untilDisplayed,
                           const char* why) {
  StartWait(seconds, async::DelayType::Realtime, [show, untilDisplayed, why] {
    AdsManagerState& state = State();
    // The show number tells a stale timer from a current one: a timer set for show 3 that fires
    // while show 4 is pending leaves show 4 alone.
    if (!state.waitingForRewardVideoCallback || state.rewardedShow != show)
      return;
    // With `untilDisplayed` the timer limits only the time until the ad appears; an ad already on
    // screen may run longer than the wait.
    if (untilDisplayed && state.rewardedDisplayed)
      return;
    engine::Debug::LogWarning(fmt::format("[AdsManager]: Rewarded video lost: {0}", why));
    AdsManager::ExecuteRewardVideoCallback(false);
  });
}

}  // namespace ads_detail

using ads_detail::AdsManagerState;
using ads_detail::State;
using ads_detail::ProjectService;

namespace {

// The per-frame drain of the facade's queue, on the start-up object that lives for the run.
class AdEventExecutor final : public engine::Component {
 protected:
  void Update() override { AdsManager::DrainMainThreadEvents(); }
};

}  // namespace

void AdsManager::Log(const std::string& message) {
  const AdsData* settings = Settings();
  if (settings != nullptr && settings->systemLogs)
    engine::Debug::Log(message);
}

void AdsManager::Init(const AdsManagerInitModule& adsManagerInitModule,
                      core::IInitialiser& initialiser, bool loadOnStart) {
  AdsManagerState& state = State();
  if (state.isModuleInitialized) {
    engine::Debug::LogWarning("[AdsManager]: Module already exists!");
    return;
  }
  state.isFirstAdLoaded = false;
  // Set ahead of the settings check, so a start without settings also counts as the one Init, and
  // a later call stops at the warning above.
  state.isModuleInitialized = true;
  state.initAttemps = 0;
  state.loadOnStart = loadOnStart;
  state.settings = adsManagerInitModule.settings;
  state.dummyCanvas = adsManagerInitModule.dummyCanvas;
  state.gdprPanel = adsManagerInitModule.gdprPanel;
  if (state.settings == nullptr) {
    engine::Debug::LogError("[AdsManager]: Settings don't exist!");
    return;
  }
  // The drain is attached before any module starts, so callbacks the modules post have something
  // to run them.
  initialiser.InitialiserObject().AddComponent<AdEventExecutor>();

  // IsModuleEnabled reads the settings stored above. A module serving several formats gets one
  // entry: banner Dummy with interstitial and rewarded both Mediation makes two entries, not
  // three.
  for (const auto& module : state.advertisingModules) {
    if (IsModuleEnabled(module->ModuleType()))
      state.advertisingActiveModules[module->ModuleType()] = module.get();
  }
  const AdsData& settings = *state.settings;
  if (settings.systemLogs) {
    const std::pair<const char*, AdvertisingModules> formats[] = {
        {"Banner", settings.bannerType},
        {"Interstitial", settings.interstitialType},
        {"Rewarded Video", settings.rewardedVideoType}};
    // Runs after the map is filled, to report a format whose chosen source has no handler in the
    // list.
    for (const auto& [format, type] : formats) {
      if (type != AdvertisingModules::Disable && !IsModuleActive(type)) {
        engine::Debug::LogWarning(fmt::format(
            "[AdsManager]: {0} type ({1}) is selected, but isn't active!", format, ToString(type)));
      }
    }
  }
  // Comes before InitModules on both paths below, so the dummy handler can have its controller by
  // the time it is initialised.
  if (IsModuleEnabled(AdvertisingModules::Dummy))
    InitDummy(initialiser);

  // Any stored answer skips the prompt, a refusal included, since only the key's presence is
  // tested.
  if (settings.isGDPREnabled && !IsGDPRStateExist()) {
    auto task = std::make_shared<GDPRLoadingTask>(state.gdprPanel, settings.privacyLink,
                                                  settings.termsOfUseLink);
    // Subscribed before the task is handed to the loading sequence, so its completion can't be
    // missed.
    state.subscriptions.push_back(task->OnTaskCompleted().Subscribe([] {
      // Without an answer (the panel could not be shown) the modules stay off.
      if (!IsGDPRStateExist())
        return;
      // A module that SetGDPR has already initialised is passed over by InitModule, so this start
      // doesn't repeat it.
      InitModules();
      if (State().loadOnStart)
        TryToLoadFirstAds();
    }));
    if (ProjectService<core::ILoadingSequence>() == nullptr) {
      engine::Debug::LogError(
          "[AdsManager]: No loading sequence for the consent step; ads stay off");
    }
    AddLoadingTask(std::move(task));
    return;
  }
  InitModules();
  if (loadOnStart)
    TryToLoadFirstAds();
}

// Each failure here logs and returns to Init, which carries on with the other modules; the dummy
// handler is then left without a controller.
void AdsManager::InitDummy(core::IInitialiser& initialiser) {
  AdsManagerState& state = State();
  if (state.dummyCanvas.empty()) {
    engine::Debug::LogError("[AdsManager]: Dummy controller can't be null!");
    return;
  }
  engine::GameObject* copy = nullptr;
  try {
    copy = &engine::SceneDocuments::Current().InstantiateTemplate(
        state.dummyCanvas, &initialiser.InitialiserObject().transform());
  } catch (const engine::SceneDocumentError& e) {
    engine::Debug::LogError(fmt::format("[AdsManager]: Dummy canvas '{0}' can't be made: {1}",
                                        state.dummyCanvas, e.what()));
    return;
  }
  engine::Transform& transform = copy->transform();
  // Clears whatever placement the template carried, so the copy sits exactly on its parent; the
  // quaternion's first argument is w, which makes this the identity rotation.
  transform.SetLocalPosition(glm::vec3(0));
  transform.SetLocalScale(glm::vec3(1));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  auto* controller = copy->GetComponent<AdsDummyController>();
  if (controller == nullptr) {
    engine::Debug::LogError("[AdsManager]: Dummy controller can't be null!");
    return;
  }
  // The controller is set up before the handler receives it, so the handler never shows a screen
  // whose buttons aren't wired.
  controller->Init(*state.settings);
  if (auto* dummy = dynamic_cast<DummyHandler*>(GetModule(AdvertisingModules::Dummy)))
    dummy->SetController(controller);
}

const AdsData* AdsManager::Settings() {
  return State().settings.get();
}

bool AdsManager::IsModuleInitialized() {
  return State().isModuleInitialized;
}

// Searches all owned handlers, active or not; a result here doesn't mean that the settings use the
// module.
AdvertisingHandler* AdsManager::GetModule(AdvertisingModules module) {
  for (const auto& handler : State().advertisingModules) {
    if (handler->ModuleType() == module)
      return handler.get();
  }
  return nullptr;
}

bool AdsManager::IsModuleEnabled(AdvertisingModules module) {
  const AdsData* settings = Settings();
  // Disable is ruled out explicitly, because a format set to Disable would otherwise match it and
  // make it look like an enabled module.
  if (module == AdvertisingModules::Disable || settings == nullptr)
    return false;
  return module == settings->bannerType || module == settings->interstitialType ||
         module == settings->rewardedVideoType;
}

bool AdsManager::IsModuleActive(AdvertisingModules module) {
  return State().advertisingActiveModules.contains(module);
}

bool AdsManager::IsModuleInititalized(AdvertisingModules module) {
  auto& active = State().advertisingActiveModules;
  auto it = active.find(module);
  return it != active.end() && it->second->IsInitialized();
}

void AdsManager::InitModules() {
  // The keys are copied first so that no map iterator is held while a module's own start-up code
  // runs.
  std::vector<AdvertisingModules> keys;
  for (const auto& [type, module] : State().advertisingActiveModules)
    keys.push_back(type);
  for (AdvertisingModules type : keys)
    InitModule(type);
}

void AdsManager::InitModule(AdvertisingModules module) {
  AdsManagerState& state = State();
  const std::string name = ToString(module);
  auto it = state.advertisingActiveModules.find(module);
  if (it == state.advertisingActiveModules.end()) {
    if (state.settings != nullptr && state.settings->systemLogs)
      engine::Debug::LogWarning("[AdsManager]: Module " + name + " is disabled!");
    return;
  }
  // This early return lets the consent step and InitModules both ask for the same module without
  // initialising it twice.
  if (it->second->IsInitialized()) {
    Log("[AdsManager]: Module " + name + " is already initialized!");
    return;
  }
  Log("[AdsManager]: Module " + name + " trying to initialize!");
  it->second->Init(state.settings);
}

// Consent

void AdsManager::SetGDPR(bool state) {
  if (storage::PreferenceStore* store = ProjectService<storage::PreferenceStore>()) {
    // The answer is stored before any module is touched, so a module started below can already
    // read it through GetGDPRState.
    store->SetInt(GDPR_PREF_NAME, state ? 1 : 0);
    store->Flush();
  } else {
    engine::Debug::LogError("[AdsManager]: No preference store: the consent answer is not kept");
  }
  // Works on a copy of the entries, since the calls below run module code while the loop is under
  // way.
  std::vector<std::pair<AdvertisingModules, AdvertisingHandler*>> active(
      State().advertisingActiveModules.begin(), State().advertisingActiveModules.end());
  for (const auto& [type, module] : active) {
    if (module->IsInitialized())
      module->SetGDPR(state);
    else
      InitModule(type);
  }
}

// A refusal, a missing answer and a missing store all read as false; IsGDPRStateExist tells a
// refusal from the other two.
bool AdsManager::GetGDPRState() {
  storage::PreferenceStore* store = ProjectService<storage::PreferenceStore>();
  return store != nullptr && store->GetInt(GDPR_PREF_NAME, 0) == 1;
}

bool AdsManager::IsGDPRStateExist() {
  storage::PreferenceStore* store = ProjectService<storage::PreferenceStore>();
  return store != nullptr && store->HasKey(GDPR_PREF_NAME);
}

// The main-thread queue

void AdsManager::CallEventInMainThread(SimpleCallback callback) {
  if (!callback)
    return;
  AdsManagerState& state = State();
  // The list and its count change together under this lock, because posts may come from other
  // threads while the drain reads both.
  std::lock_guard lock(state.mainThreadMutex);
  state.mainThreadEvents.push_back(std::move(callback));
  ++state.mainThreadEventsCount;
}

void AdsManager::DrainMainThreadEvents() {
  AdsManagerState& state = State();
  std::size_t ran = 0;
  for (;;) {
    SimpleCallback callback;
    {
      // The lock covers only taking the next callback. Holding it during the call would deadlock a
      // callback that posts another, as the mutex is not recursive.
      std::lock_guard lock(state.mainThreadMutex);
      // The count is read afresh each round: with two callbacks queued, a third posted by the
      // first raises it to 3 and still runs in this drain.
      if (ran >= state.mainThreadEventsCount)
        break;
      // Taken by index, because a post between rounds may reallocate the list and invalidate an
      // iterator.
      callback = std::move(state.mainThreadEvents[ran]);
    }
    ++ran;
    callback();
  }
  if (ran == 0)
    return;
  std::lock_guard lock(state.mainThreadMutex);
  // Removes only what ran. If three ran and another thread posted a fourth after the last check,
  // that one moves to the front and the count becomes 1.
  state.mainThreadEvents.erase(state.mainThreadEvents.begin(),
                               state.mainThreadEvents.begin() + static_cast<std::ptrdiff_t>(ran));
  state.mainThreadEventsCount -= ran;
}

// Events

EventSink<AdvertisingModules> AdsManager::OnAdsModuleInitializedEvent() {
  return State().onModuleInitialized.Sink();
}

EventSink<> AdsManager::On(AdEvent event) {
  // The enumerator's value is the index, so AdEvent must stay gapless from 0: BannerAdLoaded is
  // slot 0 and RewardedAdReceivedReward slot 13.
  return State().events[static_cast<std::size_t>(event)].Sink();
}

// Invokes the event directly instead of queuing it, so code on another thread has to come through
// CallEventInMainThread first.
void AdsManager::Raise(AdEvent event) {
  Event<>& raised = State().events[static_cast<std::size_t>(event)];
  if (raised.HasSubscribers())
    raised.Invoke();
}

void AdsManager::RaiseModuleInitialized(AdvertisingModules module) {
  Event<AdvertisingModules>& raised = State().onModuleInitialized;
  if (raised.HasSubscribers())
    raised.Invoke(module);
}

// Hands out the live list, so what a caller adds or removes changes the facade's own conditions.
std::vector<AdsManager::IsAdsReadyCallback>& AdsManager::ExtraInterstitialReadyConditions() {
  return State().extraInterstitialReadyConditions;
}

std::vector<AdsManager::IsAdsReadyCallback>& AdsManager::ExtraBannerReadyConditions() {
  return State().extraBannerReadyConditions;
}

void AdsManager::ShowErrorMessage(const std::string& message) {
  core::FloatingMessage::ShowMessage(message, 1);
}

void AdsManager::AddLoadingTask(std::shared_ptr<core::LoadingTask> task) {
  // Without a loading sequence the task is dropped silently, which is why Init logs that case
  // itself.
  if (auto* loading = ProjectService<core::ILoadingSequence>())
    loading->AddTask(std::move(task));
}

}  // namespace zorrel::services
