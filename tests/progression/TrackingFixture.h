// A tracking service over a hand-made economy (wallet and inventory with their records), on a
// Host with a fake clock, and a subscriber that writes down what it hears.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progression/quests/IQuestSubscriber.h"
#include "progression/tracking/TrackingService.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/HostFixture.h"

namespace zorrel::progression::testing {

class Listener final : public IQuestSubscriber {
 public:
  Listener(RequirementRecord::Type type, std::string id) : type_(type), id_(std::move(id)) {}
  const std::string& GetRequirementId() const override { return id_; }
  RequirementRecord::Type GetType() const override { return type_; }
  EventSink<> OnRemove() override { return onRemove_.Sink(); }
  void UpdateRequirementValue(int value, UpdateMode mode) override {
    heard.emplace_back(value, mode);
    if (onUpdate)
      onUpdate();
  }
  void Leave() { onRemove_.Invoke(); }

  std::vector<std::pair<int, UpdateMode>> heard;
  std::function<void()> onUpdate;

 private:
  RequirementRecord::Type type_;
  std::string id_;
  Event<> onRemove_;
};

class TrackingFixture : public zorrel::testing::HostFixture {
 protected:
  // A service of a new scene over `saved`, with its sources subscribed.
  std::unique_ptr<TrackingService> Service() {
    auto service = std::make_unique<TrackingService>(economy.master, economy.inventory,
                                                     economy.wallet, economy.logService);
    service->Initialize();
    service->InitializeData(saved);
    return service;
  }

  economy::testing::Economy economy;
  std::shared_ptr<TrackingServiceData> saved = std::make_shared<TrackingServiceData>();
};

}  // namespace zorrel::progression::testing
