// The tracking service: counts go to saved totals and then to the waiting requirements, first as
// increments, then as totals; the game's sources count under their ids; a new local day counts
// one "NewSession".
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/serial/Json.h"
#include "progression/tracking/TrackingService.h"
#include "services/ads/AdsManager.h"
#include "tests/progression/TrackingFixture.h"

namespace zorrel::progression {
namespace {

using testing::Listener;
using Mode = IQuestSubscriber::UpdateMode;
using Type = RequirementRecord::Type;
using Heard = std::vector<std::pair<int, Mode>>;

class Tracking : public testing::TrackingFixture {};

// One listener waits in the quest dictionary and the other joins as an inventory subscriber. Two
// events of 1 therefore reach the first as 1 and 1, and the second as the saved sums 1 and 2. The
// shared order list shows that the first hears an event before the second does.
TEST_F(Tracking, IncrementsGoFirstAndTotalsSecond) {
  auto service = Service();
  Listener single(Type::Unlock, "Zone");
  Listener total(Type::Unlock, "Zone");
  std::vector<std::string> order;
  single.onUpdate = [&] { order.push_back("single"); };
  total.onUpdate = [&] { order.push_back("total"); };
  service->AddSubscriber(single, service->questObserversDict);
  service->AddSubscriber(single, service->questObserversDict);  // no second entry
  service->AddInventorySubscriber(total);
  service->UpdateRequirement("Zone", 1, Type::Unlock);
  service->UpdateRequirement("Zone", 1, Type::Unlock);
  EXPECT_EQ(single.heard, (Heard{{1, Mode::Added}, {1, Mode::Added}}));
  EXPECT_EQ(total.heard, (Heard{{1, Mode::Total}, {2, Mode::Total}}));
  EXPECT_EQ(order, (std::vector<std::string>{"single", "total", "single", "total"}));
  EXPECT_EQ(saved->RequirementDictionary.at(Type::Unlock).at("Zone").RequirementValue, 2);

  // Never counted: 0, and an entry of 0 is left in the record.
  EXPECT_EQ(service->GetRequirementValue("Gate", Type::Unlock), 0);
  // The GetRequirementValue call above is what put Gate into the record, so a plain query changes
  // the text that is saved. Gate is written before Zone although Zone was counted first, so the
  // text follows the order of the ids and not that of the events.
  const std::string text = serial::ToJsonText(*saved);
  EXPECT_NE(text.find(R"("RequirementDictionary":{"Unlock":{"Gate":{"RequirementId":"Gate",)"
                      R"("RequirementValue":0},"Zone":{"RequirementId":"Zone",)"
                      R"("RequirementValue":2}})"),
            std::string::npos)
      << text;
}

TEST_F(Tracking, JoiningOrLeavingDuringADeliveryTakesEffectAfterIt) {
  auto service = Service();
  Listener first(Type::Kill, "Wolf");
  Listener late(Type::Kill, "Wolf");
  Listener leaver(Type::Kill, "Wolf");
  // This runs in the middle of the delivery of the 3. The joiner has to wait for the next event,
  // while the leaver, still behind in the list, is passed over at once.
  first.onUpdate = [&] {
    service->AddSubscriber(late, service->questObserversDict);
    leaver.Leave();
    leaver.Leave();  // a second removal finds nothing
  };
  service->AddSubscriber(first, service->questObserversDict);
  service->AddSubscriber(leaver, service->questObserversDict);
  service->UpdateRequirement("Wolf", 3, Type::Kill);
  EXPECT_TRUE(late.heard.empty());
  EXPECT_TRUE(leaver.heard.empty()) << "it left before its turn";
  // Without its callback the first listener only listens, so the second event does not join and
  // leave again.
  first.onUpdate = nullptr;
  service->UpdateRequirement("Wolf", 1, Type::Kill);
  EXPECT_EQ(late.heard, (Heard{{1, Mode::Added}}));
  EXPECT_TRUE(leaver.heard.empty());
  // The two that remain are first and late.
  EXPECT_EQ(service->questObserversDict.at(Type::Kill).at("Wolf").size(), 2u);
}

TEST_F(Tracking, FinishingReachesIncrementsOnlyAndTotalsStopAtTheRange) {
  auto service = Service();
  Listener single(Type::Kill, "Wolf");
  Listener total(Type::Kill, "Wolf");
  service->AddSubscriber(single, service->questObserversDict);
  service->AddInventorySubscriber(total);
  // Finishing sends the largest int as one increment, enough for whatever amount a quest still
  // waits for. It does not touch the saved total, which is why the inventory subscriber hears
  // nothing and the value stays 0.
  service->FinishQuests("Wolf", Type::Kill);
  EXPECT_EQ(single.heard, (Heard{{std::numeric_limits<int>::max(), Mode::Added}}));
  EXPECT_TRUE(total.heard.empty());
  EXPECT_EQ(service->GetRequirementValue("Wolf", Type::Kill), 0);

  // A plain sum of the largest int less 1 and 5 would overflow. The total stops at the largest int
  // instead.
  service->UpdateRequirement("Coin", std::numeric_limits<int>::max() - 1, Type::Collect);
  service->UpdateRequirement("Coin", 5, Type::Collect);
  EXPECT_EQ(service->GetRequirementValue("Coin", Type::Collect), std::numeric_limits<int>::max());
  // A negative amount is dropped as a whole: the total stays 0, and the quest listener has still
  // heard only the finishing call.
  service->UpdateRequirement("Wolf", -4, Type::Kill);
  EXPECT_EQ(service->GetRequirementValue("Wolf", Type::Kill), 0) << "totals never go backwards";
  EXPECT_EQ(single.heard.size(), 1u);
}

TEST_F(Tracking, EventsBeforeTheRecordArrivedAreDropped) {
  // Built by hand, because the test needs the gap between Initialize and InitializeData. The gain
  // of 5 falls into that gap, and it is neither counted nor replayed once the record arrives.
  TrackingService service(economy.master, economy.inventory, economy.wallet, economy.logService);
  service.Initialize();
  Listener total(Type::Collect, "Coin");
  service.AddInventorySubscriber(total);
  economy.wallet.Add("Coin", 5);
  service.InitializeData(saved);
  EXPECT_TRUE(total.heard.empty());
  EXPECT_EQ(service.GetRequirementValue("Coin", Type::Collect), 0);
}

// Every source of the economy and the direct calls, as the counts they make.
TEST_F(Tracking, EachSourceCountsUnderItsTypeAndIds) {
  using Counts = std::vector<std::tuple<Type, std::string, int>>;
  // One action, with the counts it must cause in the order they are heard. An empty list means
  // that nothing may be heard.
  struct Case {
    const char* what;
    std::function<void(TrackingService&)> act;
    Counts counts;
  };
  // The cases run in this order on one service and one economy, so each starts from what the
  // earlier ones left behind. Where an action counts twice, the general id comes before the
  // particular one: a kill of a Wolf counts as Enemy and then as Wolf.
  const std::vector<Case> cases{
      {"wallet gain",
       [&](TrackingService&) { economy.wallet.Add("Coin", 20); },
       {{Type::Collect, "Coin", 20}}},
      {"wallet payment",
       [&](TrackingService&) { economy.wallet.Pay("Coin", 50); },
       {{Type::Sell, "Coin", 50}}},
      {"partial payment", [&](TrackingService&) { economy.wallet.TryPay("Coin", 500); }, {}},
      {"carried item",
       [&](TrackingService&) { economy.inventory.UpdateInventory("Carrot", 2); },
       {{Type::Collect, "Carrot", 2}}},
      {"sold item",
       [&](TrackingService&) { economy.inventory.SellItem("Carrot", 1); },
       {{Type::Sell, "Item", 1}, {Type::Sell, "Carrot", 1}}},
      {"packed item",
       [&](TrackingService&) { economy.inventory.PackItem("Box", 3); },
       {{Type::Pack, "Box", 3}}},
      {"kill",
       [](TrackingService& s) { s.OnUpdatedAchievement("Wolf", Type::Kill, 1); },
       {{Type::Kill, "Enemy", 1}, {Type::Kill, "Wolf", 1}}},
      {"other achievement",
       [](TrackingService& s) { s.OnUpdatedAchievement("Wolf", Type::Unlock, 1); },
       {{Type::Unlock, "Wolf", 1}}},
      {"weapon",
       [](TrackingService& s) { s.UpgradeWeapon("Bow"); },
       {{Type::Upgrade, "Weapon", 1}, {Type::Upgrade, "Bow", 1}}},
  };
  // A count is heard only if its pair is listed here, so a new case needs its pairs added too.
  const std::vector<std::pair<Type, std::string>> keys{
      {Type::Collect, "Coin"},   {Type::Sell, "Coin"},   {Type::Collect, "Carrot"},
      {Type::Sell, "Item"},      {Type::Sell, "Carrot"}, {Type::Pack, "Box"},
      {Type::Kill, "Enemy"},     {Type::Kill, "Wolf"},   {Type::Unlock, "Wolf"},
      {Type::Upgrade, "Weapon"}, {Type::Upgrade, "Bow"}, {Type::VideoAd, "RewardedVideo"}};
  auto service = Service();
  // The service and the callback below both refer to a listener by its address. Holding each one
  // through a pointer keeps that address fixed while the vector grows.
  std::vector<std::unique_ptr<Listener>> listeners;
  Counts heard;
  for (const auto& [type, id] : keys) {
    auto& listener = listeners.emplace_back(std::make_unique<Listener>(type, id));
    // This relies on the listener storing the update before it calls back, so that its last entry
    // is the current one. The common list keeps the order across listeners, which their own lists
    // could not show.
    listener->onUpdate = [&heard, l = listener.get()] {
      heard.emplace_back(l->GetType(), l->GetRequirementId(), l->heard.back().first);
    };
    service->AddSubscriber(*listener, service->questObserversDict);
  }
  for (const Case& c : cases) {
    heard.clear();
    c.act(*service);
    EXPECT_EQ(heard, c.counts) << c.what;
  }
}

// Each row is a new run on the same save, on the clock's day.
TEST_F(Tracking, ANewLocalDayCountsOneSessionAndAClockSetBackNone) {
  using std::chrono::hours;
  clock().SetLocalOffset(std::chrono::hours(-5));  // local midnight is 05:00 UTC
  struct Row {
    const char* what;
    double hoursFromStart;
    int sessions;  // the saved total after the run
  };
  // Hours 12 and 36 are a full day apart, so they lie on different local days. Going back to 12
  // counts nothing but moves the saved day back as well, so the return to 36 is a new day again
  // and makes the total 3.
  const Row rows[] = {
      {"first run", 12, 1},  {"same day", 20, 1},      {"next day", 36, 2},
      {"clock back", 12, 2}, {"forward again", 36, 3}, {"same day again", 40, 3},
  };
  // Taken once before the loop, so the hours of a row count from the same moment and not from the
  // row before.
  const auto start = clock().UtcNow();
  for (const Row& row : rows) {
    Restart();
    clock().SetUtc(start +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double, std::ratio<3600>>(row.hoursFromStart)));
    {
      // The inner scope ends both services before the save is checked and before the next row
      // restarts.
      auto service = Service();
      // A second game scene of the same run counts nothing more.
      auto again = Service();
    }
    EXPECT_EQ(saved->RequirementDictionary[Type::Login]["NewSession"].RequirementValue,
              row.sessions)
        << row.what;
    // The stored day is turned to local time before its date is taken. At five hours behind UTC,
    // the two dates differ between 00:00 and 05:00 UTC.
    const auto local = clock().LocalDateTimeNow().Date();
    EXPECT_EQ(saved->LastLoginDay.ToLocal(clock().LocalOffset()).Date().Ticks(), local.Ticks())
        << row.what;
  }
}

}  // namespace
}  // namespace zorrel::progression
