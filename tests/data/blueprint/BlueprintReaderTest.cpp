/*
 * CSV text is read into reflected records, and the results, errors and log lines are compared with
 * what the table dialect promises. The record types come first and cover each shape a table can
 * take: nested records, lists, keyed collections, inherited members, a converter for a whole row
 * and a table of named parameters. A row with a key opens a record; a row whose key cell is empty
 * feeds the collections of the record above it, and the same rule repeats inside each collection.
 * The tests then go from rows and keys through failures and converters to writing back and the
 * parameter table.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/blueprint/CellText.h"
#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/engine/Debug.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data::readertest {

// Cells give these by name, as in "Supplier:1.5"; the number 0 is accepted as well.
enum class Kind { Supplier, Crafter };
ZORREL_REFLECT_ENUM(Kind, Supplier, Crafter)

struct TableRecord {
  // As the first plain member this is the key of its collection: a row with a TableId adds a
  // table, a row without one adds none.
  int TableId = 0;
  int Capacity = 0;
};
ZORREL_REFLECT(TableRecord, TableId, Capacity)

struct ZoneRecord {
  int ZoneId = 0;
  std::string Name;
  // With the record type alone the collection is a list, reached by position. ModifierRecord below
  // is held by key instead.
  BlueprintByRow<TableRecord> Tables;
};
ZORREL_REFLECT(ZoneRecord, ZoneId, Name, Tables)

struct CostRecord {
  std::string CostType;
  int CostAmount = 0;
};
ZORREL_REFLECT(CostRecord, CostType, CostAmount)

struct LevelRecord {
  int Level = 0;
  std::string SceneName;
  std::vector<int> Rewards;
  std::map<Kind, float> Speeds;
  BlueprintByRow<ZoneRecord> Zones;
  // Stays empty when the CostType cell, the key of the nested record, is empty.
  std::optional<CostRecord> Cost;
};
// The nested attribute spreads Cost over columns of the same row, CostType and CostAmount; the
// header has no column named Cost.
ZORREL_REFLECT(LevelRecord, Level, SceneName, Rewards, Speeds, Zones,
               (Cost, NestedBlueprintAttribute{}))

struct LevelBlueprint : GenericBlueprintReaderByRow<int, LevelRecord> {};
ZORREL_REFLECT_CLASS(LevelBlueprint, (BlueprintReaderAttribute{"Levels"}))

struct ModifierRecord {
  std::string TargetStat;
  float Magnitude = 0;
};
ZORREL_REFLECT(ModifierRecord, TargetStat, Magnitude)

struct EffectRecord {
  std::string EffectId;
  // With a key type in front, the records are looked up by key, here TargetStat, through
  // TryGetValue.
  BlueprintByRow<std::string, ModifierRecord> Modifiers;
};
ZORREL_REFLECT(EffectRecord, EffectId, Modifiers)

struct BoosterRecord {
  std::string Id;
  float Duration = 0;
  // Not optional, so a row without an EffectId leaves a default record here, with an empty id and
  // no modifiers.
  EffectRecord Effect;
};
ZORREL_REFLECT(BoosterRecord, Id, Duration, (Effect, NestedBlueprintAttribute{}))

struct BoosterBlueprint : GenericBlueprintReaderByRow<std::string, BoosterRecord> {};
ZORREL_REFLECT_CLASS(BoosterBlueprint, (BlueprintReaderAttribute{"Booster"}))

// Every kind of cell that must not be empty, and a key that comes from the table class.
struct StatRecord {
  std::string Name;
  int Count = 0;
  float Speed = 0;
  bool Enabled = false;
  Kind Type = Kind::Supplier;
  std::string Id;
};
ZORREL_REFLECT(StatRecord, Name, Count, Speed, Enabled, Type, Id)

struct StatBlueprint : GenericBlueprintReaderByRow<std::string, StatRecord> {};
// The attribute overrides the rule of the first plain member, which would have made Name the key.
ZORREL_REFLECT_CLASS(StatBlueprint, (CsvHeaderKeyAttribute{"Id"}))

// No key attribute anywhere: the first plain member is the key, wherever its column stands.
struct ItemRecord {
  std::string ItemType;
  int Price = 0;
};
ZORREL_REFLECT(ItemRecord, ItemType, Price)

struct ItemBlueprint : GenericBlueprintReaderByRow<std::string, ItemRecord> {};
ZORREL_REFLECT(ItemBlueprint)

struct MiscParams : GenericBlueprintReaderByCol<MiscParams> {
  int StartMoney = 0;
  // The initial value matters: a parameter that has no row in the table keeps it.
  float WelcomeBackBaseConstant = 1;
  // One cell holds the whole map, with commas between the pairs and a colon inside each:
  // "60:1,3600:2.5".
  std::map<float, float> WelcomeBackOfflineTimeMultiplier;
};
ZORREL_REFLECT(MiscParams, StartMoney, WelcomeBackBaseConstant, WelcomeBackOfflineTimeMultiplier)

// A stall inherits its tables and its rent from a declared base class.
struct StallRecord {
  std::string StallId;
  BlueprintByRow<TableRecord> Tables;
  std::optional<CostRecord> Rent;
};
ZORREL_REFLECT(StallRecord, StallId, Tables, (Rent, NestedBlueprintAttribute{}))

struct MarketStallRecord : StallRecord {
  int StallNumber = 0;
};
// The members declared here count before the inherited ones when the key is chosen. That is why
// the market table is keyed by the whole number StallNumber and not by the text StallId.
ZORREL_REFLECT_CLASS(MarketStallRecord, (reflect::Base<StallRecord>), StallNumber)

struct MarketBlueprint : GenericBlueprintReaderByRow<int, MarketStallRecord> {};
ZORREL_REFLECT_CLASS(MarketBlueprint, (BlueprintReaderAttribute{"Market"}))

// A record built whole from its row by a converter of its own: X counts the letters of its cell.
struct PointRecord {
  int Id = 0;
  int X = 0;
};
struct PointFromRow : ICustomTypeConverter<PointRecord> {
  // Returning nullopt for an empty first cell makes the table skip the row, so it adds no record.
  std::optional<PointRecord> ConvertFromCsv(const BlueprintRow& row) override {
    if (row.Cell(0).empty())
      return std::nullopt;
    // Cells are taken by position and not by column name, so a table using this converter must
    // have Id first and X second. Text that isn't a whole number in the first cell fails in
    // GetField.
    return PointRecord{CsvHelper::GetField<int>(row, 0), int(row.Cell(1).size())};
  }
  std::string ConvertToString(const PointRecord& value) override { return std::to_string(value.X); }
};
ZORREL_REFLECT_CLASS(PointRecord,
                     (CustomTypeConverterAttribute<PointRecord>{std::make_shared<PointFromRow>()}),
                     Id, X)

struct PointBlueprint : GenericBlueprintReaderByRow<int, PointRecord> {};
ZORREL_REFLECT(PointBlueprint)

namespace {

// The Orphan row comes before any level, so it belongs to no record and is dropped. In the first
// level's rows, table 11 has neither Level nor ZoneId and joins zone 0 of level 1; the row with
// ZoneId 1 opens the zone Yard, and table 21 then goes to that one. The line starting with # is a
// comment, so its apostrophe and colon don't matter.
constexpr std::string_view kLevels =
    "Level,SceneName,Rewards,Speeds,ZoneId,Name,TableId,Capacity,CostType,CostAmount\n"
    ",,,,9,Orphan,99,9,,\n"
    "# designers' note: the first level\n"
    "1,Meadow,\"1,2\",Supplier:1.5,0,Gate,10,4,coins,100\n"
    ",,,,,,11,2,,\n"
    ",,,,1,Yard,20,3,,\n"
    ",,,,,,21,1,,\n"
    "2,\"Cave, \"\"deep\"\"\",,,0,Den,30,5,,\n";

TEST(GenericBlueprintReaderByRow, ContinuationRowsFillTheLastRecordsCollectionsLevelByLevel) {
  LevelBlueprint levels;
  levels.DeserializeFromCsv(kLevels);
  ASSERT_EQ(levels.Count(), 2u);

  const LevelRecord& meadow = levels.GetDataById(1);
  EXPECT_EQ(meadow.SceneName, "Meadow");
  EXPECT_EQ(meadow.Rewards, (std::vector<int>{1, 2}));
  EXPECT_EQ(meadow.Speeds, (std::map<Kind, float>{{Kind::Supplier, 1.5f}}));
  // Zone 9 isn't among them: the rows before the first level were not saved up for it.
  ASSERT_EQ(meadow.Zones.Count(), 2u);
  EXPECT_EQ(meadow.Zones[0].Name, "Gate");
  ASSERT_EQ(meadow.Zones[0].Tables.Count(), 2u);
  EXPECT_EQ(meadow.Zones[0].Tables[1].TableId, 11);
  EXPECT_EQ(meadow.Zones[1].Name, "Yard");
  ASSERT_EQ(meadow.Zones[1].Tables.Count(), 2u);
  EXPECT_EQ(meadow.Zones[1].Tables[0].Capacity, 3);
  ASSERT_TRUE(meadow.Cost.has_value());
  EXPECT_EQ(meadow.Cost->CostType, "coins");
  EXPECT_EQ(meadow.Cost->CostAmount, 100);

  const LevelRecord& cave = levels.GetDataById(2);
  // Inside a quoted cell the comma is text and each doubled quote stands for one.
  EXPECT_EQ(cave.SceneName, "Cave, \"deep\"");
  EXPECT_TRUE(cave.Rewards.empty());
  ASSERT_EQ(cave.Zones.Count(), 1u);
  EXPECT_EQ(cave.Zones[0].Tables.Count(), 1u);
  // Its cost's key cell is empty: no nested record.
  EXPECT_FALSE(cave.Cost.has_value());

  // Row order is kept, and a second read replaces the content.
  std::vector<int> order;
  for (const auto& [level, record] : levels)
    order.push_back(level);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  levels.DeserializeFromCsv(
      "Level,SceneName,Rewards,Speeds,ZoneId,Name,TableId,Capacity,CostType,CostAmount\n"
      "5,Beach,,,,,,,,\n");
  // Levels 1 and 2 are gone, so a read starts from an empty table and doesn't add to the old one.
  EXPECT_EQ(levels.Count(), 1u);
  EXPECT_TRUE(levels.ContainsKey(5));
}

TEST(GenericBlueprintReaderByRow, NestedRecordsFeedTheirOwnCollectionsAndNeverTheRecordBefore) {
  BoosterBlueprint boosters;
  boosters.DeserializeFromCsv(
      "Id,Duration,EffectId,TargetStat,Magnitude\n"
      "speed,10,fast,Speed,1.5\n"
      ",,,Power,2\n"
      "shield,5,,,\n"
      ",,,Power,9\n");
  const BoosterRecord& speed = boosters.GetDataById("speed");
  EXPECT_EQ(speed.Effect.EffectId, "fast");
  ASSERT_EQ(speed.Effect.Modifiers.Count(), 2u);
  // The value must be the 2 from the speed rows. Had the row below the shield slipped back to the
  // record before, its Power of 9 would have reached this collection.
  EXPECT_FLOAT_EQ(speed.Effect.Modifiers.TryGetValue("Power")->Magnitude, 2.0f);
  // The shield has no effect; the row after it belongs to nobody.
  EXPECT_EQ(boosters.GetDataById("shield").Effect.EffectId, "");
  EXPECT_TRUE(boosters.GetDataById("shield").Effect.Modifiers.empty());
}

TEST(GenericBlueprintReaderByRow, InheritedCollectionsAndNestedRecordsGetTheirRows) {
  MarketBlueprint market;
  market.DeserializeFromCsv(
      "StallNumber,StallId,TableId,Capacity,CostType,CostAmount\n"
      "1,north,10,4,coins,50\n"
      ",,11,2,,\n"
      "2,south,20,1,,\n");
  const MarketStallRecord& north = market.GetDataById(1);
  // StallId is filled from its column like an own member, although the base class declares it.
  EXPECT_EQ(north.StallId, "north");
  // The continuation row finds Tables through the base class, and south below starts again with an
  // empty list.
  ASSERT_EQ(north.Tables.Count(), 2u);
  EXPECT_EQ(north.Tables[1].TableId, 11);
  ASSERT_TRUE(north.Rent.has_value());
  EXPECT_EQ(north.Rent->CostAmount, 50);
  const MarketStallRecord& south = market.GetDataById(2);
  ASSERT_EQ(south.Tables.Count(), 1u);
  EXPECT_EQ(south.Tables[0].Capacity, 1);
  EXPECT_FALSE(south.Rent.has_value());
}

TEST(GenericBlueprintReaderByRow, DuplicateKeyFailsTheReadAndKeepsTheRowsBefore) {
  ItemBlueprint items;
  try {
    items.DeserializeFromCsv("ItemType,Price\nbone,1\nfish,2\nbone,3\nmilk,4\n");
    ADD_FAILURE() << "a repeated key must fail the read";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "An item with the same key has already been added. Key: bone");
  }
  // Reading stops at the second bone. Bone and fish stay, the first bone keeps its price of 1, and
  // milk is not reached. A caller that catches the exception holds a partly filled table.
  EXPECT_EQ(items.Count(), 2u);
  EXPECT_EQ(items.GetDataById("bone").Price, 1);
}

// Small collections search their keys in order and larger ones through the index: a repeat is
// refused on either side of the switch, and every key before it is still found.
TEST(GenericBlueprintReaderByRow, RepeatsFailOnEitherSideOfTheIndexedSize) {
  for (int count = 1; count <= 20; ++count) {
    std::string text = "ItemType,Price\n";
    for (int i = 0; i < count; ++i)
      text += "k" + std::to_string(i) + "," + std::to_string(i) + "\n";
    // The first, the middle and the last key are repeated in turn; with a single key all three are
    // k0.
    for (int repeat : {0, count / 2, count - 1}) {
      SCOPED_TRACE(std::to_string(count) + " keys, k" + std::to_string(repeat) + " repeated");
      ItemBlueprint items;
      EXPECT_THROW(items.DeserializeFromCsv(text + "k" + std::to_string(repeat) + ",99\n"),
                   std::invalid_argument);
      ASSERT_EQ(items.Count(), std::size_t(count));
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(items.GetDataById("k" + std::to_string(i)).Price, i);
      // Keys run from k0 to k(count - 1), so this one was never added. It guards against a lookup
      // that reports any key as present.
      EXPECT_FALSE(items.ContainsKey("k" + std::to_string(count)));
    }
  }
}

// Enough keys to grow the key index many times over: every key is found at its row, absent
// keys are not (the default key 0 and "" included), and a repeat late in the table still fails.
TEST(GenericBlueprintReaderByRow, ManyKeysAreFoundAtTheirRowsAndRepeatsStillFail) {
  std::string text = "ItemType,Price\n";
  // 7919 and 1000 share no factor, so the remainders run through 0 to 999 once each in a scattered
  // order: row 0 is item0, row 1 item919, row 2 item838. The price holds the row number, which
  // ties every key to its row.
  for (int i = 0; i < 1000; ++i)
    text += "item" + std::to_string(i * 7919 % 1000) + "," + std::to_string(i) + "\n";
  ItemBlueprint items;
  // The added key isn't a repeat, since the loop's keys end at item999; it makes record 1001.
  items.DeserializeFromCsv(text + "item7919,5\n");
  ASSERT_EQ(items.Count(), 1001u);
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "item" + std::to_string(i * 7919 % 1000);
    ASSERT_TRUE(items.ContainsKey(key)) << key;
    EXPECT_EQ(items.GetDataById(key).Price, i);
    // Iteration follows the rows of the table, whatever order the index keeps its keys in.
    EXPECT_EQ(items.begin()[i].first, key);
  }
  EXPECT_FALSE(items.ContainsKey(""));
  EXPECT_FALSE(items.ContainsKey("item1000"));
  // "item" is the beginning of all these keys but a key itself in no row, so a lookup has to
  // compare whole strings.
  EXPECT_EQ(items.TryGetValue("item"), nullptr);

  ItemBlueprint repeated;
  EXPECT_THROW(repeated.DeserializeFromCsv(text + "item999,1\n"), std::invalid_argument);
  EXPECT_EQ(repeated.Count(), 1000u);
  // The first row of the repeated key holds its record.
  EXPECT_EQ(repeated.GetDataById("item999").Price, items.GetDataById("item999").Price);

  // Integer keys: negative, zero and sparse ones, and keys added to a table already read.
  LevelBlueprint levels;
  std::string rows =
      "Level,SceneName,Rewards,Speeds,ZoneId,Name,TableId,Capacity,CostType,CostAmount\n";
  // In seven of the nine numbers the low six bits are zero, so an index that went by low bits
  // alone would crowd them together.
  for (int level : {-5, 0, 1 << 20, 3, -(1 << 30), 64, 128, 256, 512})
    rows += std::to_string(level) + ",S" + std::to_string(level) + ",,,,,,,,\n";
  levels.DeserializeFromCsv(rows);
  ASSERT_EQ(levels.Count(), 9u);
  for (int level : {-5, 0, 1 << 20, 3, -(1 << 30), 64, 128, 256, 512})
    EXPECT_EQ(levels.GetDataById(level).SceneName, "S" + std::to_string(level));
  EXPECT_FALSE(levels.ContainsKey(1));
  // Behaves as in the standard maps: it gives the entry and whether it is new. Adding this way
  // must keep the key index up to date, as the lookup of 7 below checks.
  auto [added, isNew] = levels.try_emplace(7);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(added->first, 7);
  // Key 0 is already there, so nothing is added and its record stays as read. The count therefore
  // rises from 9 to 10 by the 7 alone.
  EXPECT_FALSE(levels.try_emplace(0).second);
  EXPECT_EQ(levels.try_emplace(0).first->second.SceneName, "S0");
  EXPECT_TRUE(levels.ContainsKey(7));
  EXPECT_EQ(levels.Count(), 10u);
}

// Records whose collections hold more, fewer or no items than the record before: each gets
// exactly its own rows, in a list and in a keyed collection.
TEST(GenericBlueprintReaderByRow, CollectionsOfUnevenSizesGetExactlyTheirOwnRows) {
  LevelBlueprint levels;
  levels.DeserializeFromCsv(
      "Level,SceneName,Rewards,Speeds,ZoneId,Name,TableId,Capacity,CostType,CostAmount\n"
      "1,A,,,0,Z0,1,1,,\n,,,,,,2,2,,\n,,,,,,3,3,,\n"
      ",,,,1,Z1,4,4,,\n"
      ",,,,2,Z2,,,,\n"
      ",,,,3,Z3,5,5,,\n,,,,,,6,6,,\n,,,,,,7,7,,\n,,,,,,8,8,,\n,,,,,,9,9,,\n"
      "2,B,,,0,Z4,10,10,,\n");
  std::vector<std::vector<int>> tables;
  for (const auto& [level, record] : levels) {
    for (const ZoneRecord& zone : record.Zones) {
      auto& ids = tables.emplace_back();
      // Packs a table into one number so that a mismatch shows both halves: table 3 with capacity
      // 3 gives 33, table 10 with capacity 10 gives 110.
      for (const TableRecord& table : zone.Tables)
        ids.push_back(table.TableId * 10 + table.Capacity);
    }
  }
  // The empty list is zone Z2: its row has a ZoneId but no TableId, so the zone exists without a
  // table.
  EXPECT_EQ(tables,
            (std::vector<std::vector<int>>{{11, 22, 33}, {44}, {}, {55, 66, 77, 88, 99}, {110}}));

  BoosterBlueprint boosters;
  boosters.DeserializeFromCsv(
      "Id,Duration,EffectId,TargetStat,Magnitude\n"
      "a,1,e,S1,1\n,,,S2,2\n,,,S3,3\n"
      "b,1,e,S1,4\n"
      "c,1,e,S1,5\n,,,S4,6\n,,,S5,7\n,,,S6,8\n");
  EXPECT_EQ(boosters.GetDataById("a").Effect.Modifiers.Count(), 3u);
  EXPECT_EQ(boosters.GetDataById("b").Effect.Modifiers.Count(), 1u);
  const auto& modifiers = boosters.GetDataById("c").Effect.Modifiers;
  ASSERT_EQ(modifiers.Count(), 4u);
  EXPECT_FLOAT_EQ(modifiers.TryGetValue("S6")->Magnitude, 8.0f);
  // S2 was read for "a" alone. Finding it under "c" would mean that entries of an earlier, longer
  // collection were left in place.
  EXPECT_EQ(modifiers.TryGetValue("S2"), nullptr);
  EXPECT_FLOAT_EQ(boosters.GetDataById("a").Effect.Modifiers.TryGetValue("S3")->Magnitude, 3.0f);
}

// Text cells may be empty, but numbers, flags and enumerations may not.
TEST(GenericBlueprintReaderByRow,
     EmptyNumberFlagOrEnumerationCellFailsNamingTableKeyColumnAndText) {
  const std::string header = "Name,Count,Speed,Enabled,Type,Id\n";
  // Each row is complete but for one cell, paired with the name of the column that must be blamed.
  for (auto [row, column] :
       std::vector<std::pair<std::string, std::string>>{{"cat,,1.5,true,Crafter,c1", "Count"},
                                                        {"cat,3,,true,Crafter,c1", "Speed"},
                                                        {"cat,3,1.5,,Crafter,c1", "Enabled"},
                                                        {"cat,3,1.5,true,,c1", "Type"}}) {
    StatBlueprint stats;
    try {
      stats.DeserializeFromCsv(header + row + "\n");
      ADD_FAILURE() << column << " must not read empty";
    } catch (const BlueprintCellError& error) {
      // rfind with position 0 tests whether the message starts with this text. The two blanks
      // after the colon enclose the empty cell text. The key c1 is named although its column
      // stands after the cell that fails.
      EXPECT_EQ(std::string(error.what())
                    .rfind("zorrel.data.readertest.StatBlueprint, zorrel.data - c1 - " + column +
                               " :  - The conversion cannot be performed.",
                           0),
                0u)
          << error.what();
    }
  }
  StatBlueprint stats;
  // The same row with every cell filled must read, which shows that the failures above came from
  // the gaps alone.
  stats.DeserializeFromCsv(header + "cat,3,1.5,true,Crafter,c1\n");
  EXPECT_EQ(stats.GetDataById("c1").Type, Kind::Crafter);
}

TEST(GenericBlueprintReaderByRow, BadCellTextIsNamedInTheError) {
  ItemBlueprint items;
  // The message names table, key, column and cell text, then repeats the text and gives the member
  // type, so a designer can find the cell without a debugger.
  try {
    items.DeserializeFromCsv("ItemType,Price\nbone,12x\n");
    ADD_FAILURE();
  } catch (const BlueprintCellError& error) {
    EXPECT_EQ(
        std::string(error.what()),
        "zorrel.data.readertest.ItemBlueprint, zorrel.data - bone - Price : 12x - The conversion "
        "cannot be performed.\n    Text: '12x'\n    MemberType: int\n");
  }
}

TEST(GenericBlueprintReaderByRow, MissingColumnRaisesFieldDontExistInBlueprint) {
  engine::LogCapture log;
  ItemBlueprint items;
  // A missing column is its own exception type, apart from the cell error, and is written to the
  // log as well as thrown.
  EXPECT_THROW(items.DeserializeFromCsv("ItemType\nbone\n"), FieldDontExistInBlueprint);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "GetField - Price:Field with name 'Price' does not exist."));
  // A cell with too few parts is reported the same way.
  LevelBlueprint levels;
  // "Supplier" has one part where a pair such as "Supplier:1.5" needs two; the missing second part
  // counts as a field that doesn't exist.
  EXPECT_THROW(levels.DeserializeFromCsv("Level,SceneName,Rewards,Speeds,Zones\n1,a,,Supplier,\n"),
               FieldDontExistInBlueprint);
}

TEST(GenericBlueprintReaderByRow, HostileTablesSayWhatIsWrongInAShortMessage) {
  struct Case {
    const char* name;
    std::string csv;
    // Records left in the table after the attempt. It can be above 0 even when the read fails,
    // because rows before the bad one stay.
    std::size_t count;    // records read
    std::string error;    // "" when the table reads
    std::string warning;  // "" when nothing is logged
  };
  // Much longer than a message may get; the error must show the first 64 bytes and the full size.
  const std::string huge(100000, 'x');
  const Case cases[] = {
      {"the key column in the wrong case", "itemtype,Price\nbone,1\nfish,2\n", 0,
       "ItemBlueprint, zorrel.data: the key column 'ItemType' is missing (the header has "
       "'itemtype': the letter case differs)",
       ""},
      {"the key column twice", "ItemType,Price,ItemType\nbone,1,x\n", 0,
       "the key column 'ItemType' is in the header more than once", ""},
      {"no key column", "Price\n1\n", 0, "the key column 'ItemType' is missing", ""},
      {"a NUL and line breaks are shown escaped",
       std::string("ItemType,Price\nbone,\"x\0\r\n2\"\n", 28), 0,
       "Price : x\\x00\\r\\n2 - The conversion cannot be performed.\n    Text: 'x\\x00\\r\\n2'",
       ""},
      {"a huge cell is quoted by its head", "ItemType,Price\nbone," + huge + "\n", 0,
       "Price : " + std::string(64, 'x') + "... (100000 bytes in all)", ""},
      {"a row continuing no record is logged with its line", "ItemType,Price\n,5\nbone,1\n", 1, "",
       "ItemBlueprint, zorrel.data: line 2: the key cell 'ItemType' is empty"},
      {"an id that is not UTF-8 stops the read at its row",
       "ItemType,Price\nbone,1\nf\xE9sh,2\nfish,3\n", 1,
       "zorrel.data.readertest.ItemBlueprint, zorrel.data: line 3: cell 1 (column 'ItemType') is "
       "not UTF-8 at byte 1",
       ""},
      {"broken quoting names the table too", "ItemType,Price\nbone,\"1\n", 0,
       "ItemBlueprint, zorrel.data: line 2: the quoted cell 2 is not closed", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and the table are new for each case, so counts and messages can't carry over from
    // the one before.
    engine::LogCapture log;
    ItemBlueprint items;
    std::string error;
    try {
      items.DeserializeFromCsv(c.csv);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(items.Count(), c.count);
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 500);
      // Holds for every failing case, above all for the cell of 100000 bytes, which must not be
      // copied whole into the message.
      EXPECT_LT(error.size(), 1000u);
    }
    if (c.warning.empty())
      EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    else
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning));
  }
}

TEST(GenericBlueprintReaderByRow, AnAmbiguousMemberColumnIsAPlainFailureNotAMissingOne) {
  engine::LogCapture log;
  ItemBlueprint items;
  try {
    // The header check covers the key column, so a repeated Price is noticed when the first row
    // asks for that member. The error is then a cell error with an empty cell text, as neither of
    // the two columns is chosen.
    items.DeserializeFromCsv("ItemType,Price,Price\nbone,1,2\n");
    ADD_FAILURE() << "read without error";
  } catch (const FieldDontExistInBlueprint&) {
    ADD_FAILURE() << "an ambiguous column is not a missing one";
  } catch (const BlueprintCellError& error) {
    EXPECT_EQ(std::string(error.what()),
              "zorrel.data.readertest.ItemBlueprint, zorrel.data - bone - Price :  - Field name "
              "'Price' is ambiguous: the header holds it more than once.");
  }
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "GetField - Price:Field name 'Price' is ambiguous"));
}

// Reads whole numbers as ten times their text: a converter a game could register for a table.
struct TenfoldInt final : TypeConverter<int> {
  bool ConvertFromString(std::string_view text, const CellType&, int& value) const override {
    // The value is multiplied only after the text has parsed. The comma expression yields true
    // whatever the product is; without it a cell of "0" would count as a failed conversion.
    return cell::ParseInteger(text, value) && (value *= 10, true);
  }
  std::string ConvertToString(const int& value, const CellType&) const override {
    // Undoes the factor, so that a table written back shows the text it was read from.
    return std::to_string(value / 10);
  }
};

TEST(GenericBlueprintReaderByRow, ConvertersAddedOrRemovedLaterReachTheTablesNextRead) {
  // The converters are shared by every table in the process. The original is kept here and put
  // back at the end, or later tests would read whole numbers in another way. The checks are
  // EXPECTs because a failing ASSERT would leave before that.
  const auto original = CsvHelper::GetTypeConverter<int>();
  ItemBlueprint items;
  items.DeserializeFromCsv("ItemType,Price\nbone,12\n");
  EXPECT_EQ(items.GetDataById("bone").Price, 12);

  // The same table object is read again afterwards: the converter is looked up anew, so 12 now
  // becomes 120.
  CsvHelper::ConverterCache().AddConverter<int>(std::make_shared<TenfoldInt>());
  items.DeserializeFromCsv("ItemType,Price\nbone,12\n");
  EXPECT_EQ(items.GetDataById("bone").Price, 120);
  // Row 0 is the header, so the record is row 1; 120 goes through the converter and comes out as
  // 12.
  EXPECT_EQ(items.SerializeToRawData()[1], (std::vector<std::string>{"bone", "12"}));

  // Without a converter of its own the type falls back to its JSON text, which reads 12 too.
  CsvHelper::ConverterCache().RemoveConverter<int>();
  items.DeserializeFromCsv("ItemType,Price\nbone,12\n");
  EXPECT_EQ(items.GetDataById("bone").Price, 12);
  CsvHelper::ConverterCache().AddConverter<int>(original);
}

TEST(GenericBlueprintReaderByRow, KeyIsTheFirstPlainMemberOrTheTablesAttribute) {
  ItemBlueprint items;
  // The key column stands last; a key of blanks only is a key; a short row reads empty cells.
  items.DeserializeFromCsv("Price,ItemType\n3,bone\n4,  \n5\n");
  // Three rows give two records. The row "5" ends before the ItemType column, so its key reads as
  // empty and it adds none, while the two blanks are kept untrimmed as a key.
  EXPECT_EQ(items.Count(), 2u);
  EXPECT_EQ(items.GetDataById("  ").Price, 4);

  StatBlueprint stats;
  // Here Id stands first and Name second, the reverse of the member order; columns are found by
  // name. The zeros are valid cells for the flag and the enumeration.
  stats.DeserializeFromCsv("Id,Name,Count,Speed,Enabled,Type\nc1,cat,1,1,0,0\n");
  EXPECT_EQ(stats.GetDataById("c1").Name, "cat");
}

TEST(GenericBlueprintReaderByRow, DialectKeepsQuotedCommasQuotesLineBreaksAndHashes) {
  ItemBlueprint items;
  items.DeserializeFromCsv(
      "ItemType,Price\n"
      "# a comment\n"
      "\"#1, \"\"best\"\"\nbone\",2\n"
      "\"#2\",3\n");
  ASSERT_EQ(items.Count(), 2u);
  // The quoted key keeps its #, comma, quotes and line break. A # opens a comment only when it is
  // the first character outside quotes, so both records survive and the unquoted line is dropped.
  EXPECT_EQ(items.GetDataById("#1, \"best\"\nbone").Price, 2);
  EXPECT_EQ(items.GetDataById("#2").Price, 3);

  // A header without rows is a valid, empty table, and reading it clears the two records from
  // before.
  items.DeserializeFromCsv("ItemType,Price\n");
  EXPECT_TRUE(items.empty());
}

TEST(GenericBlueprintReaderByRow, UnknownIdFailsNamingTheTable) {
  LevelBlueprint levels;
  // The message must name the table class and the id, so the table needs some content but not the
  // id 9.
  levels.DeserializeFromCsv(kLevels);
  try {
    levels.GetDataById(9);
    ADD_FAILURE();
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Blueprint LevelBlueprint doesn't contain Id 9");
  }
}

TEST(GenericBlueprintReaderByRow, WritesRecordsBackAsRows) {
  LevelBlueprint levels;
  levels.DeserializeFromCsv(kLevels);
  RawRows rows = levels.SerializeToRawData();
  // The header, then the first level's four rows (its zones and tables below it), then one row.
  ASSERT_EQ(rows.size(), 6u);
  // The order differs from the members': the columns of the nested Cost come before those of
  // Zones, and each deeper collection adds its columns at the end.
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"Level", "SceneName", "Rewards", "Speeds", "CostType",
                                      "CostAmount", "ZoneId", "Name", "TableId", "Capacity"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "Meadow", "1,2", "Supplier:1.5", "coins", "100",
                                               "0", "Gate", "10", "4"}));
  // A further table of the same zone gets a row of its own with every outer cell blank, which is
  // the form the reader takes as a continuation.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", "", "", "", "", "", "11", "2"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "", "", "1", "Yard", "20", "3"}));
  // Level 2 has no cost, so both of its cells are written empty and would read back as no cost.
  EXPECT_EQ(rows[5], (std::vector<std::string>{"2", "Cave, \"deep\"", "", "", "", "", "0", "Den",
                                               "30", "5"}));
}

TEST(GenericBlueprintReaderByRow, RecordWithItsOwnConverterIsBuiltWholeFromTheRow) {
  PointBlueprint points;
  points.DeserializeFromCsv("Id,X\n1,abcd\n,ignored\n2,\n");
  // The converter returns nothing for the row with the empty Id, so two of the three rows become
  // records.
  ASSERT_EQ(points.Count(), 2u);
  // 4 is the length of "abcd"; the usual reading of X as a whole number would have failed on that
  // text.
  EXPECT_EQ(points.GetDataById(1).X, 4);
  EXPECT_EQ(points.GetDataById(2).X, 0);
}

TEST(GenericBlueprintReaderByCol, SetsNamedParametersIgnoringOthersAndKeepingTheLast) {
  MiscParams params;
  params.DeserializeFromCsv(
      "Name,Value\n"
      "StartMoney,100\n"
      "Unknown,7\n"
      "WelcomeBackOfflineTimeMultiplier,\"60:1,3600:2.5\"\n"
      "StartMoney,250\n");
  // The parameter has two rows and the later one wins. Unlike a repeated key in a table by rows,
  // this is no error.
  EXPECT_EQ(params.StartMoney, 250);
  // No row names this parameter, so the initial value from the class stays.
  EXPECT_FLOAT_EQ(params.WelcomeBackBaseConstant, 1.0f);
  EXPECT_EQ(params.WelcomeBackOfflineTimeMultiplier,
            (std::map<float, float>{{60.0f, 1.0f}, {3600.0f, 2.5f}}));
  EXPECT_THROW(params.DeserializeFromCsv("Name,Value\nStartMoney,lots\n"), BlueprintCellError);
  try {
    // The two bytes after the 1 are not valid UTF-8. The cell is refused with its line, number and
    // column, and not read as 1.
    params.DeserializeFromCsv("Name,Value\nStartMoney,1\xC0\x80\n");
    ADD_FAILURE() << "a value that is not UTF-8 was read";
  } catch (const BlueprintCellError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("MiscParams, zorrel.data: line 2: cell 2 (column 'Value') is not UTF-8"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace zorrel::data::readertest
