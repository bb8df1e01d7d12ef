/*
 * Pins down the stored JSON of the progression, item journal and user profile records and checks
 * some of the behaviour of their parts. NewGame, SomeJournal and SomeProfile build sample records
 * whose text must equal hand-written goldens byte for byte. Text and Document are the two ways of
 * writing, and Read is the way back, so a round trip passes through all three. Other tests feed
 * Read with reordered, incomplete or broken input, or call the records' own methods. A change of
 * member order, number format or defaults shows up here as a failed comparison and would also
 * change what existing saves mean.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/serial/Json.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/records/ItemJournal.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/records/UserProfile.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

template <class T>
std::string Text(const T& record) {
  return serial::ToJsonText(record);
}
// The same through the document writer.
template <class T>
std::string Document(const T& record) {
  return serial::DumpJson(serial::ToJson(record));
}

// Fills a default-built record in place, which is why a member absent from the text keeps its
// default. Errors from the parser and from the reader both pass through to the caller as
// exceptions.
template <class T>
T Read(std::string_view text) {
  T record;
  serial::ReadContext context;
  serial::ReadObject(serial::ParseJson(text), reflect::TypeOf<T>(), &record, context);
  return record;
}

// Builds one level with an opened and a closed zone that between them fill every keyed collection
// of a zone at least once. The closed zone leaves its lists empty, so the golden covers empty
// lists and maps as well.
LevelProgressionData NewGame() {
  LevelProgressionData progression;
  LevelData level;
  level.State.SetValue(PoiState::Opened);
  ZoneData open;
  open.State.SetValue(PoiState::Opened);
  TableGroupData group;
  group.Tables.emplace_back();
  // The group is copied into the zone, so its table has to be added before this line.
  open.TableGroups.push_back(group);
  WorkerData first;
  first.IsUnlocked = true;
  open.WorkerInZoneData.push_back(first);
  // Indexing creates an entry with default values. The key is not copied into the record, so
  // entries whose key is not 0 have their Id set by hand, as with the order under key 1.
  open.Dispensers[0];
  CrafterData crafter;
  crafter.Id = 2;
  crafter.CrafterId = "Oven";
  // The upgrade's name appears twice in the text, as the key and as the Type member, and both are
  // given here.
  crafter.Upgrades.emplace("Speed", world::Upgrade("Speed", 1));
  open.Crafters.emplace(2, crafter);
  // These are found by text key, so StringId is set while the numeric Id stays 0 in the golden.
  open.UpgradePois["Speed"].StringId = "Speed";
  ZoneData closed;
  closed.Id = 1;
  closed.BusinessModels[0];
  closed.OnlineOrders[1].Id = 1;
  closed.QueueTables[0];
  closed.AutoFillDispensers[3].Id = 3;
  // The braces copy both zones, so each must be complete by now. A later change to `open` or
  // `closed` would not reach the level.
  level.Zones = {open, closed};
  progression.UnlockedLevels.push_back(level);
  progression.UnlockedUI["Map"].Id = "Map";
  return progression;
}

// Written by hand from the stored format: holders as objects, enumerations as integers, integer
// keys as decimal text.
constexpr std::string_view kNewGame =
    R"({"CurrentLevelId":0,"UnlockedLevels":[{"Id":0,"PlacedCurrencyAmount":0,)"
    R"("State":{"Value":3,"HasValue":true},"IsCompleted":false,"Zones":[)"
    R"({"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":3,"HasValue":true},)"
    R"("TableGroups":[{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true},)"
    R"("Tables":[{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}}]}],)"
    R"("WorkerInZoneData":[{"Index":0,"IsHired":false,"IsUnlocked":true}],)"
    R"("Dispensers":{"0":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}}},)"
    R"("AutoFillDispensers":{},)"
    R"("Crafters":{"2":{"Id":2,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true},)"
    R"("CrafterId":"Oven","Upgrades":{"Speed":{"CurrentLevel":1,"Type":"Speed"}},)"
    R"("WorkerInCrafterData":[]}},"QueueTables":{},"BusinessModels":{},"OnlineOrders":{},)"
    R"("UpgradePois":{"Speed":{"Id":0,"StringId":"Speed","PlacedCurrencyAmount":0,)"
    R"("State":{"Value":0,"HasValue":true}}}},)"
    R"({"Id":1,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true},"TableGroups":[],)"
    R"("WorkerInZoneData":[],"Dispensers":{},)"
    R"("AutoFillDispensers":{"3":{"Id":3,"PlacedCurrencyAmount":0,)"
    R"("State":{"Value":0,"HasValue":true},"CurrentOutputItem":0}},"Crafters":{},)"
    R"("QueueTables":{"0":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}}},)"
    R"("BusinessModels":{"0":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true},)"
    R"("HireData":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}},)"
    R"("UpgradeData":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}},)"
    R"("StorageData":{"CurrentOutputItems":0}}},)"
    R"("OnlineOrders":{"1":{"Id":1,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true},)"
    R"("HireData":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}},)"
    R"("UpgradeData":{"Id":0,"PlacedCurrencyAmount":0,"State":{"Value":0,"HasValue":true}},)"
    R"("StorageData":{"CurrentOutputItems":0},"CurrentOrderNumber":0}},"UpgradePois":{}}]}],)"
    R"("UnlockedUI":{"Map":{"Id":"Map","State":{"Value":0,"HasValue":true}}}})";

TEST(WorldRecords, ANewGamesProgressionIsWrittenInTheStoredFormat) {
  EXPECT_EQ(Text(NewGame()), kNewGame);
}

ItemJournal SomeJournal() {
  ItemJournal journal;
  ItemData& carrot = journal.ItemDatas["Carrot"];
  carrot.Id = "Carrot";
  carrot.IsOpened.SetValue(true);
  carrot.SelectedIndex = 1;
  // No payment progress is set up for this look, so the golden has null for it. The second look
  // covers the case with progress.
  carrot.ItemReplacementDatas[0].IsOpened.SetValue(true);
  ItemReplacementRecord look;
  look.PurchaseAdsAmount = 3;
  ItemReplacementData& second = carrot.ItemReplacementDatas[1];
  second.Id = 1;
  // The progress takes its cost from the record, so the record must be attached before
  // InitializeAdsPaymentProgress. Its 3 ads become "CostAmount":3.0, and the amount left is then
  // lowered to 1.
  second.Record = &look;
  second.InitializeAdsPaymentProgress();
  second.AdsPaymentProgresses->SetRemainingAmount(1);
  // `look` ends with this function, so the pointer is cleared before the journal is returned. The
  // progress keeps the cost it was given.
  second.Record = nullptr;
  // Added after Carrot but written before it: the text follows key order, not the order of
  // insertion.
  journal.ItemDatas["Bandage"].Id = "Bandage";
  return journal;
}

constexpr std::string_view kJournal =
    R"({"ItemDatas":{"Bandage":{"Id":"Bandage","IsOpened":{"Value":false,"HasValue":true},)"
    R"("SelectedIndex":0,"ItemReplacementDatas":{}},)"
    R"("Carrot":{"Id":"Carrot","IsOpened":{"Value":true,"HasValue":true},"SelectedIndex":1,)"
    R"("ItemReplacementDatas":{"0":{"Id":0,"IsOpened":{"Value":true,"HasValue":true},)"
    R"("AdsPaymentProgresses":null},"1":{"Id":1,"IsOpened":{"Value":false,"HasValue":true},)"
    R"("AdsPaymentProgresses":{"CostRecord":{"CostAssetId":"ItemReplacement","CostAmount":3.0,)"
    R"("PaymentType":3},"RemainingAmount":1.0,"IsCompleted":false}}}}}})";

UserProfile SomeProfile() {
  UserProfile profile;
  // A fixed offset and a quarter second make the text independent of the machine: 15 s plus 0.25 s
  // is written as "15.25+02:00", without trailing zeros.
  profile.LastLoginTime =
      reflect::DateTime(2026, 3, 1, 9, 30, 15, reflect::DateTimeKind::Local, std::chrono::hours(2))
          .AddSeconds(0.25);
  profile.SelectedSkinId = "Vet";
  profile.PlayerSkinData.emplace("Vet", PlayerSkin("Vet"));
  // Used as a key, the enumeration is written by name, "None" or "Menu", unlike enumeration
  // values, which are integers. Menu is filled first here, yet None comes first in the text.
  profile.PlayerUpgrades[UpgradeRecord::ShowType::Menu].emplace("Speed",
                                                                world::Upgrade("Speed", 3));
  profile.PlayerUpgrades[UpgradeRecord::ShowType::None].emplace("Hidden",
                                                                world::Upgrade("Hidden", 1));
  profile.PermanentBoosters = {"Magnet"};
  return profile;
}

constexpr std::string_view kProfile =
    R"({"UserName":null,"Avatar":null,"LastLoginTime":"2026-03-01T09:30:15.25+02:00",)"
    R"("SelectedSkinId":"Vet","PlayerSkinData":{"Vet":{"Id":"Vet"}},)"
    R"("PlayerUpgrades":{"None":{"Hidden":{"CurrentLevel":1,"Type":"Hidden"}},)"
    R"("Menu":{"Speed":{"CurrentLevel":3,"Type":"Speed"}}},"PermanentBoosters":["Magnet"],)"
    R"("CurrentInteractionToolId":{"Value":null,"HasValue":true}})";

// Written as text or as a document, read back and written again: the same bytes.
TEST(WorldRecords, EachRecordRoundTripsToTheSameBytes) {
  // `again` is a plain function pointer that hides the record type behind text, so one loop can
  // handle three types. Its lambdas must stay without captures to convert to it.
  struct Case {
    const char* name;
    std::string written;
    std::string document;
    std::string golden;
    std::string (*again)(const std::string&);
  };
  const Case cases[] = {
      {"progression", Text(NewGame()), Document(NewGame()), std::string(kNewGame),
       [](const std::string& t) { return Text(Read<LevelProgressionData>(t)); }},
      {"journal", Text(SomeJournal()), Document(SomeJournal()), std::string(kJournal),
       [](const std::string& t) { return Text(Read<ItemJournal>(t)); }},
      {"profile", Text(SomeProfile()), Document(SomeProfile()), std::string(kProfile),
       [](const std::string& t) { return Text(Read<UserProfile>(t)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The golden is checked for both writers separately, since a round trip alone would also pass
    // if writer and reader shared the same mistake.
    EXPECT_EQ(c.written, c.golden);
    EXPECT_EQ(c.document, c.golden);
    EXPECT_EQ(c.again(c.written), c.written);
  }
}

TEST(WorldRecords, ReadersTakeMembersInAnyOrderKeepDefaultsAndDropExtras) {
  // The text holds an unknown member, a State with its two members swapped, and a crafter whose
  // Upgrades come before its Id.
  const auto zone =
      Read<ZoneData>(R"({"Future":[1,2],"State":{"HasValue":true,"Value":2},"Id":4,)"
                     R"("Crafters":{"1":{"Upgrades":{"Fast":{"Type":"Fast"}},"Id":1}}})");
  EXPECT_EQ(zone.Id, 4);
  EXPECT_EQ(zone.State.Value(), PoiState::Unlocked);
  EXPECT_EQ(zone.PlacedCurrencyAmount, 0);
  const world::Upgrade& fast = zone.Crafters.at(1).Upgrades.at("Fast");
  EXPECT_EQ(fast.Type(), "Fast");
  // The text gives no level, so this 1 is the default of the upgrade.
  EXPECT_EQ(fast.CurrentLevel(), 1);
  // An unknown member is skipped while reading and not carried along, so the next save no longer
  // has it.
  EXPECT_EQ(Text(zone).find("Future"), std::string::npos);

  const auto profile = Read<UserProfile>(
      R"({"CurrentInteractionToolId":{"Value":"Net","HasValue":true},)"
      R"("LastLoginTime":"2026-03-01T23:30:00-05:00","PlayerSkinData":{"Cap":{"Id":"Cap"}}})");
  EXPECT_EQ(profile.CurrentInteractionToolId.Value(), "Net");
  EXPECT_EQ(profile.PlayerSkinData.at("Cap").Id(), "Cap");
  EXPECT_FALSE(profile.UserName.has_value());
  // Another offset names the same instant: times compare in UTC.
  EXPECT_EQ(profile.LastLoginTime,
            reflect::DateTime(2026, 3, 2, 4, 30, 0, reflect::DateTimeKind::Utc));
  // Although times compare by instant, the offset is kept and written back as it was read, not
  // converted to UTC.
  EXPECT_NE(Text(profile).find("\"2026-03-01T23:30:00-05:00\""), std::string::npos);

  const auto journal = Read<ItemJournal>(
      R"({"ItemDatas":{"Hay":{"ItemReplacementDatas":{"0":{"AdsPaymentProgresses":)"
      R"({"RemainingAmount":2,"IsCompleted":true,"CostRecord":{"CostAssetId":"ItemReplacement",)"
      R"("CostAmount":5,"PaymentType":3}}}}}}})");
  const auto& progress =
      *journal.ItemDatas.at("Hay").ItemReplacementDatas.at(0).AdsPaymentProgresses;
  // The text claims IsCompleted while 2 are still to be paid. The stored flag is not taken over:
  // the progress reports itself as not completed.
  EXPECT_FLOAT_EQ(progress.RemainingAmount(), 2);
  EXPECT_FALSE(progress.IsCompleted());
}

class UserProfileClock : public testing::HostFixture {};

TEST_F(UserProfileClock, AProfileStartsAtTheClocksLocalNow) {
  // Must be set before the profile is built, because the profile takes its time from the clock on
  // construction.
  clock().SetLocalOffset(std::chrono::hours(-3));
  UserProfile profile;
  // Checked on its own, since comparing the times would also succeed with a different offset for
  // the same instant.
  EXPECT_EQ(profile.LastLoginTime.Offset(), std::chrono::hours(-3));
  EXPECT_EQ(profile.LastLoginTime, reflect::DateTime::FromUtc(clock().UtcNow()));
}

TEST(WorldRecords, UnreadableDocumentsFailTheReader) {
  // Four kinds of damage: a state number of 9, a text where a number belongs, an object where a
  // list belongs, and a text that breaks off. The first three are valid JSON and fail only when
  // the record is filled.
  const char* texts[] = {
      R"({"UnlockedLevels":[{"State":{"Value":9,"HasValue":true}}]})",
      R"({"UnlockedLevels":[{"Id":"abc"}]})",
      R"({"UnlockedLevels":[{"Zones":{}}]})",
      R"({"UnlockedLevels":[)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Read<LevelProgressionData>(text), std::exception);
  }
}

TEST(WorldRecords, SelectionHiringAndStationRowsBehaveAsTheirOwnersExpect) {
  ItemData item;
  item.SelectedIndex = 1;
  item.Initialize();
  int applied = 0;
  auto subscription = item.OnApplyChanges().Subscribe([&](ItemData* changed) {
    EXPECT_EQ(changed, &item);
    ++applied;
  });
  // Nothing has been chosen since Initialize, so applying tells the subscribers nothing.
  item.ApplyChanges();
  EXPECT_EQ(applied, 0);
  // A new choice is only held back at first: SelectedIndex stays 1 until ApplyChanges takes over
  // the 2 and announces it once.
  item.UpdateSelection(2);
  EXPECT_EQ(item.SelectedIndex, 1);
  item.ApplyChanges();
  EXPECT_EQ(item.SelectedIndex, 2);
  EXPECT_EQ(applied, 1);

  WorkerData worker;
  int hired = 0;
  auto hiring = worker.OnPurchaseCompleted().Subscribe([&] { ++hired; });
  worker.HireWorker();
  // Hiring a worker who is already hired announces nothing, so the count stays at 1.
  worker.HireWorker();
  EXPECT_TRUE(worker.IsHired);
  EXPECT_EQ(hired, 1);

  // The station keeps pointers into these records, as the address comparisons below show, so they
  // have to live as long as the station uses them.
  BusinessModelRecord bare;
  BusinessModelRecord withSteps;
  withSteps.UpgradeRecords.emplace_back().UpgradeCostAmount = 5;
  BusinessModelData station;
  station.SetBusinessModelRecord(&bare);
  EXPECT_EQ(station.HireData.Record(), &bare.HireRecord);
  // A record without upgrade steps gives no upgrade row, and null is the expected answer.
  EXPECT_EQ(station.UpgradeData.Record(), nullptr);
  EXPECT_EQ(station.Record(), &bare);
  // Setting another record replaces the old links. The upgrade part now points to the first step
  // of the new record, both through Record() and through UpgradeRecord.
  station.SetBusinessModelRecord(&withSteps);
  EXPECT_EQ(station.UpgradeData.Record(), &withSteps.UpgradeRecords[0]);
  EXPECT_EQ(station.UpgradeData.UpgradeRecord, &withSteps.UpgradeRecords[0]);
}

}  // namespace
}  // namespace zorrel::scene
