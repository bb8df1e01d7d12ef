/*
 * Checks how asset clouds, claims, icons and reward widgets behave when AssetService runs over a
 * real wallet, real tables and real pools. CloudTest builds its scene in the constructor:
 * templates and catalogue entries first, then tables and records, then the hierarchy, and last the
 * service that refers to them. A test spawns a cloud or makes a claim, steps frames, and reads the
 * Holder counters, the balances and the coin panel's parent. Booster payouts go to a fake that
 * only records ids.
 */
#include "economy/assets/AssetService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/template/audio/AudioController.h"
#include "economy/assets/RewardItemView.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/transactions/AssetServices.h"
#include "economy/transactions/TransactionManager.h"
#include "economy/wallet/WalletManager.h"
#include "platform/assets/Addressables.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "progression/quests/MainQuestRewardRecord.h"
#include "progression/quests/RewardRecord.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/items/ItemController.h"
#include "tests/core/PooledAssets.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/MasterDataFixture.h"
#include "tests/support/StubScreenManager.h"

namespace zorrel::economy {
namespace {

// A HUD element that counts what the clouds told it.
class Holder final : public engine::Component, public IAssetUIHolder {
 public:
  ui::RectTransform* GetTargetTransform() override { return GetComponent<ui::RectTransform>(); }
  void OnAssetFlyingStart() override { ++starts; }
  void OnAssetFlyingHittedTarget() override { ++hits; }
  void OnAssetFlyingComplete() override { ++completes; }
  int starts = 0, hits = 0, completes = 0;
};

// Boosters granted, in order.
class BoosterPayouts final : public IPayoutService {
 public:
  const std::string& AssetType() const override { return type; }
  async::Task<> ReceivePayout(const Asset& asset) override {
    granted.push_back(asset.AssetId);
    co_return;
  }
  std::string type = "Booster";
  std::vector<std::string> granted;
};

class ScreenRoot final : public zorrel::testing::StubScreenManager {
 public:
  engine::Transform* CurrentRootScreen() const override { return root; }
  engine::Transform* root = nullptr;
};

class CloudTest : public zorrel::testing::MasterDataFixture {
 protected:
  CloudTest() {
    templates["CommonFloatingAsset"] =
        Doc("CommonFloatingAsset",
            {{"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}});
    templates["DefaultAssetItem"] =
        Doc("DefaultAssetItem",
            {{"children", {{{"name", "Icon"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}});
    engine::SceneDocuments::Current().SetTemplateSource(
        [this](std::string_view key) -> std::optional<serial::Json> {
          auto found = templates.find(std::string(key));
          if (found == templates.end())
            return std::nullopt;
          return found->second;
        });
    auto& catalogue = assets::Addressables::Current();
    for (const char* key : {"CommonFloatingAsset", "DefaultAssetItem"})
      catalogue.AddEntry({key, "", "GameObject", {}, serial::Json::object()});
    // Long enough that every sound keeps its own source for the test to read.
    for (const char* key : {"coin_appear", "coin_pickup"})
      catalogue.AddEntry({key, "", "AudioClip", {}, serial::Json{{"length", 30}}});
    for (const char* key : {"Icons/Coin", "Icons/Speed", "Avatars/Basic"})
      catalogue.AddEntry({key, "", "Sprite", {}, serial::Json::object()});

    resources.DeserializeFromCsv(economy::testing::kResourceCsv);
    wallet.InitializeData(std::make_shared<WalletData>());
    boosters.DeserializeFromCsv(
        "Id,Description,Title,Icon,Model,Duration,LifeTime,CharacterId,BoosterType,ToolId,Target,"
        "TargetStat,ModifierOperator,ModifierMagnitude,TargetSlot,Mesh,Mesh_F,RewardId,"
        "RewardNumber,RewardType\n"
        "Speed,,Speed,Icons/Speed,,30,0,,Stat,,Player,MovementSpeed,Add,1,,,,,,\n");
    skinTable.DeserializeFromCsv(
        "Id,Title,Description,Avatar,ModelAssetPath,IsDefault,Target,TargetStat,ModifierOperator,"
        "ModifierMagnitude,TargetSlot,Mesh,Mesh_F\nBasic,Basic,,Avatars/Basic,Skins/Basic,true,,,,,"
        ",,\n");
    skins.InitializeData(std::make_shared<scene::UserProfile>());

    audio.Init(&audioSettings, Make("Audio"));
    screen.AddComponent<ui::Canvas>();
    screen.AddComponent<ui::RectTransform>();
    reward.AddComponent<ui::RectTransform>();
    hud.AddComponent<ui::Canvas>();
    hud.AddComponent<ui::RectTransform>();
    bar.AddComponent<ui::RectTransform>();
    // The bar lays out its children, so lifting the coin panel out would close the gap unless
    // something holds its place. That is why tests check that the bar ends with one child again.
    bar.AddComponent<ui::HorizontalLayoutGroup>();
    coinPanel = &Target(coin);
    boosterPanel = &Target(booster);
    service = std::make_unique<AssetService>(wallet, world.library, skins, boosters, items,
                                             transactions, world.pools, world.container, screens);
    world.container.BindInstance<AssetService>(*service);
    service->RegisterAssetFlyingTarget("Currency", "Coin", *coinPanel);
    service->RegisterAssetFlyingTarget("Booster", "", *boosterPanel);
    Step(3);  // the cloud setting loads
  }

  static serial::Json Doc(const std::string& name, serial::Json object) {
    object["name"] = name;
    return serial::Json{{"name", name}, {"objects", {object}}};
  }
  // The RectTransform goes on before the Holder, which looks it up on the same object whenever the
  // target transform is asked for.
  Holder& Target(engine::GameObject& object) {
    object.AddComponent<ui::RectTransform>();
    return object.AddComponent<Holder>();
  }
  // Counts direct children that are active and carry an Image. Icons returned to the pool drop out
  // of the count, whether they were switched off or moved away.
  int Elements(engine::GameObject& target) const {
    int n = 0;
    for (int i = 0; i < target.transform().childCount(); ++i) {
      engine::GameObject& child = target.transform().GetChild(i)->gameObject();
      n += child.activeSelf() && child.GetComponent<ui::Image>() != nullptr;
    }
    return n;
  }
  // Picks out the sources that hold the collect clip and sorts their pitches, because the order of
  // the sources need not be the order of arrival. A source with no clip is skipped before the
  // cloud setting is touched.
  std::vector<float> CollectPitches() const {
    std::vector<float> pitches;
    for (audio::AudioSource* source : audio.AudioSources()) {
      if (source->clip != nullptr && source->clip == service->CloudSetting()->CollectAudioClip)
        pitches.push_back(source->pitch);
    }
    std::sort(pitches.begin(), pitches.end());
    return pitches;
  }
  void Fly(float seconds = 2) { StepSeconds(seconds); }

  // Order matters from here down: later members take references to earlier ones, and destruction
  // runs in reverse, so the service goes first and the pools and tables outlive it.
  zorrel::testing::PooledAssets world;
  std::map<std::string, serial::Json> templates;
  ResourceBlueprint resources;
  WalletManager wallet{master, resources, logService};
  WalletPayoutService walletPayout{wallet};
  BoosterPayouts boosterPayouts;
  TransactionManager transactions{{}, {&walletPayout, &boosterPayouts}};
  scene::BoosterBlueprint boosters;
  scene::PlayerSkinBlueprint skinTable;
  PlayerSkinManager skins{master, skinTable, world.pools};
  scene::ItemBlueprint itemTable;
  scene::ItemController items{master, world.library, itemTable, world.pools};
  ScreenRoot screens;
  core::AudioSettings audioSettings;
  core::AudioController audio;

  engine::GameObject& screen = Make("Reward Screen");
  engine::GameObject& reward = Make("Reward", screen);
  engine::GameObject& hud = Make("HUD");
  engine::GameObject& bar = Make("Bar", hud);
  engine::GameObject& coin = Make("CoinPanel", bar);
  engine::GameObject& booster = Make("BoosterIndicator", hud);
  Holder* coinPanel = nullptr;
  Holder* boosterPanel = nullptr;
  std::unique_ptr<AssetService> service;
};

// An amount of 250 is cut to 100 icons, while 3 stays 3. Both amounts run on one fixture, so the
// second cloud starts from whatever the first one gave back.
TEST_F(CloudTest, ACloudShowsAtMostAHundredIcons) {
  for (const auto& [amount, shown] : {std::pair{250, 100}, std::pair{3, 3}}) {
    SCOPED_TRACE(amount);
    bool done = false;
    service->SpawnAssetCloud(
        "Currency", "Coin", &reward.transform(), amount, nullptr, [&] { done = true; }, false);
    // Read before a single frame has passed: the icons are already children of the target when the
    // spawn call returns.
    EXPECT_EQ(Elements(coin), shown);
    EXPECT_EQ(coin.transform().parent(), &screen.transform());  // lifted over the reward screen
    Fly();
    EXPECT_TRUE(done);
    EXPECT_EQ(Elements(coin), 0);  // back in their pool
    EXPECT_EQ(coin.transform().parent(), &bar.transform());
  }
}

// Three icons land, yet the hit callback and the panel's hit each fire once, for the first
// arrival. The collect sound plays for each arrival, 0.01 higher each time: 0.90, 0.91, 0.92.
TEST_F(CloudTest, TheFirstArrivalHitsOnceAndEachArrivalRaisesThePitch) {
  int hits = 0;
  bool done = false;
  service->SpawnAssetCloud(
      "Currency", "Coin", &reward.transform(), 3, [&] { ++hits; }, [&] { done = true; }, true);
  Fly();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(coinPanel->starts, 1);
  EXPECT_EQ(coinPanel->hits, 1);
  EXPECT_EQ(coinPanel->completes, 1);
  EXPECT_TRUE(done);
  const std::vector<float> pitches = CollectPitches();
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_FLOAT_EQ(pitches[0], 0.9f);
  EXPECT_FLOAT_EQ(pitches[1], 0.91f);
  EXPECT_FLOAT_EQ(pitches[2], 0.92f);
  EXPECT_FALSE(service->FindTarget("Currency", "Coin")->IsActive);
}

// Granting and showing are separate: the balance and the booster list change inside the call, with
// no frame stepped, while the returned task stays open until both clouds have ended.
TEST_F(CloudTest, AClaimGrantsAtOnceAndEndsWithTheLastCloud) {
  const int before = wallet.Get("Coin")->Value();
  auto claim = service->ClaimRewardWithAnimation(
      {{"Coin", 30, "Currency"}, {"Speed", 1, "Booster"}}, &reward.transform(), false);
  EXPECT_EQ(wallet.Get("Coin")->Value(), before + 30);
  EXPECT_EQ(boosterPayouts.granted, std::vector<std::string>{"Speed"});
  EXPECT_FALSE(claim.IsDone());
  StepSeconds(0.5f);
  EXPECT_FALSE(claim.IsDone());
  EXPECT_EQ(coinPanel->hits + boosterPanel->hits, 0);  // nothing has landed yet
  Fly();
  EXPECT_TRUE(claim.IsCompletedSuccessfully());
  EXPECT_EQ(boosterPanel->completes, 1);
  EXPECT_EQ(service->ActiveClouds(), 0);
}

// The second cloud starts 0.3 seconds into the first, when the panel already sits under the
// screen. If it took that parent as the panel's home, the panel would finish there and not in the
// bar.
TEST_F(CloudTest, TwoCloudsToOneTargetBothEndWithTheTargetBack) {
  int done = 0;
  service->SpawnAssetCloud(
      "Currency", "Coin", &reward.transform(), 5, nullptr, [&] { ++done; }, false);
  StepSeconds(0.3f);
  service->SpawnAssetCloud(
      "Currency", "Coin", &reward.transform(), 5, nullptr, [&] { ++done; }, false);
  EXPECT_EQ(coin.transform().parent(), &screen.transform());
  Fly();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(coinPanel->starts, 2);
  EXPECT_EQ(coin.transform().parent(), &bar.transform());
  EXPECT_EQ(bar.transform().childCount(), 1);  // no placeholder left behind
}

// With the scale at zero, scaled time stands still, so a cloud driven by it would never finish.
TEST_F(CloudTest, TheCloudFliesAtTimeScaleZero) {
  engine::Time::SetTimeScale(0);
  bool done = false;
  service->SpawnAssetCloud(
      "Currency", "Coin", &reward.transform(), 4, nullptr, [&] { done = true; }, false);
  Fly();
  EXPECT_TRUE(done);
  // The scale is global, so it goes back to 1 here. The check above is an EXPECT, which lets the
  // test reach this line even when it fails.
  engine::Time::SetTimeScale(1);
}

// Each claim must be over one frame after the call, or one frame after its target is destroyed.
// The cases differ in why: there is nothing to give, nowhere to show it, or the target is gone.
// Coins are still granted when their cloud cannot be shown.
TEST_F(CloudTest, AClaimAlwaysEndsWithTheTargetBack) {
  struct Case {
    const char* name;
    std::vector<Asset> assets;
    bool noReward;       // no reward transform and no root screen
    bool freshService;   // claimed before the cloud setting has loaded
    bool destroyTarget;  // the target goes mid-flight
    int coins;           // granted
  };
  // The destroying case has to stay last: it removes the coin object that the earlier cases share
  // and check.
  const Case cases[] = {
      {"an empty list", {}, false, false, false, 0},
      {"an amount of zero", {{"Coin", 0, "Currency"}}, false, false, false, 0},
      {"a negative amount", {{"Coin", -3, "Currency"}}, false, false, false, 0},
      {"no reward transform", {{"Coin", 5, "Currency"}}, true, false, false, 5},
      {"the cloud not loaded yet", {{"Coin", 5, "Currency"}}, false, true, false, 5},
      {"a missing target", {{"Ruby", 5, "Currency"}}, false, false, false, 0},
      {"the target destroyed mid-flight", {{"Coin", 5, "Currency"}}, false, false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AssetService> fresh;
    core::GameAssets freshLibrary;
    AssetService* claimer = service.get();
    if (c.freshService) {
      // A library of its own has loaded nothing yet.
      fresh = std::make_unique<AssetService>(wallet, freshLibrary, skins, boosters, items,
                                             transactions, world.pools, world.container, screens);
      fresh->RegisterAssetFlyingTarget("Currency", "Coin", *coinPanel);
      claimer = fresh.get();
    }
    const int before = wallet.Get("Coin")->Value();
    auto claim = claimer->ClaimRewardWithAnimation(
        c.assets, c.noReward ? nullptr : &reward.transform(), false);
    if (c.destroyTarget) {
      // At 0.3 seconds the icons are still in the air, so the target vanishes under a running
      // cloud.
      StepSeconds(0.3f);
      engine::Object::Destroy(&coin);
    }
    Step();
    EXPECT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_EQ(wallet.Get("Coin")->Value(), before + c.coins);
    // The destroyed panel must not be touched, so the hierarchy is checked only in the other
    // cases.
    if (!c.destroyTarget) {
      EXPECT_EQ(coin.transform().parent(), &bar.transform());
      EXPECT_EQ(bar.transform().childCount(), 1);
    }
    EXPECT_FALSE(claimer->FindTarget("Currency", "Coin")->IsActive);
  }
  EXPECT_EQ(Logged("Target transform for asset Currency - Ruby not found!"), 1);
  EXPECT_EQ(Logged("Error while spawning asset cloud"), 1);
}

// An icon request can end in three ways: a known id gives its sprite, the type Pet ends with null
// and no error, and an unknown id of a known type faults.
TEST_F(CloudTest, IconsAndItemsComeFromTheirTables) {
  auto skinIcon = service->GetAssetIcon("PlayerSkin", "Basic");
  auto none = service->GetAssetIcon("Pet", "Rex");
  Step(3);
  ASSERT_TRUE(skinIcon.IsDone());
  render::SpritePtr avatar = skinIcon.GetResult();
  ASSERT_NE(avatar, nullptr);
  ASSERT_TRUE(none.IsDone());
  EXPECT_EQ(none.GetResult(), nullptr);

  auto item = service->SpawnAssetItem("PlayerSkin", "Basic");
  Step(3);
  ASSERT_TRUE(item.IsDone());
  engine::GameObject* made = item.GetResult();
  ASSERT_NE(made, nullptr);
  auto* renderer = made->GetComponentInChildren<render::SpriteRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite, avatar);

  // The fault is there without a step, so the row lookup fails inside the call itself.
  auto missing = service->GetAssetIcon("Booster", "Nowhere");
  EXPECT_TRUE(missing.IsFaulted());
}

// The last argument of SpawnRewards decides whether earlier widgets are cleared. Two are spawned,
// then one more with true, and one stays visible where adding would have left three.
TEST_F(CloudTest, RewardWidgetsAreResetAndARebindNeverTakesAnEarlierIcon) {
  engine::GameObject& prefab = Make("RewardItem");
  prefab.SetActive(false);
  auto& itemTemplate = prefab.AddComponent<RewardItemView>();
  engine::GameObject& content = Make("Content");

  std::vector<progression::RewardRecord> two = {{"Coin", 5, "Currency"}, {"Speed", 1, "Booster"}};
  std::vector<RewardItemView*> first =
      service->SpawnRewards(two, itemTemplate, content.transform(), false);
  ASSERT_EQ(first.size(), 2u);
  std::vector<RewardItemView*> again =
      service->SpawnRewards({{"Coin", 9, "Currency"}}, itemTemplate, content.transform(), true);
  ASSERT_EQ(again.size(), 1u);
  int shown = 0;
  for (int i = 0; i < content.transform().childCount(); ++i)
    shown += content.transform().GetChild(i)->gameObject().activeSelf();
  EXPECT_EQ(shown, 1);  // the two earlier widgets went back to their pool first

  // One widget bound twice before its first icon arrives shows only the second one's icon.
  engine::GameObject& widget = Make("Widget");
  auto& image = widget.AddComponent<ui::Image>();
  auto& text = widget.AddComponent<ui::Text>();
  auto& view = widget.AddComponent<RewardItemView>();
  view.image = &image;
  view.numText = &text;
  // This widget comes from AddComponent and not from the service, so its dependencies have to be
  // injected by hand before it is bound.
  world.container.Inject(view);
  // No frame passes between the two binds, so the Coin icon is still on its way when Speed is
  // asked for. The number changes at once, hence 2 before any step.
  view.BindData(progression::RewardRecord{"Coin", 5, "Currency"});
  view.BindData(progression::MainQuestRewardRecord{"Speed", 2, "Booster"});
  EXPECT_EQ(text.text(), "2");
  // Gives both icons time to arrive; a late Coin icon would replace the right one here if the
  // first bind still counted.
  Step(3);
  ASSERT_NE(image.sprite, nullptr);
  auto speed = service->GetAssetIcon("Booster", "Speed");
  Step(2);
  EXPECT_EQ(image.sprite, speed.GetResult());
}

}  // namespace
}  // namespace zorrel::economy
