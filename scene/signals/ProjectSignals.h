// The game-wide signals of the project's signal bus, in the order the project installer
// declares them. Each is a plain record filled by the feature that fires it; members whose
// classes belong to later features are pointers to them, valid for the span of the dispatch.
#pragma once

#include <string>

#include "progression/quests/QuestState.h"

namespace zorrel::services {
class RemoteConfig;
}
namespace zorrel::world {
class Upgrade;
}
namespace zorrel::economy {
class PackageRecord;
}
namespace zorrel::progression {
class QuestRecord;
class BusinessValuationManager;
}  // namespace zorrel::progression

namespace zorrel::scene {

class IPurchaseObjectRecord;
class WorkerData;

// The remote configuration has been fetched.
struct RemoteConfigFetchedSucceededSignal {
  const services::RemoteConfig* RemoteConfig = nullptr;
};

// A tutorial stage started ("Start") or ended ("Complete").
struct TutorialProgressSignal {
  std::string TutorialStage;
  std::string Status;
};

// A crafter was bought.
struct CrafterUnlockedSignal {
  std::string CrafterId;
  const scene::IPurchaseObjectRecord* PurchaseObjectRecord = nullptr;
};

// A worker slot was hired, paid for or watched for.
struct HireWorkerSignal {
  scene::WorkerData* WorkerData = nullptr;
  bool IsUsingAds = false;
};

// One of the player's upgrades gained a stage.
struct PlayerUpgradePurchasedSignal {
  world::Upgrade* UpgradeData = nullptr;
  bool IsUsingAds = false;
};

// One of a crafter's upgrades gained a stage.
struct CrafterUpgradePurchasedSignal {
  world::Upgrade* UpgradeData = nullptr;
  bool IsUsingAds = false;
};

// A zone was bought.
struct UnlockZoneSignal {
  int ZoneId = 0;
};

// Money was collected from a money stack or a thief (before the income multiplier).
struct MoneyCollectedSignal {
  int Money = 0;
};

// A store package was bought.
struct StoreBuyPackageSignal {
  const economy::PackageRecord* packageRecord = nullptr;
};

// A quest of the main chain or one of its tasks changed state.
struct QuestUpdateSignal {
  const progression::QuestRecord* QuestRecord = nullptr;
  std::string QuestId;
  progression::Quest::Model::State QuestState = progression::Quest::Model::State::InActive;
  int TaskId = 0;
  progression::Quest::Model::State TaskSate = progression::Quest::Model::State::InActive;
  bool IsActivated = false;
};

// The business valuation has loaded its quests.
struct FinishLoadBusinessValuationDataSignal {
  progression::BusinessValuationManager* BusinessValuationManager = nullptr;
};

// An online order had all its wanted items served.
struct FinishOnlineOrderSignal {};

}  // namespace zorrel::scene
