/*
 * Runs the wallet against small saved states and compares what it answers with what it holds and
 * raises afterwards. The wallet tests build an Economy from resource rows and saved JSON, act on
 * it through economy.wallet, and read the outcome from balances, events or the text written back.
 * Loading comes first, then paying and adding, and the last two tests drive a Currency and its
 * unread-change listener without a wallet. Each test, and each row of a table, starts from its own
 * objects, so no balance carries over.
 */
#include "economy/wallet/WalletManager.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/blueprint/BlueprintErrors.h"
#include "economy/wallet/NotifyCurrencyService.h"
#include "platform/engine/Debug.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy {
namespace {

using testing::Economy;

// Parses the text and fills a fresh WalletData, so a test can state a saved wallet exactly as it
// is stored, bad values included.
std::shared_ptr<WalletData> Saved(const std::string& json) {
  auto data = std::make_shared<WalletData>();
  serial::FromJson(serial::ParseJson(json), *data);
  return data;
}

TEST(WalletLoad, DefaultsFillOnlyWhatIsNotSavedAndTheRetiredMoneyGoes) {
  struct Case {
    const char* name;
    const char* saved;
    std::vector<std::pair<std::string, int>> balances;
  };
  const Case cases[] = {
      // Coin and Ruby are defaults, Gem has a default value; Star has neither.
      {"first run", R"({"Balances":{}})", {{"Coin", 50}, {"Gem", 5}, {"Ruby", 0}}},
      {"a saved balance beats the default",
       R"({"Balances":{"Coin":{"Id":"Coin","Value":7}}})",
       {{"Coin", 7}, {"Gem", 5}, {"Ruby", 0}}},
      {"money is dropped",
       R"({"Balances":{"money":{"Id":"money","Value":900}}})",
       {{"Coin", 50}, {"Gem", 5}, {"Ruby", 0}}},
      {"a negative, a too large and a non-number value, and an orphan id",
       R"({"Balances":{"Coin":{"Id":"Coin","Value":-4},"Gem":{"Id":"Gem","Value":9999999999},)"
       R"("Ruby":{"Id":"Ruby","Value":"lots"},"Old":{"Id":"Old","Value":12}}})",
       {{"Coin", 0}, {"Gem", INT_MAX}, {"Old", 12}, {"Ruby", 0}}},
  };
  // In the last row -4 loads as 0 and 9999999999, which does not fit an int, as INT_MAX; the text
  // "lots" gives 0, and Old stays at 12 although no default names it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    Economy economy(testing::kResourceCsv, Saved(c.saved));
    // Whole lists are compared, so an unexpected balance such as Star fails a case, and so does
    // another order of the ids.
    std::vector<std::pair<std::string, int>> balances;
    for (const auto& [id, currency] : economy.wallet.GetAllBalances())
      balances.emplace_back(id, currency.Value());
    EXPECT_EQ(balances, c.balances);
    // Looks in the text that would be saved, since leaving money out of GetAllBalances alone would
    // let it return with the next load.
    EXPECT_EQ(serial::ToJsonText(*economy.wallet.Data()).find("money"), std::string::npos);
  }
}

TEST(WalletLoad, AnOrphanBalanceKeepsItsValueWithoutStaticDataAndIsSavedAgain) {
  Economy economy(
      testing::kResourceCsv,
      Saved(R"({"Balances":{"Old":{"Id":"Old","Value":12},"Gem":{"Id":"Gem","Value":3}}})"));
  ASSERT_NE(economy.wallet.Get("Old"), nullptr);
  // A balance without a resource row answers null here, so code that reads icons or names must
  // check StaticData first.
  EXPECT_EQ(economy.wallet.Get("Old")->StaticData(), nullptr);
  // Balances after the orphan keep their rows.
  ASSERT_NE(economy.wallet.Get("Gem")->StaticData(), nullptr);
  EXPECT_EQ(economy.wallet.Get("Gem")->StaticData()->Icon, "Icons/Gem");
  EXPECT_NE(serial::ToJsonText(*economy.wallet.Data()).find(R"("Old":{"Id":"Old","Value":12})"),
            std::string::npos);
}

TEST(WalletLoad, ANegativeDefaultValueGivesADefaultCurrencyZero) {
  // Coin is a default, so it exists even with -20 and is raised to 0. Gem is not, and its -3
  // creates no balance at all, where a default value of 5 would.
  Economy economy(
      "Id,Name,Icon,Model,Description,IsDefault,DefaultValue,IsHidden,Categories,"
      "PurchaseParticlePrefab\nCoin,,,,,true,-20,None,,\nGem,,,,,false,-3,None,,\n");
  EXPECT_EQ(economy.Balance("Coin"), 0);
  EXPECT_EQ(economy.wallet.Get("Gem"), nullptr);
}

// Written as text or as a document, a balance is its id and its value.
TEST(WalletLoad, TheStoredFormIsIdAndValueByCurrency) {
  Economy economy;
  const std::string stored =
      R"({"Balances":{"Coin":{"Id":"Coin","Value":50},"Gem":{"Id":"Gem","Value":5},)"
      R"("Ruby":{"Id":"Ruby","Value":0}}})";
  EXPECT_EQ(serial::ToJsonText(*economy.wallet.Data()), stored);
  EXPECT_EQ(serial::DumpJson(serial::ToJson(*economy.wallet.Data())), stored);
  // The quotes in the id show that both ways of writing escape it alike.
  const Currency odd("Star \"5\"", 12);
  EXPECT_EQ(serial::ToJsonText(odd), R"({"Id":"Star \"5\"","Value":12})");
  EXPECT_EQ(serial::DumpJson(serial::ToJson(odd)), serial::ToJsonText(odd));
}

// Every wallet operation on a Coin balance of 30: what it answers, the balance after it and the
// events it raised.
TEST(WalletOperations, PayTryPayAndAddAtBelowAndAboveTheBalance) {
  enum class Op { Pay, TryPay, Add, CanPay };
  struct Case {
    const char* name;
    Op op;
    int amount;
    int answer;  // Pay and CanPay: 1 true, 0 false; TryPay: the rest; Add: unused
    int balance;
    int added;    // OnAddedCurrency raised with this, or -1
    int removed;  // OnRemovedCurrency raised with this, or -1
  };
  // TryPay takes what there is: asked for 100 with 30 held, it empties the balance and answers the
  // 70 still owed. Pay is all or nothing, and only Pay raises OnRemovedCurrency. Adding INT_MAX to
  // 30 stops at INT_MAX, yet the event carries the amount asked for. Amounts of 0 raise their
  // event without changing the balance.
  const Case cases[] = {
      {"pay exactly the balance", Op::Pay, 30, 1, 0, -1, 30},
      {"pay one more than the balance", Op::Pay, 31, 0, 30, -1, -1},
      {"pay below the balance", Op::Pay, 10, 1, 20, -1, 10},
      {"pay 0", Op::Pay, 0, 1, 30, -1, 0},
      {"pay a negative amount", Op::Pay, -5, 0, 30, -1, -1},
      {"can pay a negative amount", Op::CanPay, -5, 0, 30, -1, -1},
      {"try to pay 100", Op::TryPay, 100, 70, 0, -1, -1},
      {"try to pay 10", Op::TryPay, 10, 0, 20, -1, -1},
      {"try to pay exactly the balance", Op::TryPay, 30, 0, 0, -1, -1},
      {"try to pay a negative amount", Op::TryPay, -5, -5, 30, -1, -1},
      {"add 0", Op::Add, 0, 0, 30, 0, -1},
      {"add 20", Op::Add, 20, 0, 50, 20, -1},
      {"add a negative amount", Op::Add, -5, 0, 30, -1, -1},
      {"add past the largest balance", Op::Add, INT_MAX, 0, INT_MAX, INT_MAX, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy economy(testing::kResourceCsv,
                    Saved(R"({"Balances":{"Coin":{"Id":"Coin","Value":30}}})"));
    // -1 stands for "not raised", as 0 is a value the events do carry.
    int added = -1;
    int removed = -1;
    int notified = 0;
    const Subscription a =
        economy.wallet.OnAddedCurrency([&](const std::string&, int value) { added = value; });
    const Subscription r =
        economy.wallet.OnRemovedCurrency([&](const std::string&, int value) { removed = value; });
    const Subscription o =
        economy.wallet.Get("Coin")->Subscribe([&](const Currency&) { ++notified; });
    // Add answers nothing, so its rows expect this starting 0.
    int answer = 0;
    switch (c.op) {
      case Op::Pay:
        answer = economy.wallet.Pay("Coin", c.amount) ? 1 : 0;
        break;
      case Op::CanPay:
        answer = economy.wallet.CanPay("Coin", c.amount) ? 1 : 0;
        break;
      case Op::TryPay:
        answer = economy.wallet.TryPay("Coin", c.amount);
        break;
      case Op::Add:
        economy.wallet.Add("Coin", c.amount);
        break;
    }
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(economy.Balance("Coin"), c.balance);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(removed, c.removed);
    // The observer heard the balance once at subscription, then once per change.
    EXPECT_EQ(notified, c.balance == 30 ? 1 : 2);
  }
}

TEST(WalletOperations, AddCreatesAMissingBalanceFromItsRowAndFailsWithoutOne) {
  Economy economy;
  std::vector<int> added;
  const Subscription s = economy.wallet.OnAddedCurrency(
      [&](const std::string&, int value) { added.push_back(value); });
  economy.wallet.Add("Star", 50);
  EXPECT_EQ(economy.Balance("Star"), 50);
  ASSERT_NE(economy.wallet.Get("Star")->StaticData(), nullptr);
  EXPECT_EQ(economy.wallet.Get("Star")->StaticData()->IsHidden, HiddenType::Hidden);
  // The throw comes before a balance is made or an event raised, which the next two checks
  // confirm.
  EXPECT_THROW(economy.wallet.Add("Nothing", 5), data::InvalidDataError);
  EXPECT_EQ(economy.wallet.Get("Nothing"), nullptr);
  EXPECT_EQ(added, std::vector<int>{50});
  EXPECT_EQ(economy.wallet.TryPay("Nothing", 100), 100);
  // A missing balance refuses even 0, while an existing one accepts it.
  EXPECT_FALSE(economy.wallet.Pay("Nothing", 0));
  // Caught by hand because the message is checked too; FAIL is reached only when nothing was
  // thrown.
  try {
    economy.wallet.GetStaticData("Nothing");
    FAIL();
  } catch (const data::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Blueprint ResourceBlueprint doesn't contain Id Nothing");
  }
}

TEST(CurrencyTest, ADisposedCurrencyCompletesNewObserversAndChangesSilently) {
  Currency coin("Coin", 3);
  int next = 0;
  int completed = 0;
  const Subscription s = coin.Subscribe([&](const Currency&) { ++next; }, [&] { ++completed; });
  // Disposing twice must complete the observer once.
  coin.Dispose();
  coin.Dispose();
  EXPECT_EQ(completed, 1);
  // An observer that comes after disposal is completed at once and hears no value, so next stays
  // at the 1 from the first subscription.
  const Subscription late = coin.Subscribe([&](const Currency&) { ++next; }, [&] { ++completed; });
  EXPECT_EQ(completed, 2);
  coin.Add(4);
  EXPECT_EQ(coin.Value(), 7);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(coin.ToString(), "7");
}

// Subscribing reports {10, 10}, and adding 5 reports {10, 15}. MarkRead makes 15 the value seen,
// so removing 5 reports {15, 10}, and adding 5 returns to 15 and reports nothing.
TEST(NotifyCurrencyServiceTest, CallsBackOnUnseenChangesOnly) {
  Currency coin("Coin", 10);
  NotifyCurrencyService service;
  std::vector<std::pair<int, int>> calls;
  auto listener = service.Subscribe(coin, [&](const NotifyCurrencyService::ValueRecord& record) {
    calls.emplace_back(record.PreviousValue, record.NewestValue);
  });
  coin.Add(5);
  listener->MarkRead();
  coin.Remove(5);
  coin.Add(5);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{10, 10}, {10, 15}, {15, 10}}));
  listener->Dispose();
  // The balance moves to 10, away from the 15 last read, so only the disposal keeps this from
  // being a fourth call.
  coin.Remove(5);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace zorrel::economy
