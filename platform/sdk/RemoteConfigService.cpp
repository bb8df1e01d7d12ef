/*
 * Holds two sets of values, server_ written by set-up and active_ seen by readers, and copies the
 * first over the second when a fetch is answered. A fetch starts on first use or through Fetch;
 * while it is pending, an Update hook compares the elapsed time with the configured delay. Answer
 * ends the fetch, and AnswerNow reaches it without the wait. Fetching does not depend on
 * Initialize, which just sets a flag.
 */
#include "platform/sdk/RemoteConfigService.h"

#include "platform/sdk/SdkSettings.h"

namespace zorrel::sdk {

RemoteConfigService::RemoteConfigService() : StandIn("RemoteConfig") {}

void RemoteConfigService::OnFirstUse() {
  StartFetch("start");
}

void RemoteConfigService::Initialize() {
  host();
  log_.Write("Initialize", {{"already", initialized_}});
  initialized_ = true;
}

void RemoteConfigService::Fetch() {
  host();  // the first use starts a fetch of its own
  // When host() has just bound the service, its "start" fetch is already under way and no second
  // one begins.
  if (fetching_)
    return;
  StartFetch("asked");
}

// A fetch subtracts two of these readings, so the clock setting must not change while one is
// pending.
double RemoteConfigService::Now() {
  const RemoteConfigTiming& timing = host().Get<SdkSettings>().remoteConfig;
  return timing.clock == AnswerClock::GameTime ? host().time().time
                                               : host().clock().RealtimeSinceStartup();
}

void RemoteConfigService::StartFetch(std::string_view reason) {
  const RemoteConfigTiming& timing = host().Get<SdkSettings>().remoteConfig;
  fetching_ = true;
  fetchStartedAt_ = Now();
  log_.Write("Fetch", {{"reason", reason},
                       {"answers", timing.answers},
                       {"afterSeconds", timing.afterSeconds},
                       {"clock", timing.clock == AnswerClock::GameTime ? "game" : "real"}});
  // Without an answer to come there is no hook, and fetching_ stays true until AnswerNow. With a
  // delay of 0 the answer still waits for the hook's first call.
  if (timing.answers) {
    tick_ = host().AddHook(engine::FramePhase::Update, [this] { Tick(); });
  }
}

void RemoteConfigService::Tick() {
  const RemoteConfigTiming& timing = host().Get<SdkSettings>().remoteConfig;
  // A little slack: frame times add up in floats, and 50 steps of 0.1 s are 5 s.
  if (fetching_ && Now() - fetchStartedAt_ + 1e-6 >= timing.afterSeconds)
    Answer();
}

void RemoteConfigService::AnswerNow() {
  host();
  if (fetching_)
    Answer();
}

void RemoteConfigService::Answer() {
  // The old fetch is closed before the listeners run, so a listener may call Fetch; resetting
  // tick_ after Invoke would drop the new fetch's hook.
  fetching_ = false;
  tick_.Reset();
  // A copy, so a value set on the server after this stays unseen until the next answer.
  active_ = server_;
  ++answers_;
  log_.Write("ConfigUpdated", {{"values", active_}});
  OnConfigUpdated.Invoke();
}

// A key held with an empty text yields that text, not the default.
std::string RemoteConfigService::GetValue(std::string_view key,
                                          std::string_view defaultValue) const {
  auto it = active_.find(key);
  return it == active_.end() ? std::string(defaultValue) : it->second;
}

bool RemoteConfigService::HasValue(std::string_view key) const {
  return active_.contains(key);
}

void RemoteConfigService::SetCustomUserAttribute(std::string_view name, Attribute value) {
  host();
  nlohmann::json held;
  std::visit([&held](const auto& v) { held = v; }, value);
  log_.Write("SetCustomUserAttribute", {{"name", name}, {"value", held}});
  attributes_.insert_or_assign(std::string(name), std::move(value));
}

void RemoteConfigService::SendCustomEvent(std::string_view name,
                                          std::optional<EventProperties> properties) {
  host();
  nlohmann::json details = {{"name", name}};
  if (properties) {
    // Starts as an object so that an empty property map is logged as {} and not null; a property
    // without text becomes null.
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [key, text] : *properties)
      list[key] = text ? nlohmann::json(*text) : nlohmann::json();
    details["properties"] = std::move(list);
  }
  log_.Write("CustomEvent", std::move(details));
  customEvents_.push_back(CustomEvent{std::string(name), std::move(properties)});
}

void RemoteConfigService::SetServerValue(std::string key, std::string value) {
  server_[std::move(key)] = std::move(value);
}

}  // namespace zorrel::sdk
