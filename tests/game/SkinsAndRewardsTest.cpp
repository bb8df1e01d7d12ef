// The player's skins and the reward claim as a booted game meets them: the first run dresses
// the player in the default skin and saves it, the next run wears it again without changing
// anything, and a claim from the game scene pays at once even with no HUD target to fly to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reflection/ContainerUtils.h"
#include "economy/assets/AssetService.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/engine/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

class GameSkins : public GameFixture {
 protected:
  int Logged(const std::string& part) const {
    int n = 0;
    for (const auto& entry : log.Entries())
      n += entry.message.find(part) != std::string::npos;
    return n;
  }
  std::string SavedProfile() const {
    return storage::PreferenceStore(TempDir() / "prefs.json").GetString("LD-UserProfile");
  }
  static economy::PlayerSkinManager& Skins() {
    return core::ContainerUtils::GetCurrentContainer().Resolve<economy::PlayerSkinManager>();
  }
  engine::LogCapture log;
  static constexpr const char* kDressed = "Nothing wearable is worn: the player wears Default";
};

TEST_F(GameSkins, AFirstRunWearsTheDefaultSkinAndTheNextRunKeepsIt) {
  Boot();
  EXPECT_TRUE(Skins().IsSkinSelected("Default"));
  EXPECT_FALSE(Skins().IsSkinUnlocked("Runner"));
  EXPECT_EQ(Logged(kDressed), 1);

  Restart();  // quitting saves every record
  const std::string saved = SavedProfile();
  EXPECT_NE(saved.find(R"("SelectedSkinId":"Default")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("PlayerSkinData":{"Default":{"Id":"Default"}})"), std::string::npos)
      << saved;

  Boot();
  EXPECT_TRUE(Skins().IsSkinSelected("Default"));
  EXPECT_EQ(Logged(kDressed), 1);  // worn already: the second run raised no selection
  EXPECT_EQ(Skins().UnlockedSkinCount(), 1);
}

TEST_F(GameSkins, AClaimFromTheGameScenePaysAtOnceWithoutAHudTarget) {
  Boot();
  auto& wallet = di::ProjectContext::Current().container().Resolve<economy::IWalletManager>();
  const int before = wallet.Get("Coin")->Value();
  auto& assets = core::ContainerUtils::GetCurrentContainer().Resolve<economy::AssetService>();
  auto claim = assets.ClaimRewardWithAnimation({{"Coin", 25, "Currency"}}, nullptr, true);
  EXPECT_TRUE(claim.IsCompletedSuccessfully());
  EXPECT_EQ(wallet.Get("Coin")->Value(), before + 25);
  EXPECT_EQ(Logged("Target transform for asset Currency - Coin not found!"), 1);
}

}  // namespace
}  // namespace zorrel::game_test
