/*
 * Checks which skins a player owns and wears after loading, selecting and unlocking, and how the
 * worn skin's effect and model follow. Load builds a new manager over a table made from the row
 * constants and a profile, which may come from Saved. Tests then compare the manager's answers
 * with the profile, since both must name the same worn skin. FakeEffects stands in for the effect
 * service and is reached through a scene context, not through the manager's constructor.
 */
#include "economy/skins/PlayerSkinManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/blueprint/BlueprintErrors.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/SkinRecord.h"
#include "tests/core/PooledAssets.h"
#include "tests/support/MasterDataFixture.h"

namespace zorrel::economy {
namespace {

// The row constants each fill these 13 columns and end with a newline, so they can be joined in
// whatever order a test needs.
constexpr const char* kHeader =
    "Id,Title,Description,Avatar,ModelAssetPath,IsDefault,Target,TargetStat,ModifierOperator,"
    "ModifierMagnitude,TargetSlot,Mesh,Mesh_F\n";
constexpr const char* kBasic = "Basic,Basic,,Avatars/Basic,Skins/Basic,true,,,,,,,\n";
constexpr const char* kRunner =
    "Runner,Runner,,Avatars/Runner,Skins/Runner,false,Player,MovementSpeed,Add,2,,,\n";
constexpr const char* kPlain = "Plain,Plain,,Avatars/Plain,Skins/Plain,false,,,,,,,\n";

// Records what the skins applied and took off.
class FakeEffects final : public world::EffectServices {
 public:
  // Puts all stat rows of one call into a single entry, so one applied skin counts as one effect
  // when it is taken off again.
  std::vector<world::GameEffectTempData> ApplyInfiniteEffect(
      scene::TargetType, const data::BlueprintByRow<scene::StatModifierRecord>& stats,
      const data::BlueprintByRow<scene::VisualModifierRecord>&) override {
    world::GameEffectTempData applied;
    for (const scene::StatModifierRecord& stat : stats)
      applied.StatModifiers[stat.TargetStat] = stat.ModifierMagnitude;
    active.push_back(applied);
    return {applied};
  }
  // Adds the size of the list it is given but clears all active effects, which is enough while one
  // skin is worn at a time.
  void RemoveEffect(const std::vector<world::GameEffectTempData>& effects) override {
    removed += static_cast<int>(effects.size());
    active.clear();
  }
  std::vector<world::GameEffectTempData> active;
  int removed = 0;
};

class SkinsTest : public testing::MasterDataFixture {
 protected:
  // Loads `profile` against a table of `rows`, counting OnSkinSelected from the start.
  void Load(const std::string& rows,
            std::shared_ptr<scene::UserProfile> profile = std::make_shared<scene::UserProfile>()) {
    table.DeserializeFromCsv(std::string(kHeader) + rows);
    this->profile = profile;
    // The table is filled before the manager loads the profile, and the subscription is made
    // before InitializeData, because loading can itself select a skin and that selection has to be
    // counted.
    skins = std::make_unique<PlayerSkinManager>(master, table, world.pools);
    selected = skins->OnSkinSelected().Subscribe([this] { ++selections; });
    skins->InitializeData(profile);
  }
  static std::shared_ptr<scene::UserProfile> Saved(std::vector<std::string> owned,
                                                   std::string worn) {
    auto profile = std::make_shared<scene::UserProfile>();
    for (const std::string& id : owned)
      profile->PlayerSkinData.emplace(id, scene::PlayerSkin(id));
    profile->SelectedSkinId = worn;
    return profile;
  }
  const scene::PlayerSkin* Worn() const { return skins->GetSelectedSkin(); }

  // The manager refers to the pools and the table, so both are declared before it and outlive it.
  testing::PooledAssets world;
  scene::PlayerSkinBlueprint table;
  std::shared_ptr<scene::UserProfile> profile;
  std::unique_ptr<PlayerSkinManager> skins;
  Subscription selected;
  int selections = 0;
};

// A saved worn skin is kept, without an event, as long as its row exists. Otherwise the last
// default in table order is worn and one selection is raised. With Basic and Second both marked
// default, Second is worn and both are owned.
TEST_F(SkinsTest, LoadingOwnsTheDefaultsAndKeepsAWearableWornSkin) {
  struct Case {
    const char* name;
    std::string rows;
    std::vector<std::string> owned;
    std::string worn;
    const char* expectWorn;  // null: nothing wearable
    int expectSelections;
    std::vector<std::string> expectOwned;
  };
  const Case cases[] = {
      {"first run", kBasic, {}, "", "Basic", 1, {"Basic"}},
      {"a saved worn skin stays when a new default row appears",
       std::string(kBasic) + kRunner + "Fresh,Fresh,,A,Skins/Fresh,true,,,,,,,\n",
       {"Basic", "Runner"},
       "Runner",
       "Runner",
       0,
       {"Basic", "Fresh", "Runner"}},
      {"a saved worn skin whose row is gone falls back to the default",
       kBasic,
       {"Basic", "Gone"},
       "Gone",
       "Basic",
       1,
       {"Basic", "Gone"}},
      {"two defaults: the last in table order is worn",
       std::string(kBasic) + "Second,Second,,A,Skins/Second,true,,,,,,,\n",
       {},
       "",
       "Second",
       1,
       {"Basic", "Second"}},
      {"no default at all", kRunner, {}, "", nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the count restarts before Load, which may raise a selection.
    selections = 0;
    Load(c.rows, c.owned.empty() && c.worn.empty() ? std::make_shared<scene::UserProfile>()
                                                   : Saved(c.owned, c.worn));
    if (c.expectWorn == nullptr) {
      EXPECT_EQ(Worn(), nullptr);
    } else {
      ASSERT_NE(Worn(), nullptr);
      EXPECT_EQ(Worn()->Id(), c.expectWorn);
      EXPECT_EQ(profile->SelectedSkinId, c.expectWorn);
    }
    EXPECT_EQ(selections, c.expectSelections);
    std::vector<std::string> owned;
    for (const auto& [id, skin] : profile->PlayerSkinData)
      owned.push_back(id);
    EXPECT_EQ(owned, c.expectOwned);
  }
}

// An owned id without a table row stays in the profile and still counts as unlocked, which gives
// the count of 2. Its StaticData is null, so code that reads a skin's row has to check for that
// first.
TEST_F(SkinsTest, ASavedSkinWhoseRowIsGoneKeepsItsEntryButCannotBeWorn) {
  Load(std::string(kBasic), Saved({"Basic", "Gone"}, "Basic"));
  const scene::PlayerSkin* gone = skins->GetSkin("Gone");
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->StaticData, nullptr);
  EXPECT_TRUE(skins->IsSkinUnlocked("Gone"));
  EXPECT_FALSE(skins->SelectSkin("Gone"));
  EXPECT_TRUE(skins->IsSkinSelected("Basic"));
  EXPECT_EQ(skins->UnlockedSkinCount(), 2);
  // The record still saves the entry.
  EXPECT_NE(serial::ToJson(*profile).dump().find("\"Gone\""), std::string::npos);
}

TEST_F(SkinsTest, SelectAndUnlockChangeTheWornSkinOnlyWhenTheyShould) {
  Load(std::string(kBasic) + kRunner + kPlain);
  // Loading has already put Basic on and raised one selection; the counts below start after it.
  selections = 0;
  EXPECT_FALSE(skins->SelectSkin("Basic"));   // already worn
  EXPECT_FALSE(skins->SelectSkin("Runner"));  // not owned
  EXPECT_EQ(selections, 0);

  skins->UnlockSkin("Runner");  // bought: owned and worn
  EXPECT_TRUE(skins->IsSkinSelected("Runner"));
  // Compares addresses: the skin points at the table's own row and not at a copy, so the table has
  // to outlive it.
  EXPECT_EQ(skins->GetSkin("Runner")->StaticData, &table.GetDataById("Runner"));
  EXPECT_EQ(selections, 1);

  EXPECT_TRUE(skins->SelectSkin("Basic"));
  EXPECT_EQ(selections, 2);
  skins->UnlockSkin("Runner");  // owned already: the worn skin stays
  EXPECT_TRUE(skins->IsSkinSelected("Basic"));
  EXPECT_EQ(selections, 2);

  // Unlocking an unknown id logs an error and adds no entry, while asking for its record throws.
  skins->UnlockSkin("Nowhere");
  EXPECT_FALSE(skins->IsSkinUnlocked("Nowhere"));
  EXPECT_EQ(Logged("Skin Nowhere is not in the PlayerSkin table"), 1);
  EXPECT_THROW(skins->GetSkinRecord("Nowhere"), data::InvalidDataError);
}

// Selecting a skin does not touch effects; ActiveSelectedSkinEffect does the swap. It takes off
// what the earlier call recorded, so removed goes from 0 to 1 when Plain replaces Runner.
TEST_F(SkinsTest, SwappingToAPlainSkinRemovesTheEarlierEffect) {
  FakeEffects effects;
  engine::GameObject& context = engine::GameObject::Create("Context");
  // The context is switched off while the installer is added, so the binding is in place by the
  // time the context becomes active.
  context.SetActive(false);
  context.AddComponent<di::SceneContext>().AddInstaller(
      [&effects](di::Container& c) { c.BindInstance<world::EffectServices>(effects); });
  context.SetActive(true);

  Load(std::string(kBasic) + kRunner + kPlain, Saved({"Basic", "Runner", "Plain"}, "Runner"));
  skins->ActiveSelectedSkinEffect();
  ASSERT_EQ(effects.active.size(), 1u);
  EXPECT_EQ(effects.active[0].StatModifiers.at(world::StatType::MovementSpeed), 2);

  ASSERT_TRUE(skins->SelectSkin("Plain"));
  skins->ActiveSelectedSkinEffect();
  EXPECT_EQ(effects.removed, 1);
  EXPECT_TRUE(effects.active.empty());
  // If the previous call had kept Runner's record, this one would raise removed to 2.
  skins->ActiveSelectedSkinEffect();  // nothing recorded, nothing removed twice
  EXPECT_EQ(effects.removed, 1);
}

// Runner is in the table but is neither default nor owned, so nothing is worn. The model task is
// then already complete with null, without a step, and the reason is logged.
TEST_F(SkinsTest, WithNothingWearableTheModelIsNoneAndTheEffectOnlyComesOff) {
  Load(kRunner);
  auto model = skins->GetSelectedSkinObject();
  ASSERT_TRUE(model.IsDone());
  EXPECT_EQ(model.GetResult(), nullptr);
  EXPECT_EQ(Logged("No wearable skin is selected"), 1);
  skins->ActiveSelectedSkinEffect();  // no scene, no effect service: nothing happens
}

TEST_F(SkinsTest, TheWornSkinsModelComesFromThePools) {
  // The template has to be served before the model is requested, because the worn skin's asset
  // path is the key used to load it.
  world.ServeTemplate("Skins/Basic", "LayoutElement");
  Load(kBasic);
  auto model = skins->GetSelectedSkinObject();
  Step(2);
  ASSERT_TRUE(model.IsDone());
  engine::GameObject* made = model.GetResult();
  ASSERT_NE(made, nullptr);
  // Tests for a prefix only, so the pooled object's name may carry more after the key.
  EXPECT_EQ(made->name().rfind("Skins/Basic", 0), 0u);
}

}  // namespace
}  // namespace zorrel::economy
