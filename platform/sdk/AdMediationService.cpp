/*
 * Simulates an ad service: calls are written to a log, and their answers are closures scheduled at
 * times, and with outcomes, taken from the behaviour settings. After queues such a closure, an
 * update hook runs those that are due, and they report through Fire and Deliver, which invoke the
 * event directly or on a worker thread. With the worker in use, Tick waits for it, so the events
 * of a tick are handled before the frame goes on. An interstitial or rewarded ad has to be loaded
 * after initialization, and showing it uses it up.
 */
#include "platform/sdk/AdMediationService.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {

namespace {

// Looked up again at each use, so a changed setting counts from the next call; work already
// scheduled keeps the values it captured.
const AdMediationBehaviour& Behaviour(engine::Host& host) {
  return host.Get<SdkSettings>().ads;
}

// What the log shows of a secret: that it was given, and its length.
std::string Masked(const std::string& secret) {
  return secret.empty() ? std::string("(none)")
                        : fmt::format("({0} characters, hidden)", secret.size());
}

const char* PositionName(BannerPosition position) {
  return position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
  }
  return "?";
}

AdMediationService::AdMediationService() : StandIn("AdMediation") {}

// The flag is set under the lock so that the worker cannot miss it between its check and its wait.
// The worker still sends what is queued before it returns, and the join comes before the members
// those closures use are destroyed.
AdMediationService::~AdMediationService() {
  {
    std::lock_guard lock(workMutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  if (worker_.joinable())
    worker_.join();
}

// Due times are absolute readings of this clock, so they compare correctly only while the clock
// setting stays the same.
double AdMediationService::Now() {
  engine::Host& run = host();
  return Behaviour(run).clock == AnswerClock::GameTime ? run.time().time
                                                       : run.clock().RealtimeSinceStartup();
}

// Never runs the work inside the call: even a delay of 0, or a negative one, which counts as 0,
// waits for a tick. The hook is added on first use.
void AdMediationService::After(double seconds, std::function<void()> work) {
  if (!tick_)
    tick_ = host().AddHook(engine::FramePhase::Update, [this] { Tick(); });
  scheduled_.push_back({Now() + std::max(0.0, seconds), nextOrder_++, std::move(work)});
}

void AdMediationService::Tick() {
  if (scheduled_.empty())
    return;
  // A little slack: frame times add up in floats.
  const double now = Now() + 1e-6;
  if (std::none_of(scheduled_.begin(), scheduled_.end(),
                   [now](const Scheduled& s) { return s.at <= now; }))
    return;
  // Due items are moved out before any of them runs, because the work may call After and so change
  // scheduled_ under the iterators. What it adds waits for a later tick.
  std::vector<Scheduled> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // Equal times run in the order they were scheduled: with a showDuration of 0, an ad's display
  // still comes before its close.
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  for (auto& item : due)
    item.work();
  // The main thread stands here until the worker is done, so an event handler must not wait for
  // the main thread.
  AwaitDeliveries();
}

// Returns at once when events are fired directly, since the count then stays 0. It must not be
// called from a handler on the worker: the count includes the event being handled, so the wait
// would not end.
void AdMediationService::AwaitDeliveries() {
  std::unique_lock lock(workMutex_);
  workDone_.wait(lock, [this] { return undelivered_ == 0; });
}

void AdMediationService::Deliver(std::function<void()> fire) {
  if (!Behaviour(host()).eventsOnOwnThread) {
    fire();
    return;
  }
  {
    std::lock_guard lock(workMutex_);
    if (!worker_.joinable())
      worker_ = std::thread([this] { WorkerLoop(); });
    // Queued and counted under one lock, so a waiter cannot see the work without its count.
    work_.push_back(std::move(fire));
    ++undelivered_;
  }
  workReady_.notify_one();
}

void AdMediationService::WorkerLoop() {
  for (;;) {
    std::function<void()> fire;
    {
      std::unique_lock lock(workMutex_);
      workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
      if (work_.empty())
        return;  // stopping, and nothing is left to send
      fire = std::move(work_.front());
      work_.pop_front();
    }
    {
      // workMutex_ is free while handlers run, so a handler may cause further deliveries without
      // locking itself out.
      std::lock_guard fireLock(fireMutex_);
      fire();
    }
    {
      // Lowered only after the handler has returned, so a count of 0 means handled, not merely
      // taken from the queue.
      std::lock_guard lock(workMutex_);
      --undelivered_;
    }
    workDone_.notify_all();
  }
}

// The id and info are copied because the worker may run this after the caller has returned; the
// event is held by reference and has to outlive the queue.
void AdMediationService::Fire(AdEvent& event, const std::string& id, const AdInfo& info) {
  Deliver([&event, id, info] { event.Invoke(id, info); });
}

void AdMediationService::Fire(ErrorEvent& event, const std::string& id, const ErrorInfo& error) {
  Deliver([&event, id, error] { event.Invoke(id, error); });
}

AdInfo AdMediationService::Info(AdFormat format, const std::string& adUnitId,
                                const std::string& placement) const {
  return {adUnitId, ToString(format), "StandInNetwork", placement,
          format == AdFormat::Banner ? 0.001 : 0.01};
}

void AdMediationService::SetSdkKey(std::string key) {
  host();
  sdkKey_ = std::move(key);
  log_.Write("SetSdkKey", {{"sdkKey", Masked(sdkKey_)}});
}

void AdMediationService::SetUserId(std::string userId) {
  host();
  userId_ = std::move(userId);
  log_.Write("SetUserId", {{"userId", Masked(userId_)}});
}

void AdMediationService::SetCreativeDebuggerEnabled(bool enabled) {
  host();
  creativeDebugger_ = enabled;
  log_.Write("SetCreativeDebuggerEnabled", {{"enabled", enabled}});
}

void AdMediationService::InitializeSdk() {
  engine::Host& run = host();
  const AdMediationBehaviour& behaviour = Behaviour(run);
  log_.Write("InitializeSdk", {{"sdkKey", Masked(sdkKey_)},
                               {"initialized", initialized_},
                               {"answers", behaviour.initialises},
                               {"afterSeconds", behaviour.initialiseAfter}});
  if (initialized_ || initializing_)
    return;
  // With initialises off nothing is scheduled and this flag stays set: later calls are logged but
  // change nothing until InitialiseNow runs.
  initializing_ = true;
  if (behaviour.initialises)
    After(behaviour.initialiseAfter, [this] { InitialiseNow(); });
}

// Does nothing unless InitializeSdk was called first. If it is called ahead of the scheduled time,
// the scheduled run finds initialized_ set and returns, so the event is sent once.
void AdMediationService::InitialiseNow() {
  host();
  if (initialized_ || !initializing_)
    return;
  initializing_ = false;
  // Set before the event goes out, so a handler can load ads straight away.
  initialized_ = true;
  log_.Write("SdkInitialized");
  Deliver([this] { initializedEvent_.Invoke(); });
  AwaitDeliveries();
}

void AdMediationService::ShowMediationDebugger() {
  host();
  log_.Write("ShowMediationDebugger", {{"initialized", initialized_}});
}

void AdMediationService::SetHasUserConsent(bool consent) {
  host();
  consent_ = consent;
  log_.Write("SetHasUserConsent", {{"consent", consent}});
}

void AdMediationService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  const AdMediationBehaviour& behaviour = Behaviour(host());
  log_.Write("CreateBanner", {{"adUnitId", adUnitId}, {"position", PositionName(position)}});
  BannerState& banner = banners_[adUnitId];
  // Starts afresh, dropping any width, colour or extra parameters set earlier under this id; set
  // them after the banner is created.
  banner = BannerState{};
  banner.created = true;
  banner.position = position;
  After(behaviour.loadAfter, [this, adUnitId, fills = behaviour.fills] {
    // Looked up again because the banner may have been destroyed while it loaded; then no event
    // follows.
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || it->second.destroyed)
      return;
    if (fills) {
      it->second.loaded = true;
      Fire(EventsOf(AdFormat::Banner).loaded, adUnitId, Info(AdFormat::Banner, adUnitId, ""));
      // A banner's revenue is reported along with its load, whether or not it is shown.
      Fire(EventsOf(AdFormat::Banner).revenuePaid, adUnitId, Info(AdFormat::Banner, adUnitId, ""));
    } else {
      Fire(EventsOf(AdFormat::Banner).loadFailed, adUnitId, {204, "No Fill"});
    }
  });
}

void AdMediationService::SetBannerExtraParameter(const std::string& adUnitId,
                                                 const std::string& key, const std::string& value) {
  host();
  log_.Write("SetBannerExtraParameter", {{"adUnitId", adUnitId}, {"key", key}, {"value", value}});
  banners_[adUnitId].extraParameters[key] = value;
}

void AdMediationService::SetBannerWidth(const std::string& adUnitId, float width) {
  host();
  log_.Write("SetBannerWidth", {{"adUnitId", adUnitId}, {"width", width}});
  banners_[adUnitId].width = width;
}

void AdMediationService::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g,
                                                  float b, float a) {
  host();
  log_.Write("SetBannerBackgroundColor", {{"adUnitId", adUnitId}, {"color", {r, g, b, a}}});
  BannerState& banner = banners_[adUnitId];
  banner.backgroundColor[0] = r;
  banner.backgroundColor[1] = g;
  banner.backgroundColor[2] = b;
  banner.backgroundColor[3] = a;
}

// Loading need not have finished. For an id that was not created, or was destroyed, the call is
// only logged.
void AdMediationService::ShowBanner(const std::string& adUnitId) {
  host();
  auto it = banners_.find(adUnitId);
  const bool known = it != banners_.end() && it->second.created && !it->second.destroyed;
  log_.Write("ShowBanner", {{"adUnitId", adUnitId}, {"created", known}});
  if (known)
    it->second.shown = true;
}

void AdMediationService::HideBanner(const std::string& adUnitId) {
  host();
  log_.Write("HideBanner", {{"adUnitId", adUnitId}});
  if (auto it = banners_.find(adUnitId); it != banners_.end())
    it->second.shown = false;
}

// The entry is marked, not erased, so Banner still finds it and a pending load sees that it is
// gone.
void AdMediationService::DestroyBanner(const std::string& adUnitId) {
  host();
  log_.Write("DestroyBanner", {{"adUnitId", adUnitId}});
  if (auto it = banners_.find(adUnitId); it != banners_.end()) {
    it->second.shown = false;
    it->second.destroyed = true;
  }
}

const BannerState* AdMediationService::Banner(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it == banners_.end() ? nullptr : &it->second;
}

void AdMediationService::Load(AdFormat format, const std::string& adUnitId) {
  const AdMediationBehaviour& behaviour = Behaviour(host());
  log_.Write(format == AdFormat::Interstitial ? "LoadInterstitial" : "LoadRewardedAd",
             {{"adUnitId", adUnitId}, {"initialized", initialized_}});
  // A load before initialization is logged and gets no answer, not even a failure.
  if (!initialized_)
    return;
  After(behaviour.loadAfter, [this, format, adUnitId, fills = behaviour.fills] {
    if (fills) {
      // Marked ready before the event, so a handler that asks or shows at once finds the ad.
      Ready(format)[adUnitId] = true;
      Fire(EventsOf(format).loaded, adUnitId, Info(format, adUnitId, ""));
    } else {
      Fire(EventsOf(format).loadFailed, adUnitId, {204, "No Fill"});
    }
  });
}

void AdMediationService::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId);
}
void AdMediationService::LoadRewardedAd(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId);
}

// A check can change the answer of the next one: for an ad marked by ExpireAfterNextReadyCheck,
// the first check says true, uses up the mark and clears readiness, and the second says false. A
// mark set before the ad is ready stays until a check finds it ready.
bool AdMediationService::IsReady(AdFormat format, const std::string& adUnitId) const {
  auto& ready = format == AdFormat::Interstitial ? interstitialReady_ : rewardedReady_;
  auto it = ready.find(adUnitId);
  const bool answer = it != ready.end() && it->second;
  auto& expiring = expiring_[static_cast<int>(format)];
  if (answer && expiring.erase(adUnitId) > 0)
    it->second = false;
  return answer;
}

bool AdMediationService::IsInterstitialReady(const std::string& adUnitId) const {
  return IsReady(AdFormat::Interstitial, adUnitId);
}
bool AdMediationService::IsRewardedAdReady(const std::string& adUnitId) const {
  return IsReady(AdFormat::Rewarded, adUnitId);
}

void AdMediationService::ExpireAfterNextReadyCheck(AdFormat format, const std::string& adUnitId) {
  host();
  expiring_[static_cast<int>(format)][adUnitId] = true;
}

// Sends a reward without any show. Unlike EmitClicked it does not wait, so with the worker in use
// it may return before the handlers have run.
void AdMediationService::EmitReward(const std::string& adUnitId) {
  host();
  Fire(EventsOf(AdFormat::Rewarded).receivedReward, adUnitId,
       Info(AdFormat::Rewarded, adUnitId, ""));
}

void AdMediationService::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string& customData) {
  log_.Write("ShowInterstitial",
             {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
  Show(AdFormat::Interstitial, adUnitId, placement);
}
void AdMediationService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string& customData) {
  log_.Write("ShowRewardedAd",
             {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
  Show(AdFormat::Rewarded, adUnitId, placement);
}

void AdMediationService::Show(AdFormat format, const std::string& adUnitId,
                              const std::string& placement) {
  const AdMediationBehaviour behaviour = Behaviour(host());
  auto& ready = Ready(format);
  FormatEvents& events = EventsOf(format);
  if (!initialized_ || !ready[adUnitId]) {
    // The failure too arrives from a tick, not from inside the caller's show.
    After(0, [this, &events, adUnitId] {
      Fire(events.displayFailed, adUnitId, {-23, "Ad not ready"});
    });
    return;
  }
  ready[adUnitId] = false;  // a shown ad is used up
  const AdInfo info = Info(format, adUnitId, placement);
  // A failed display has already used up the ad, so it must be loaded again.
  if (behaviour.displayFails) {
    After(behaviour.displayAfter, [this, &events, adUnitId] {
      Fire(events.displayFailed, adUnitId, {-1, "Display failed"});
    });
    return;
  }
  // With displays off the ad is used up and no event follows, neither a display nor a close.
  if (!behaviour.displays)
    return;
  After(behaviour.displayAfter, [this, &events, adUnitId, info, behaviour] {
    Fire(events.displayed, adUnitId, info);
    Fire(events.revenuePaid, adUnitId, info);
    if (behaviour.revenueTwice)
      Fire(events.revenuePaid, adUnitId, info);
  });
  // Both delays count from the call: with displayAfter 0.5 and showDuration 2, the ad is displayed
  // at 0.5 and hidden at 2.5. A rewardAfterClose of 1 would bring a late reward at 3.5.
  const double end = behaviour.displayAfter + behaviour.showDuration;
  const bool rewarded = &events == &EventsOf(AdFormat::Rewarded);
  // An interstitial is given the ending without a reward, so neither reward step below applies to
  // it.
  const RewardedEnding ending =
      rewarded ? behaviour.rewardedEnding : RewardedEnding::CloseWithoutReward;
  After(end, [this, &events, adUnitId, info, ending] {
    if (ending == RewardedEnding::RewardThenClose)
      Fire(events.receivedReward, adUnitId, info);
    Fire(events.hidden, adUnitId, info);
  });
  if (ending == RewardedEnding::RewardAfterClose) {
    After(end + behaviour.rewardAfterClose,
          [this, &events, adUnitId, info] { Fire(events.receivedReward, adUnitId, info); });
  }
}

// Sends no event; the loss shows only at the next ready check or show.
void AdMediationService::ExpireAd(AdFormat format, const std::string& adUnitId) {
  host();
  log_.Write("AdExpired", {{"format", ToString(format)}, {"adUnitId", adUnitId}});
  Ready(format)[adUnitId] = false;
}

// Leaves readiness as it is, so an ad already loaded can still be shown. The wait means the
// handlers have finished when this returns.
void AdMediationService::EmitLoadFailed(AdFormat format, const std::string& adUnitId,
                                        std::string message) {
  host();
  Fire(EventsOf(format).loadFailed, adUnitId, {-1, std::move(message)});
  AwaitDeliveries();
}

void AdMediationService::EmitClicked(AdFormat format, const std::string& adUnitId) {
  host();
  Fire(EventsOf(format).clicked, adUnitId, Info(format, adUnitId, ""));
  AwaitDeliveries();
}

}  // namespace zorrel::sdk
