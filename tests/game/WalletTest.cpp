// The wallet as a player meets it: the first boot's starting balances, a purchase made in the
// game scene, and the balances found again by the next run on the same device.
#include <gtest/gtest.h>

#include <vector>

#include "core/reflection/ContainerUtils.h"
#include "core/startup/GameLoading.h"
#include "economy/transactions/ITransactionManager.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/wallet/ResourceRecord.h"
#include "platform/di/Context.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/installers/GameProjectInstaller.h"
#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

// Boots the game through its project context and first scene, then reads, spends and reloads the
// wallet through the interfaces the container hands out. Boot has to run before Wallet or
// Balances, since both go through the current project context. Restart ends a run, and a second
// Boot builds the next one on what was saved under the same temporary directory. The tests compare
// whole balance lists, so an extra currency fails them as surely as a wrong amount.
class GameWallet : public testing::HostFixture {
 protected:
  GameWallet() : HostFixture({.dataPath = "assets"}) {}

  void Boot() {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<scene::GameProjectInstaller>();
    bool finished = false;
    // Subscribed before the scene loads, so the signal cannot be missed, and held in a local
    // because the handler writes to a flag on this stack frame. The loop gives up after 1800
    // frames, 30 s at 60 frames a second.
    const Subscription onFinished =
        core::GameLoading::OnLoadingFinished().Subscribe([&finished] { finished = true; });
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < 60 * 30 && !finished; ++frame)
      Step();
    ASSERT_TRUE(finished) << "start-up did not finish in 30 s";
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  }

  static economy::IWalletManager& Wallet() {
    return di::ProjectContext::Current().container().Resolve<economy::IWalletManager>();
  }
  // Copies the values out, so a list taken earlier does not change with later payments. The
  // comparison is by order too: Coin is expected before Gem.
  static std::vector<std::pair<std::string, int>> Balances() {
    std::vector<std::pair<std::string, int>> balances;
    for (const auto& [id, currency] : Wallet().GetAllBalances())
      balances.emplace_back(id, currency.Value());
    return balances;
  }
  using Balance = std::vector<std::pair<std::string, int>>;
};

TEST_F(GameWallet, APurchaseInTheGameSceneIsKeptByTheNextRun) {
  Boot();
  EXPECT_EQ(Balances(), (Balance{{"Coin", 50}, {"Gem", 5}}));
  EXPECT_EQ(Wallet().Get("Coin")->StaticData()->Icon, "Icons/Coin");

  auto& transactions =
      core::ContainerUtils::GetCurrentContainer().Resolve<economy::ITransactionManager>();
  const std::vector<economy::CostRecord> costs{{"Coin", 10, economy::PaymentType::Currency}};
  economy::PayoutRecord gem;
  gem.PayoutAssetId = "Gem";
  gem.PayoutAmount = 1;
  gem.Chance = 1;
  gem.AssetType = economy::AssetDefaultType::Currency;
  // The list holds a pointer to the local record, so gem has to outlive the transaction.
  const std::vector<const economy::PayoutRecordAbstract*> payouts{&gem};
  auto purchase = transactions.BeginTransaction(costs, payouts);
  ASSERT_TRUE(purchase.IsDone());
  const economy::TransactionResult result = purchase.GetResult();
  // The payout is a second step that takes the result of the first. Only after both are the
  // balances compared: 50 - 10 = 40 coins and 5 + 1 = 6 gems.
  auto grant = transactions.ReceivePayouts(result);
  ASSERT_TRUE(grant.IsCompletedSuccessfully());
  EXPECT_EQ(Balances(), (Balance{{"Coin", 40}, {"Gem", 6}}));

  Restart();  // quitting saves every record
  Boot();
  // The starting 50 and 5 are not granted again over saved balances.
  EXPECT_EQ(Balances(), (Balance{{"Coin", 40}, {"Gem", 6}}));
}

TEST_F(GameWallet, AnEarlierSavesMoneyBalanceIsGone) {
  {
    // The scope closes this store before the game boots, and Flush comes first so that the record
    // is in the file by then.
    storage::PreferenceStore prefs(TempDir() / "prefs.json");
    prefs.SetString("LD-WalletData", R"({"Balances":{"money":{"Id":"money","Value":900},)"
                                     R"("Gem":{"Id":"Gem","Value":2}}})");
    prefs.Flush();
  }
  Boot();
  // Coin has no saved entry and gets its starting 50, while Gem keeps the saved 2 instead of the
  // starting 5.
  EXPECT_EQ(Balances(), (Balance{{"Coin", 50}, {"Gem", 2}}));
  Restart();
  const std::string saved =
      storage::PreferenceStore(TempDir() / "prefs.json").GetString("LD-WalletData");
  EXPECT_EQ(saved.find("money"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("Coin":{"Id":"Coin","Value":50})"), std::string::npos) << saved;
}

}  // namespace
}  // namespace zorrel::game_test
