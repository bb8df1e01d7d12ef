// The ad facade's requests and shows: loads with their retries, the rewarded and interstitial
// shows and their single answers, the banner and the first-ads loader.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/template/effects/FloatingMessage.h"
#include "platform/async/Task.h"
#include "platform/engine/Debug.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsManagerState.h"

namespace zorrel::services {

using ads_detail::AdsManagerState;
using ads_detail::State;
using ads_detail::Bool;
using ads_detail::WithConnection;
using ads_detail::AllAnswerTrue;
using ads_detail::StartWait;
using ads_detail::LoseRewardedShowLater;

// Requests

void AdsManager::RequestInterstitial() {
  const AdsData* settings = Settings();
  if (settings == nullptr)
    return;
  // The module is read now and captured by value, because the request may run after this call has
  // returned. The retry goes through the version without arguments, so the try-again button checks
  // the connection once more and reads the settings afresh.
  const AdvertisingModules module = settings->interstitialType;
  WithConnection([module] { RequestInterstitial(module); }, [] { RequestInterstitial(); });
}

// Skips a module that is not active and one that already holds an ad, so repeated requests do not
// replace a loaded interstitial.
void AdsManager::RequestInterstitial(AdvertisingModules module) {
  if (AdvertisingHandler* handler = IsModuleActive(module) ? GetModule(module) : nullptr) {
    if (!handler->IsInterstitialLoaded())
      handler->RequestInterstitial();
  }
}

void AdsManager::RequestRewardBasedVideo() {
  const AdsData* settings = Settings();
  if (settings == nullptr)
    return;
  // Same path as the interstitial: this module is asked once the connection is confirmed, and a
  // retry starts again from the settings.
  const AdvertisingModules module = settings->rewardedVideoType;
  WithConnection([module] { RequestRewardBasedVideo(module); }, [] { RequestRewardBasedVideo(); });
}

void AdsManager::RequestRewardBasedVideo(AdvertisingModules module) {
  if (AdvertisingHandler* handler = IsModuleActive(module) ? GetModule(module) : nullptr) {
    if (!handler->IsRewardedVideoLoaded())
      handler->RequestRewardedVideo();
  }
}

// Doubles the wait with each attempt: attempt 1 gives 2 seconds, attempt 3 gives 8, up to the
// exponent cap. The clamp also keeps the shift valid, so a negative attempt gives 1 second.
double AdsManager::RetryDelay(int attempt) {
  return static_cast<double>(1 << std::clamp(attempt, 0, MAX_RETRY_EXPONENT));
}

// When the wait ends, the full request runs, so the connection, the active module and a meanwhile
// loaded ad are checked at that time and not now.
void AdsManager::RequestInterstitialAfter(double seconds) {
  // Unscaled: a paused game still reloads. The facade's own wait, so no tween purge stops it.
  StartWait(seconds, async::DelayType::UnscaledDeltaTime, [] { RequestInterstitial(); });
}

void AdsManager::RequestRewardBasedVideoAfter(double seconds) {
  StartWait(seconds, async::DelayType::UnscaledDeltaTime, [] { RequestRewardBasedVideo(); });
}

// Rewarded videos

bool AdsManager::IsRewardBasedVideoLoaded() {
  // The active check has to come before GetModule, whose result is used here without a null test.
  const AdsData* settings = Settings();
  if (settings == nullptr || !IsModuleActive(settings->rewardedVideoType))
    return false;
  return GetModule(settings->rewardedVideoType)->IsRewardedVideoLoaded();
}

// Registers the show as pending, then hands it to the module. The caller is answered through
// ExecuteRewardVideoCallback, whether the module refuses, the ad fails, the reward comes or a
// timer gives up.
void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& placement,
                                      bool showErrorMessage, CancellationToken callerLifetime) {
  AdsManagerState& state = State();
  if (state.waitingForRewardVideoCallback) {
    // One show at a time: the earlier caller keeps its answer, this one is refused.
    if (callback)
      CallEventInMainThread([callback = std::move(callback)] { callback(false); });
    if (showErrorMessage)
      ShowErrorMessage("Rewarded video isn't loaded!");
    return;
  }
  const AdvertisingModules module =
      state.settings ? state.settings->rewardedVideoType : AdvertisingModules::Disable;
  // The show is recorded before the checks below, because ExecuteRewardVideoCallback ignores an
  // answer when no show is waiting; the early refusals would otherwise never reach the caller.
  state.rewardedVideoCallback = std::move(callback);
  state.rewardedCaller = std::move(callerLifetime);
  state.waitingForRewardVideoCallback = true;
  state.rewardedOnScreen = false;
  state.rewardedDisplayed = false;
  // Numbers the show so that a timer started for it can tell it from a later one: a timer holding
  // 4 must leave show 5 alone.
  const std::uint64_t show = ++state.rewardedShow;

  if (!IsModuleActive(module)) {
    ExecuteRewardVideoCallback(false);
    if (showErrorMessage)
      ShowErrorMessage(fmt::format("Module {0} isn't active!", ToString(module)));
    return;
  }
  AdvertisingHandler* handler = GetModule(module);
  if (!handler->IsRewardedVideoLoaded()) {
    ExecuteRewardVideoCallback(false);
    if (showErrorMessage)
      ShowErrorMessage("Rewarded video isn't loaded!");
    return;
  }
  // The module gets a copy of the callback; the state keeps its own, which is the one the facade
  // answers.
  handler->ShowRewardedVideo(state.rewardedVideoCallback, placement);
  // The module may have answered or displayed the ad inside the call above, as the test module
  // does. The timer is needed just for a show still waiting with nothing on screen, which would
  // otherwise block later shows.
  if (state.waitingForRewardVideoCallback && state.rewardedShow == show &&
      !state.rewardedDisplayed) {
    LoseRewardedShowLater(SHOW_ANSWER_SECONDS, show, true, "the ad was neither shown nor failed");
  }
}

// Gives the pending show its one answer. The first result wins: a reward of true clears the
// waiting flag, so the false from a later timer returns here quietly. A reward that comes too late
// is logged and not paid.
void AdsManager::ExecuteRewardVideoCallback(bool result) {
  AdsManagerState& state = State();
  if (!state.waitingForRewardVideoCallback) {
    if (result)
      engine::Debug::LogWarning(
          "[AdsManager]: A reward arrived for a show already answered; nobody is paid");
    return;
  }
  state.waitingForRewardVideoCallback = false;
  state.rewardedOnScreen = false;
  // Both are moved out of the state before the answer is queued, so the next show can store its
  // own callback and token without touching this one.
  RewardedVideoCallback callback = std::exchange(state.rewardedVideoCallback, nullptr);
  CancellationToken caller = std::exchange(state.rewardedCaller, CancellationToken{});
  if (callback) {
    // Cancellation is tested when the queued call runs, not when it is queued, since the caller
    // may go away in between.
    CallEventInMainThread([callback = std::move(callback), caller = std::move(caller), result] {
      if (!caller.IsCancelled())
        callback(result);
    });
  }
  Log(std::string("[AdsManager]: Reward received: ") + Bool(result));
}

// Sets two flags with different lives: rewardedOnScreen drops when the ad closes, while
// rewardedDisplayed stays set until the next show begins, so a failed reload after the close is
// not taken for this show's answer.
void AdsManager::OnRewardedVideoDisplayed() {
  AdsManagerState& state = State();
  if (state.waitingForRewardVideoCallback) {
    state.rewardedOnScreen = true;
    state.rewardedDisplayed = true;
  }
}

// Closing the ad does not settle the show. It starts a timer for the current show number; a reward
// that arrives before it ends pays the caller, and the timer then finds the show answered.
void AdsManager::OnRewardedVideoHidden() {
  AdsManagerState& state = State();
  if (!state.waitingForRewardVideoCallback)
    return;
  state.rewardedOnScreen = false;
  // The reward may follow the close by a moment; a dismissed ad takes the penalty after that.
  LoseRewardedShowLater(REWARD_AFTER_HIDDEN_SECONDS, state.rewardedShow, false,
                        "the ad was closed without its reward");
}

void AdsManager::OnRewardedVideoLoadFailed() {
  // A reload failing once the show's ad was on screen is not that ad's answer: its close or
  // its reward is.
  if (!State().rewardedDisplayed)
    ExecuteRewardVideoCallback(false);
}

// Interstitials

bool AdsManager::IsInterstitialLoaded() {
  // Without settings or an active module the answer is false, so callers need no check of their
  // own.
  const AdsData* settings = Settings();
  if (settings == nullptr || !IsModuleActive(settings->interstitialType))
    return false;
  return GetModule(settings->interstitialType)->IsInterstitialLoaded();
}

// Stores the caller's callback, then asks the module to show. An inactive module, a refusing extra
// condition or a missing ad answers false through the queue.
void AdsManager::ShowInterstitial(InterstitialCallback callback, const std::string& placement) {
  AdsManagerState& state = State();
  // An empty callback becomes one that does nothing, so the pending slot holds something callable.
  state.interstitalCallback = callback ? std::move(callback) : [](bool) {};
  const AdvertisingModules module =
      state.settings ? state.settings->interstitialType : AdvertisingModules::Disable;
  // The extra conditions are asked only for an active module, and GetModule is called only when
  // they agree; a null handler below therefore means not ready.
  bool ready = IsModuleActive(module);
  if (ready && !state.extraInterstitialReadyConditions.empty()) {
    ready = AllAnswerTrue(state.extraInterstitialReadyConditions);
    Log(std::string("[AdsManager]: Extra condition interstitial state: ") + Bool(ready));
  }
  AdvertisingHandler* handler = ready ? GetModule(module) : nullptr;
  if (handler == nullptr || !handler->IsInterstitialLoaded()) {
    ExecuteInterstitialCallback(false);
    return;
  }
  // The module gets a forwarder, not the caller's callback. Answering through it also empties the
  // pending slot, so a later event cannot answer the same show twice.
  handler->ShowInterstitial([](bool result) { AnswerInterstitialNow(result); }, placement);
}

// Queues the answer for the main thread. Emptying the slot first makes a second call for the same
// show do nothing.
void AdsManager::ExecuteInterstitialCallback(bool result) {
  InterstitialCallback callback = std::exchange(State().interstitalCallback, nullptr);
  if (callback)
    CallEventInMainThread([callback = std::move(callback), result] { callback(result); });
}

// Answers within the current call instead of queueing. The slot is emptied before the callback
// runs, so a callback that starts another interstitial keeps the one it has just stored.
void AdsManager::AnswerInterstitialNow(bool result) {
  InterstitialCallback callback = std::exchange(State().interstitalCallback, nullptr);
  if (callback)
    callback(result);
}

// Banner

void AdsManager::ShowBanner() {
  const AdsData* settings = Settings();
  if (settings == nullptr || !IsModuleActive(settings->bannerType))
    return;
  AdsManagerState& state = State();
  // The game's own conditions can hold the banner back; with none registered it goes straight to
  // the module.
  if (!state.extraBannerReadyConditions.empty()) {
    const bool ready = AllAnswerTrue(state.extraBannerReadyConditions);
    Log(std::string("[AdsManager]: Extra condition banner state: ") + Bool(ready));
    if (!ready)
      return;
  }
  GetModule(settings->bannerType)->ShowBanner();
}

// Hiding does not consult the extra conditions, so a banner can be taken away even while they
// would forbid showing it.
void AdsManager::HideBanner() {
  const AdsData* settings = Settings();
  if (settings != nullptr && IsModuleActive(settings->bannerType))
    GetModule(settings->bannerType)->HideBanner();
}

void AdsManager::DestroyBanner() {
  const AdsData* settings = Settings();
  if (settings != nullptr && IsModuleActive(settings->bannerType))
    GetModule(settings->bannerType)->DestroyBanner();
}

// The first ads

namespace {

// Tries to start the first ads until LoadFirstAds succeeds, waiting longer after each refusal. The
// tries come 1, 2, 4 and 7 seconds after the start, as the waits grow 1, 1, 2, 3 up to the cap.
// The token belongs to the facade's state, so the loop ends with the run.
async::Task<> FirstAdsLoader(CancellationToken token) {
  co_await async::Delay(1.0f, async::DelayType::UnscaledDeltaTime, token);
  for (;;) {
    AdsManagerState& state = State();
    if (state.isFirstAdLoaded || AdsManager::LoadFirstAds())
      break;
    // Capped, so that a late consent is picked up within half a minute.
    const int wait = std::min(state.initAttemps + 1, AdsManager::INIT_ATTEMPTS_AMOUNT);
    ++state.initAttemps;
    co_await async::Delay(static_cast<float>(wait), async::DelayType::UnscaledDeltaTime, token);
  }
  const AdsData* settings = AdsManager::Settings();
  if (settings != nullptr && settings->systemLogs)
    engine::Debug::Log("[AdsManager]: First ads have loaded!");
}

}  // namespace

// The flag is set before the loader starts and is not cleared here, so repeated calls leave a
// single loop running.
void AdsManager::TryToLoadFirstAds() {
  AdsManagerState& state = State();
  if (state.loaderStarted)
    return;
  state.loaderStarted = true;
  FirstAdsLoader(state.waits.Token()).Forget();
}

bool AdsManager::IsFirstAdLoaded() {
  return State().isFirstAdLoaded;
}

// Asks for the first ads once everything is ready, or returns false having requested nothing, so
// the loader can simply call it again.
bool AdsManager::LoadFirstAds() {
  AdsManagerState& state = State();
  if (state.isFirstAdLoaded)
    return true;
  const AdsData* settings = state.settings.get();
  if (settings == nullptr)
    return false;
  // With consent required, no ad is requested before the player's answer is stored.
  if (settings->isGDPREnabled && !IsGDPRStateExist())
    return false;
  // A disabled format does not hold up the others: with the banner disabled, only the interstitial
  // and rewarded modules have to be initialised.
  for (AdvertisingModules type :
       {settings->bannerType, settings->interstitialType, settings->rewardedVideoType}) {
    if (type != AdvertisingModules::Disable && !IsModuleInititalized(type))
      return false;
  }
  if (settings->rewardedVideoType != AdvertisingModules::Disable)
    RequestRewardBasedVideo();
  if (settings->interstitialType != AdvertisingModules::Disable)
    RequestInterstitial();
  if (settings->bannerType != AdvertisingModules::Disable)
    ShowBanner();
  // This records that the ads were asked for, not that they have arrived; loads that fail later
  // are left to the module's own retries.
  state.isFirstAdLoaded = true;
  return true;
}

}  // namespace zorrel::services
