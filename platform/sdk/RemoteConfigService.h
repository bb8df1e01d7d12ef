// The remote-configuration service as the game sees it on a phone: it fetches the configuration
// when the run starts, tells its listeners once the configuration has been updated, and answers
// values by key with a default. As the second analytics service it also keeps the install's
// custom user attributes and the custom events it is sent. Here the "server" is whatever the test
// or the host puts in with SetServerValue, and the answer arrives after the delay the Host's
// SdkSettings name, or never.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

class RemoteConfigService final : public StandIn<RemoteConfigService> {
 public:
  RemoteConfigService();

  // Raised on the main thread, in the update phase, each time a fetch has been answered.
  Event<> OnConfigUpdated;

  bool IsInitialized() const { return initialized_; }
  // Called once by the analytics tracker that owns the service.
  void Initialize();
  // Starts a fetch (one also starts by itself when the run first uses the service). A fetch
  // already under way is not started again.
  void Fetch();
  bool IsFetching() const { return fetching_; }

  // The active configuration's text for `key`, or `defaultValue` when it has none.
  std::string GetValue(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasValue(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& ActiveValues() const { return active_; }
  int AnswerCount() const { return answers_; }

  // A custom user attribute: the last value set under each name is the one kept.
  using Attribute = std::variant<std::string, int, double, bool>;
  void SetCustomUserAttribute(std::string_view name, Attribute value);
  const std::map<std::string, Attribute, std::less<>>& CustomUserAttributes() const {
    return attributes_;
  }
  // A custom event: a name and, optionally, texts by key (a text may be none).
  using EventProperties = std::map<std::string, std::optional<std::string>, std::less<>>;
  struct CustomEvent {
    std::string name;
    std::optional<EventProperties> properties;
  };
  void SendCustomEvent(std::string_view name, std::optional<EventProperties> properties = {});
  const std::vector<CustomEvent>& CustomEvents() const { return customEvents_; }

  // Set-up: what the server holds; it becomes active with the next answer.
  void SetServerValue(std::string key, std::string value);
  // Answers the fetch under way at once, whatever the timing (a test that drives it by hand).
  void AnswerNow();

 private:
  friend class StandIn<RemoteConfigService>;
  void OnFirstUse();
  void StartFetch(std::string_view reason);
  void Tick();
  void Answer();
  double Now();

  std::map<std::string, std::string, std::less<>> server_;
  std::map<std::string, std::string, std::less<>> active_;
  bool initialized_ = false;
  bool fetching_ = false;
  double fetchStartedAt_ = 0;
  int answers_ = 0;
  std::map<std::string, Attribute, std::less<>> attributes_;
  std::vector<CustomEvent> customEvents_;
  Subscription tick_;
};

}  // namespace zorrel::sdk
