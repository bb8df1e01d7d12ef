// The quest engine of one game scene for the progression tests: a tracking service and a quest
// manager over the run's shared journal and totals, a stand-in asset service that pays straight
// into the wallet, and a task action that writes down what it was asked to do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/assets/AssetService.h"
#include "platform/di/Container.h"
#include "progression/actions/BaseTaskActionHandler.h"
#include "progression/quests/QuestManager.h"
#include "progression/tracking/TrackingService.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::progression::testing {

// What the test actions did, in order: "run <Note>" and "dispose <Note>".
inline std::vector<std::string>& ActionsSeen() {
  static std::vector<std::string> seen;
  return seen;
}

enum class Shade { Pale = 0, Dark = 1 };
ZORREL_REFLECT_ENUM(Shade, Pale, Dark)

struct TestAction : ITaskActionData {
  std::string Note = "default";
  int Count = 0;
  testing::Shade Shade = testing::Shade::Pale;
};
ZORREL_REFLECT(TestAction, Note, Count, Shade)

class TestActionHandler final : public BaseTaskActionHandler<TestAction> {
 public:
  void Dispose() override { ActionsSeen().push_back("dispose " + note_); }

 protected:
  void Execute(const TestAction& parameters) override {
    note_ = parameters.Note;
    ActionsSeen().push_back(fmt::format("run {} {} {}", parameters.Note, parameters.Count,
                                        static_cast<int>(parameters.Shade)));
    if (parameters.Note == "throw")
      throw std::runtime_error("the action broke");
  }

 private:
  std::string note_ = "unparsed";
};
ZORREL_REFLECT_CLASS(TestActionHandler,
                     (reflect::Interfaces<ITaskActionHandler>,
                      TaskActionInfoAttribute{"TestAction",
                                              &CreateTaskActionHandler<TestActionHandler>}))

class FakeAssetService final : public economy::AssetService {
 public:
  explicit FakeAssetService(economy::IWalletManager& wallet) : wallet_(wallet) {}
  async::Task<> ClaimRewardWithAnimation(std::vector<economy::Asset> assets, engine::Transform*,
                                         bool) override {
    for (const economy::Asset& asset : assets) {
      paid.push_back(asset);
      wallet_.Add(asset.AssetId, asset.Amount);
    }
    co_return;
  }
  std::vector<economy::Asset> paid;

 private:
  economy::IWalletManager& wallet_;
};

// One game scene's quest services, over the run's records.
struct QuestScene {
  QuestScene(economy::testing::Economy& economy, std::shared_ptr<TrackingServiceData> totals,
             std::shared_ptr<QuestJournal> journal)
      : tracking(economy.master, economy.inventory, economy.wallet, economy.logService),
        assets(economy.wallet),
        manager(economy.master, tracking, assets, container, economy.logService) {
    tracking.Initialize();
    tracking.InitializeData(std::move(totals));
    manager.InitializeData(std::move(journal));
  }
  ~QuestScene() {
    manager.Dispose();
    tracking.Dispose();
  }

  TrackingService tracking;
  FakeAssetService assets;
  di::Container container;
  QuestManager manager;
};

}  // namespace zorrel::progression::testing
