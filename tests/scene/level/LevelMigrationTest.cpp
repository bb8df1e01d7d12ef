// A tree saved under older tables loads under the current ones: entries without a row are kept
// and saved again, rows without an entry get one, and the next save loses nothing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scene/level/LevelFixture.h"

namespace zorrel::scene::level_test {
namespace {

// Whether every member and element of `before` is in `after` with the same value (lists may
// have grown, objects may have gained members).
bool Keeps(const serial::Json& after, const serial::Json& before, std::string& where) {
  // Objects may gain members, since only the keys of `before` are looked up. On a loss each level
  // puts its key in front of the path as the recursion returns, so a wrong value under a, element
  // 0, b reads "a/0/b/".
  if (before.is_object()) {
    if (!after.is_object())
      return false;
    for (auto it = before.begin(); it != before.end(); ++it) {
      if (!after.contains(it.key()) || !Keeps(after[it.key()], it.value(), where)) {
        where = it.key() + "/" + where;
        return false;
      }
    }
    return true;
  }
  // Lists are compared by position, so new elements may only be appended: [1, 2] is kept in [1, 2,
  // 3] but lost in [3, 1, 2]. A list that became shorter fails as a whole, and the path then ends
  // at the list without an index.
  if (before.is_array()) {
    if (!after.is_array() || after.size() < before.size())
      return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (!Keeps(after[i], before[i], where)) {
        where = std::to_string(i) + "/" + where;
        return false;
      }
    }
    return true;
  }
  return after == before;
}

// One save and load under two sets of tables. `before` and `now` each change a fresh default set,
// so a row dropped only in `before` is an added row at load, and one dropped only in `now` is a
// removed row.
struct Migration {
  const char* name;
  std::function<void(Tables&)> before;  // the tables the tree was saved under
  std::function<void(Tables&)> now;     // the tables it loads under
  // Optional change to the saved tree between save and load; nullptr leaves the function empty and
  // the loop skips it.
  std::function<void(serial::Json&)> edit;
  std::function<void(LevelFixture&, const LevelData&)> check;
};

// Erases every row that holds this value in the column; rows without the column stay.
void DropRow(std::vector<Row>& rows, const std::string& column, const std::string& value) {
  std::erase_if(rows, [&](const Row& row) {
    auto found = row.find(column);
    return found != row.end() && found->second == value;
  });
}

// Makes Logged public for the check lambdas. They receive a LevelFixture& and cast it down, which
// holds because the loop passes the running test itself.
class LevelMigration : public LevelFixture {
 public:
  using LevelFixture::Logged;
};

TEST_F(LevelMigration, ATreeSavedUnderOlderTablesLoadsAndTheNextSaveLosesNothing) {
  const auto none = [](Tables&) {};
  const std::vector<Migration> cases = {
      {"a saved upgrade point without a row", none,
       [](Tables& t) { t.levels[0].erase("UpgradePOIId"); }, nullptr,
       [](LevelFixture&, const LevelData& level) {
         // The entry outlives its table cell: it still gets a record, which carries the saved key
         // as its id.
         const UpgradePoiData& speed = level.Zones[0].UpgradePois.at("Speed");
         ASSERT_NE(speed.UpgradePoiRecord, nullptr);
         EXPECT_EQ(speed.UpgradePoiRecord->UpgradePOIId, "Speed");
         EXPECT_FALSE(speed.UpgradePoiRecord->IsPermanentOpened());
       }},
      {"a zone row removed", none, [](Tables& t) { DropRow(t.levels, "ZoneId", "1"); }, nullptr,
       [](LevelFixture& f, const LevelData& level) {
         ASSERT_EQ(level.Zones.size(), 2u);
         EXPECT_EQ(level.Zones[1].ZoneRecord, nullptr);
         EXPECT_NE(level.Zones[0].ZoneRecord, nullptr);
         EXPECT_EQ(static_cast<LevelMigration&>(f).Logged("Level 0 zone 1 has no table row"), 1);
       }},
      {"a zone row added", [](Tables& t) { DropRow(t.levels, "ZoneId", "1"); }, none, nullptr,
       [](LevelFixture&, const LevelData& level) {
         ASSERT_EQ(level.Zones.size(), 2u);
         EXPECT_EQ(level.Zones[1].Id, 1);
         EXPECT_EQ(level.Zones[1].State.Value(), PoiState::Disabled);
         EXPECT_NE(level.Zones[1].ZoneRecord, nullptr);
       }},
      {"a crafter row removed", none, [](Tables& t) { t.crafters.clear(); }, nullptr,
       [](LevelFixture& f, const LevelData& level) {
         const CrafterData& oven = level.Zones[0].Crafters.at(1);
         EXPECT_EQ(oven.CrafterRecord, nullptr);
         EXPECT_EQ(oven.Upgrades.size(), 2u);
         EXPECT_EQ(oven.WorkerInCrafterData.size(), 2u);
         EXPECT_EQ(static_cast<LevelMigration&>(f).Logged("crafter 1 (Oven) has no table row"), 1);
       }},
      {"a worker row added", [](Tables& t) { t.levels[2].erase("WorkerId"); }, none, nullptr,
       [](LevelFixture&, const LevelData& level) {
         // The older tables lack one worker id, so two workers are saved and the third is appended
         // at load, still locked.
         ASSERT_EQ(level.Zones[0].WorkerInZoneData.size(), 3u);
         EXPECT_FALSE(level.Zones[0].WorkerInZoneData[2].IsUnlocked);
         EXPECT_NE(level.Zones[0].WorkerInZoneData[2].HireWorkerRecord, nullptr);
       }},
      {"an unknown current level", none, none,
       [](serial::Json& saved) { saved["CurrentLevelId"] = 5; },
       [](LevelFixture& f, const LevelData& level) {
         EXPECT_EQ(level.Id, 0);
         EXPECT_EQ(static_cast<LevelMigration&>(f).Logged("The saved current level 5"), 1);
       }},
  };
  for (const Migration& c : cases) {
    SCOPED_TRACE(c.name);
    Tables old;
    c.before(old);
    Start(nullptr, old);
    // The player has made progress: a bought table, a hired worker, coins on a pad.
    record->UnlockedLevels[0].Zones[0].TableGroups[0].Tables[1].State.SetValue(PoiState::Opened);
    record->UnlockedLevels[0].Zones[0].WorkerInZoneData[1].IsHired = true;
    record->UnlockedLevels[0].Zones[0].PlacedCurrencyAmount = 12;
    serial::Json before = Saved();
    if (c.edit)
      c.edit(before);
    Tables current;
    c.now(current);
    // The first start may have logged too; clearing here makes the counts in `check` cover only
    // the load under the current tables.
    log.Clear();
    LevelData* loaded = nullptr;
    // Subscribed before the second Start, because the level is announced during that call.
    const Subscription onLoaded =
        LevelController::OnLevelDataLoaded().Subscribe([&](LevelData& level) { loaded = &level; });
    Start(Reread(before), current);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(controller->CurrentLevelData(), loaded);
    c.check(*this, *loaded);
    serial::Json after = Saved();
    // The one case with an edit saves level 5 and loads as level 0, so this member is expected to
    // differ. Another case with an edit would also have to end at level 0.
    if (c.edit)
      before["CurrentLevelId"] = 0;
    std::string where;
    EXPECT_TRUE(Keeps(after, before, where)) << "lost at " << where;
  }
}

}  // namespace
}  // namespace zorrel::scene::level_test
