// Reading blueprint tables into records, against only tokenizing the same text in the same run.
// TypedRead/TokenizeOnly: a generated table of about 10 MB with twelve columns (integers,
// floats, texts, a list cell, a map cell, a nested cost record, and a collection of steps filled
// by two continuation rows under every record). GameTablesTypedRead/GameTablesTokenizeOnly: the
// sixteen game tables at the sizes of a big game, read as a start-up reads them. NumberCellsRead:
// cells of numbers, flags and enumerations only, to show that they allocate nothing per cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bench/engine_allocations.h"
#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/InterstitialRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/MiscParams.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/SicknessRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"

namespace zorrel::data::bench {

// One element of ShopRecord::Steps. Its field names, Step and Weight, are also the last two column
// names in the header that Table() writes, so renaming one means renaming the other.
struct StepRecord {
  int Step = 0;
  float Weight = 0;
};
ZORREL_REFLECT(StepRecord, Step, Weight)

struct PriceRecord {
  // A nested record has no column of its own: the generated header carries CostType and CostAmount
  // directly among the shop's columns, with no "Cost" prefix.
  std::string CostType;
  int CostAmount = 0;
};
ZORREL_REFLECT(PriceRecord, CostType, CostAmount)

struct ShopRecord {
  int Id = 0;
  std::string Name;
  int Level = 0;
  float Speed = 0;
  double Chance = 0;
  std::string Icon;
  // The list cell. Its elements are separated by commas, so the generator has to quote the whole
  // cell, as it does for the Rewards map below.
  std::vector<int> Tags;
  std::map<std::string, int> Rewards;
  PriceRecord Cost;
  // Three steps per shop: step 0 shares the row that carries the Id, and steps 1 and 2 come from
  // the two rows after it, whose first ten cells are blank.
  BlueprintByRow<StepRecord> Steps;
};
ZORREL_REFLECT(ShopRecord, Id, Name, Level, Speed, Chance, Icon, Tags, Rewards,
               (Cost, NestedBlueprintAttribute{}), Steps)

struct ShopBlueprint : GenericBlueprintReaderByRow<int, ShopRecord> {};
ZORREL_REFLECT_CLASS(ShopBlueprint, (BlueprintReaderAttribute{"Shops"}))

// Only cells that must not allocate: numbers, flags and enumerations.
struct GaugeRecord {
  int Id = 0;
  std::int64_t Total = 0;
  // One byte wide, so GaugeTable() writes id % 256 to stay within 0 to 255.
  std::uint8_t Slot = 0;
  float Speed = 0;
  double Chance = 0;
  bool IsOpen = false;
  // The enumeration cells are written as enumerator names taken from kStats and kAnimals.
  // Dispenser is also written as a bare number in every other row, so both spellings get read.
  world::StatType Stat = world::StatType::MovementSpeed;
  scene::CustomerRecord::Type Animal = scene::CustomerRecord::Type::Cat_01;
  scene::DispenserType Dispenser = scene::DispenserType::Supplier;
  scene::ModifierOperatorType Operator = scene::ModifierOperatorType::Add;
};
ZORREL_REFLECT(GaugeRecord, Id, Total, Slot, Speed, Chance, IsOpen, Stat, Animal, Dispenser,
               Operator)

namespace {

// Bytes processed and allocations per cell, shared by the benchmarks below.
void Report(benchmark::State& state, std::size_t bytes, std::size_t cells, long allocations) {
  // Expects `bytes` and `cells` for one pass over the text but `allocations` summed over all
  // passes. Call it after the timing loop, when iterations() is the final count. The casts make
  // the product 64-bit: 10 MB over a few hundred passes is beyond 32 bits.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
  // Averages over passes and cells: 500 allocations in 10 passes of 1,000 cells report 0.05.
  state.counters["allocs_per_cell"] =
      double(allocations) / (double(state.iterations()) * double(cells));
}

// Adds the header's width for every row, so the blank cells of continuation rows count too. A shop
// is 3 rows of 12 columns, hence 36 cells, although only 16 of them hold text.
std::size_t CountCells(std::string_view text) {
  serial::CsvReader reader(text);
  std::size_t cells = 0;
  while (reader.Next())
    cells += reader.Header().size();
  return cells;
}

// The baseline for the typed reads: it visits every cell and converts none. Summing the sizes
// gives the loop a result that depends on each cell, which the callers hand to DoNotOptimize so
// that the work is not dropped.
std::size_t Tokenize(std::string_view text) {
  serial::CsvReader reader(text);
  std::size_t bytes = 0;
  while (reader.Next()) {
    for (std::size_t i = 0; i < reader.CellCount(); ++i)
      bytes += reader.Cell(i).size();
  }
  return bytes;
}

// ---- the generated shop table ----

const std::string& Table() {
  // Built on the first call and then shared by both shop benchmarks, so they read identical text.
  // They call Table() ahead of their timing loops, which keeps the generation out of the
  // measurement.
  static const std::string text = [] {
    std::string out =
        "Id,Name,Level,Speed,Chance,Icon,Tags,Rewards,CostType,CostAmount,Step,Weight\n";
    // The size is tested before a shop is added, so the text ends a little above 10,000,000 bytes
    // and always with a complete group of three rows.
    for (int id = 1; out.size() < 10'000'000; ++id) {
      // The numbered arguments let one value fill two cells: {1} is in both Name and Icon, {8} in
      // both Rewards and CostAmount. For id 1 the row is 1,"Shop
      // ""1""",1,0.75,0.0010,icon_1,"1,1,1","Coins:5,Gems:1",Coins,5,0,0.5. The doubled quotes
      // stand for literal ones, so every Name also needs unescaping.
      fmt::format_to(std::back_inserter(out),
                     "{0},\"Shop \"\"{1}\"\"\",{2},{3:.2f},{4:.4f},icon_{1},\"{5},{6},{7}\","
                     "\"Coins:{8},Gems:{9}\",Coins,{8},0,0.5\n",
                     id, id % 997, id % 60, 0.5 + id % 7 * 0.25, (id % 1000) / 1000.0, id % 7,
                     id % 11, id % 13, id * 5 % 10000, id % 9);
      // Ten commas skip Id to CostAmount and put the first value under Step. For id 1 the two rows
      // end in 1,0.01 and 2,0.02. A column added before Step needs one more comma in each of them.
      fmt::format_to(std::back_inserter(out), ",,,,,,,,,,1,{:.2f}\n,,,,,,,,,,2,{:.2f}\n",
                     (id % 100) / 100.0, (id % 50) / 50.0);
    }
    return out;
  }();
  return text;
}

void TypedRead(benchmark::State& state) {
  const std::string& text = Table();
  // Counted once before the loop, since this is a full tokenizing pass of its own and would
  // distort the timing.
  const std::size_t cells = CountCells(text);
  long allocations = 0;
  for (auto _ : state) {
    // The counter is cumulative, so the cost of one pass is the difference between two readings.
    // The span covers creating the reader as well as filling it.
    const long before = zorrel::bench::Allocations();
    auto shops = std::make_unique<ShopBlueprint>();
    shops->DeserializeFromCsv(text);
    benchmark::DoNotOptimize(shops->Count());
    allocations += zorrel::bench::Allocations() - before;
    // Freeing the records is not part of reading them.
    state.PauseTiming();
    // Without this reset the unique_ptr would free the records at the end of the loop body, after
    // ResumeTiming(), and their destruction would be timed.
    shops.reset();
    state.ResumeTiming();
  }
  Report(state, text.size(), cells, allocations);
}
BENCHMARK(TypedRead)->Unit(benchmark::kMillisecond);

void TokenizeOnly(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state)
    benchmark::DoNotOptimize(Tokenize(text));
  // Same text and same byte count as TypedRead, so the two throughput figures can be compared
  // directly.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(TokenizeOnly)->Unit(benchmark::kMillisecond);

// ---- the sixteen game tables of a big game ----

// Writes a table by column name, so that a generator sets only the cells a row uses. A cell
// holding a comma or a quote is quoted.
class Sheet {
 public:
  // The column names are kept as views, so their characters must outlive the Sheet; the callers
  // here pass string literals. The loop reads columns_ because the parameter has been moved from.
  // Names go out unquoted and must hold no comma or quote.
  explicit Sheet(std::vector<std::string_view> columns) : columns_(std::move(columns)) {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      text_ += fmt::format("{}{}", i ? "," : "", columns_[i]);
    text_ += '\n';
  }
  // Starts a row; the cells set after it until the next row are its own.
  Sheet& Row() {
    // A row is written only when the next one starts or Text() is called, which is what lets its
    // cells be set in any order.
    Flush();
    // Blanks every cell, so nothing carries over from the row before. The generators depend on
    // this: a parent's columns left unset mark a continuation row.
    cells_.assign(columns_.size(), std::string());
    open_ = true;
    return *this;
  }
  // Writes the value through fmt's default formatting, so numbers and strings take the same path,
  // and replaces what the cell held. Row() has to come first, because cells_ is empty until then.
  // An unknown column throws, so a misspelled name stops the generator instead of leaving a column
  // silently blank.
  template <class T>
  Sheet& Set(std::string_view column, const T& value) {
    auto at = std::find(columns_.begin(), columns_.end(), column);
    if (at == columns_.end())
      throw std::invalid_argument(fmt::format("no column {}", column));
    // The position found in columns_ is also the cell's index, since Row() sizes cells_ to match.
    cells_[std::size_t(at - columns_.begin())] = fmt::format("{}", value);
    return *this;
  }
  std::string Text() {
    // Writes the last row, which no further Row() call would flush.
    Flush();
    // Moves the text out, so this is the last call to make on a Sheet.
    return std::move(text_);
  }

 private:
  void Flush() {
    // The first Row() call finds nothing open and must not write an empty line below the header.
    if (!open_)
      return;
    // Writes all the cells, blank ones included, so each row has as many cells as the header.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (i)
        text_ += ',';
      const std::string& cell = cells_[i];
      // Only a comma or a quote triggers quoting. Coin stays as it is, while Coin:5,Gem:2 becomes
      // "Coin:5,Gem:2". Line breaks are not looked for, so a cell value should not contain one.
      if (cell.find_first_of(",\"") == std::string::npos) {
        text_ += cell;
        continue;
      }
      text_ += '"';
      for (char c : cell) {
        // A quote inside a quoted cell is doubled; a single one would end the cell early.
        if (c == '"')
          text_ += '"';
        text_ += c;
      }
      text_ += '"';
    }
    text_ += '\n';
    // Marks the row as written, so a following Flush() does not write it a second time.
    open_ = false;
  }

  std::vector<std::string_view> columns_;
  // The cells of the open row, one per entry of columns_ and in the same order.
  std::vector<std::string> cells_;
  std::string text_;
  // True from Row() until Flush() has written that row.
  bool open_ = false;
};

// 5 levels of 8 zones make 40 zones. The station and queue tables number zones 0 to 39 across
// levels, while LevelsTable() restarts at 0 in every level.
constexpr int kLevels = 5;
constexpr int kZonesPerLevel = 8;
constexpr int kZones = kLevels * kZonesPerLevel;
// Indexed by level, or by zone / kZonesPerLevel, so it needs at least kLevels entries.
constexpr const char* kCurrencies[] = {"Coin", "Acorn", "Shell", "Feather", "Pearl"};
// The callers wrap their index with a literal % 6, so the length and those literals have to change
// together. The same holds for kItems below.
constexpr const char* kStats[] = {"MovementSpeed",   "ItemCarryCapacity", "Capacity",
                                  "ProductionSpeed", "ServeSpeed",        "IncomeMultiplier"};
// Thirteen names, a count repeated as a literal in % 13, in the bound of CustomerTable() and in
// the 12 - r of LevelsTable(). The entries also serve as enumerator names for GaugeRecord::Animal,
// so their spelling must stay as it is.
constexpr const char* kAnimals[] = {
    "Cat_01",  "Cat_02",     "Chinese_Dragon", "Cerberus", "Kirin",      "Kitsune",   "Pegasus",
    "Phoenix", "Leaviathan", "Cerberus_SO",    "Kirin_SO", "Kitsune_SO", "Pegasus_SO"};
constexpr const char* kItems[] = {"Bandage", "Carrot", "HayBale", "Syringe", "Pill", "Apple"};

// Builds a map cell of `count` stats that start at seed % 6 and share one value. StatMap(2, 2)
// gives Capacity:1.20,ProductionSpeed:1.20. Up to six entries the keys are distinct; beyond that
// they would repeat.
std::string StatMap(int seed, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += fmt::format("{}{}:{:.2f}", i ? "," : "", kStats[(seed + i) % 6], 1 + (seed % 9) * 0.1);
  return text;
}

// The deepest table: levels hold zones, and zones hold table groups, workers, dispensers, upgrade
// points and spawners side by side. A parent's cells are set only on its first row. That makes 5 *
// 8 * 8 = 320 rows of 41 columns, mostly blank.
std::string LevelsTable() {
  Sheet sheet({"Level",
               "SceneName",
               "DefaultSoftCurrencyId",
               "LevelCostType",
               "LevelCostAmount",
               "ZoneId",
               "ZoneIcon",
               "ZoneIsPermanentOpened",
               "ZoneCostType",
               "ZoneCostAmount",
               "Customers",
               "Thieves",
               "TableGroupId",
               "TableGroupIsPermanentOpened",
               "TableGroupCostType",
               "TableGroupCostAmount",
               "TableGroupIsAllowedAdOpening",
               "TableId",
               "TableIsPermanentOpened",
               "TableCostType",
               "TableCostAmount",
               "TableAllowedCustomerTypes",
               "WorkerId",
               "WorkerCostType",
               "WorkerCostAmount",
               "DispenserIndexInZone",
               "DispenserId",
               "DispenserType",
               "DispenserIsPermanentOpened",
               "DispenserCostType",
               "DispenserCostAmount",
               "UpgradePOIId",
               "UpgradePOIIsPermanentOpened",
               "UpgradePOICostType",
               "UpgradePOICostAmount",
               "Objects",
               "MinInitialSpawnDelay",
               "MaxInitialSpawnDelay",
               "MinSpawnFrequency",
               "MaxSpawnFrequency",
               "SpawnRange"});
  for (int level = 0; level < kLevels; ++level) {
    const char* currency = kCurrencies[level];
    for (int zone = 0; zone < kZonesPerLevel; ++zone) {
      // Two table groups of four tables, four workers, six dispensers (two crafters), four
      // upgrade points and two object spawners: eight rows.
      for (int r = 0; r < 8; ++r) {
        sheet.Row();
        // Only the first row of a level's first zone names the level; the other 63 rows leave
        // these cells blank and so belong to the same level.
        if (zone == 0 && r == 0) {
          sheet.Set("Level", level)
              .Set("SceneName", fmt::format("Level_{:02}", level))
              .Set("DefaultSoftCurrencyId", currency)
              .Set("LevelCostType", "Coin")
              .Set("LevelCostAmount", level * 25000);
        }
        if (r == 0) {
          sheet.Set("ZoneId", zone)
              .Set("ZoneIcon", fmt::format("Icons/Zone_{}", zone))
              .Set("ZoneIsPermanentOpened", zone == 0 ? "true" : "false")
              .Set("ZoneCostType", currency)
              .Set("ZoneCostAmount", zone * 750)
              .Set("Customers", "Animals/Cat_01,Animals/Kirin,Animals/Pegasus")
              .Set("Thieves", "Thief_01");
        }
        // Rows 0 and 4 open table groups 0 and 1.
        if (r % 4 == 0) {
          sheet.Set("TableGroupId", r / 4)
              .Set("TableGroupIsPermanentOpened", r == 0 ? "true" : "false")
              .Set("TableGroupCostType", currency)
              .Set("TableGroupCostAmount", 200 + r * 50)
              .Set("TableGroupIsAllowedAdOpening", r == 4 ? "true" : "false");
        }
        // Every row holds one table. The ids run 0 to 3 and restart with the second group, at row
        // 4. The allowed types pair an entry from the front of kAnimals with one from the back:
        // row 0 gets Cat_01,Pegasus_SO.
        sheet.Set("TableId", r % 4)
            .Set("TableIsPermanentOpened", r % 4 == 0 ? "true" : "false")
            .Set("TableCostType", currency)
            .Set("TableCostAmount", 60 + r * 15)
            .Set("TableAllowedCustomerTypes", fmt::format("{},{}", kAnimals[r], kAnimals[12 - r]));
        // The zone's collections advance in parallel on the same rows and end at different ones:
        // workers after row 3, dispensers after row 5, spawners after row 1. GameTablesAreWhole()
        // checks the worker and dispenser counts.
        if (r < 4) {
          sheet.Set("WorkerId", fmt::format("Nurse_{}", r))
              .Set("WorkerCostType", currency)
              .Set("WorkerCostAmount", 150 * (r + 1));
        }
        // Rows 0 and 1 are the crafters Oven_0 and Oven_1, rows 2 to 4 are suppliers and row 5 is
        // the AutoFillSupplier Shelf_5.
        if (r < 6) {
          sheet.Set("DispenserIndexInZone", r)
              .Set("DispenserId", fmt::format("{}_{}", r < 2 ? "Oven" : "Shelf", r))
              .Set("DispenserType", r < 2    ? "Crafter"
                                    : r == 5 ? "AutoFillSupplier"
                                             : "Supplier")
              .Set("DispenserIsPermanentOpened", r == 2 ? "true" : "false")
              .Set("DispenserCostType", currency)
              .Set("DispenserCostAmount", 90 * r);
        }
        if (r < 4) {
          sheet.Set("UpgradePOIId", fmt::format("Perk_{}", r))
              .Set("UpgradePOIIsPermanentOpened", "false")
              .Set("UpgradePOICostType", currency)
              .Set("UpgradePOICostAmount", 300 * (r + 1));
        }
        if (r < 2) {
          sheet.Set("Objects", "Items/Carrot,Items/HayBale")
              .Set("MinInitialSpawnDelay", 1.5)
              .Set("MaxInitialSpawnDelay", 4)
              .Set("MinSpawnFrequency", 10)
              .Set("MaxSpawnFrequency", 20.5)
              .Set("SpawnRange", 3.25);
        }
      }
    }
  }
  return sheet.Text();
}

// One row per camera and no continuation rows: four named cameras plus one for each of the 40
// zones, 44 in all.
std::string CameraTable() {
  Sheet sheet({"Id", "PositionX", "PositionY", "PositionZ", "RotationX", "RotationY", "RotationZ",
               "LensFOV", "FollowOffsetX", "FollowOffsetY", "FollowOffsetZ"});
  std::vector<std::string> ids = {"Start", "Main", "Tutorial", "Zone"};
  for (int zone = 0; zone < kZones; ++zone)
    ids.push_back(std::to_string(zone));
  // The index shifts the position, so rows differ: the first has X -12.5 and Z -20, the last
  // (index 43) X 30.5 and Z 1.5.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    sheet.Row()
        .Set("Id", ids[i])
        .Set("PositionX", -12.5 + double(i))
        .Set("PositionY", 18.75)
        .Set("PositionZ", -20.0 + 0.5 * double(i))
        .Set("RotationX", 45)
        .Set("RotationY", 30.5)
        .Set("RotationZ", 0)
        .Set("LensFOV", 35.5)
        .Set("FollowOffsetX", 0.25)
        .Set("FollowOffsetY", 16)
        .Set("FollowOffsetZ", -14.125);
  }
  return sheet.Text();
}

// Here each row is a parameter name and its value, so one Value column holds a whole number, a
// fraction and two maps. The maps contain commas, and Sheet quotes them.
std::string MiscParamsTable() {
  Sheet sheet({"Param", "Value"});
  sheet.Row()
      .Set("Param", "CurrencyToPurchaseParticlePrefab")
      .Set("Value", "Coin:Particles/CoinBurst,Gem:Particles/GemBurst,Acorn:Particles/Acorn");
  sheet.Row().Set("Param", "WelcomeBackMinLevel").Set("Value", 2);
  sheet.Row().Set("Param", "WelcomeBackBaseConstant").Set("Value", 1.5);
  sheet.Row()
      .Set("Param", "WelcomeBackOfflineTimeMultiplier")
      .Set("Value", "60:1,600:1.25,3600:1.5,14400:2,86400:3");
  return sheet.Text();
}

// An effect over `rows` rows: two stat modifiers and `visuals` replaced meshes.
void SetEffect(Sheet& sheet, int r, int seed, int visuals) {
  // `r` is the row's index within its record, and the caller must already have opened that row.
  // The target goes on the first row only; an odd seed makes it Worker, an even one Player.
  if (r == 0)
    sheet.Set("Target", seed % 2 ? "Worker" : "Player");
  // Row 0 is a Multiply modifier and row 1 an Add one, on two neighbouring stats. Seed 5 gives
  // IncomeMultiplier, then wraps round to MovementSpeed.
  if (r < 2) {
    sheet.Set("TargetStat", kStats[(seed + r) % 6])
        .Set("ModifierOperator", r ? "Add" : "Multiply")
        .Set("ModifierMagnitude", 1.1 + 0.05 * r);
  }
  // Separate from the stat test, so the two lists can differ in length. With `visuals` 3 the slots
  // are Hat, Outerwear and Shoe; with 1 only the Hat is set.
  if (r < visuals) {
    sheet.Set("TargetSlot", r == 0   ? "Hat"
                            : r == 1 ? "Outerwear"
                                     : "Shoe")
        .Set("Mesh", fmt::format("Meshes/Part_{}_{}", seed, r))
        .Set("Mesh_F", fmt::format("Meshes/Part_{}_{}_F", seed, r));
  }
}

// 30 skins of 3 rows. The third row of each has a mesh but no stat modifier, so the modifier list
// ends one row before the mesh list.
std::string PlayerSkinTable() {
  Sheet sheet({"Id", "Title", "Description", "Avatar", "ModelAssetPath", "IsDefault", "Target",
               "TargetStat", "ModifierOperator", "ModifierMagnitude", "TargetSlot", "Mesh",
               "Mesh_F"});
  for (int skin = 0; skin < 30; ++skin) {
    for (int r = 0; r < 3; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("Id", fmt::format("Skin_{:02}", skin))
            .Set("Title", fmt::format("Outfit {}", skin))
            .Set("Description", "A fresh look for the clinic's vet")
            .Set("Avatar", fmt::format("Avatars/Skin_{:02}", skin))
            .Set("ModelAssetPath", fmt::format("Skins/Skin_{:02}", skin))
            .Set("IsDefault", skin == 0 ? "true" : "false");
      }
      SetEffect(sheet, r, skin, 3);
    }
  }
  return sheet.Text();
}

// 24 records of a single row each. Nurse_0 to Nurse_3 are the worker ids that LevelsTable() places
// in its zones.
std::string WorkerTable() {
  Sheet sheet({"Id", "Title", "Description", "Avatar", "ModelAssetPath"});
  for (int worker = 0; worker < 24; ++worker) {
    sheet.Row()
        .Set("Id", fmt::format("Nurse_{}", worker))
        .Set("Title", fmt::format("Nurse {}", worker))
        .Set("Description", "Carries items to the tables")
        .Set("Avatar", fmt::format("Avatars/Nurse_{}", worker))
        .Set("ModelAssetPath", fmt::format("Workers/Nurse_{}", worker));
  }
  return sheet.Text();
}

// 24 machines of 2 rows. The machine's own cells are on the first, and each row adds one output.
std::string AutoFillDispenserTable() {
  Sheet sheet({"Id", "Icon", "DelayBetweenOutputs", "ProductionSpeed",
               "OutputCapacityLeftToProduce", "MaxOutputCapacity", "OutputItemType",
               "OutputAmount"});
  for (int machine = 0; machine < 24; ++machine) {
    for (int r = 0; r < 2; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("Id", fmt::format("Shelf_{}", machine))
            .Set("Icon", fmt::format("Icons/Shelf_{}", machine))
            .Set("DelayBetweenOutputs", 0.75)
            .Set("ProductionSpeed", 1.25)
            .Set("OutputCapacityLeftToProduce", 40 + machine)
            .Set("MaxOutputCapacity", 12);
      }
      // Outside the test for the first row, because every row has an output: machine 5 yields one
      // Apple, then two Bandage after the index wraps.
      sheet.Set("OutputItemType", kItems[(machine + r) % 6]).Set("OutputAmount", r + 1);
    }
  }
  return sheet.Text();
}

// 24 crafters of 3 rows, with three inputs next to two outputs and two workers.
std::string CrafterTable() {
  Sheet sheet({"Id", "Icon", "DelayBetweenOutputs", "ProductionSpeed", "MaxOutputCapacity",
               "Upgrades", "InputItemType", "InputAmount", "OutputItemType", "OutputAmount",
               "WorkerId", "WorkerCostType", "WorkerCostAmount"});
  for (int crafter = 0; crafter < 24; ++crafter) {
    for (int r = 0; r < 3; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("Id", fmt::format("Oven_{}", crafter))
            .Set("Icon", fmt::format("Icons/Oven_{}", crafter))
            .Set("DelayBetweenOutputs", 0.5)
            .Set("ProductionSpeed", 1)
            .Set("MaxOutputCapacity", 8)
            .Set("Upgrades", "CrafterSpeed,CrafterStack,CrafterCapacity");
      }
      sheet.Set("InputItemType", kItems[(crafter + r) % 6]).Set("InputAmount", r + 1);
      if (r < 2) {
        // The offset of 3 keeps outputs apart from inputs. Crafter 0 takes Bandage, Carrot and
        // HayBale and yields Syringe and Pill.
        sheet.Set("OutputItemType", kItems[(crafter + r + 3) % 6])
            .Set("OutputAmount", 1)
            .Set("WorkerId", fmt::format("Baker_{}", r))
            .Set("WorkerCostType", "Coin")
            .Set("WorkerCostAmount", 30 * (r + 1));
      }
    }
  }
  return sheet.Text();
}

// 8 placements of 2 rows, one reward per row. The first placement has the id "default", the others
// placement_1 to placement_7.
std::string InterstitialTable() {
  Sheet sheet({"PlacementId", "BreakTime", "RewardDescription", "AutoClaimTime", "RewardId",
               "RewardNumber", "RewardType"});
  for (int placement = 0; placement < 8; ++placement) {
    for (int r = 0; r < 2; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("PlacementId", placement ? fmt::format("placement_{}", placement) : "default")
            .Set("BreakTime", 30 + placement * 5)
            .Set("RewardDescription", "Watch and earn")
            .Set("AutoClaimTime", 2.5);
      }
      sheet.Set("RewardId", r ? "Gem" : "Coin")
          .Set("RewardNumber", 50 * (r + 1))
          .Set("RewardType", "Currency");
    }
  }
  return sheet.Text();
}

// 24 boosters of 3 rows, each combining an effect and a reward list in the same rows.
std::string BoosterTable() {
  Sheet sheet({"Id",
               "Description",
               "Title",
               "Icon",
               "Model",
               "Duration",
               "LifeTime",
               "CharacterId",
               "BoosterType",
               "ToolId",
               "Target",
               "TargetStat",
               "ModifierOperator",
               "ModifierMagnitude",
               "TargetSlot",
               "Mesh",
               "Mesh_F",
               "RewardId",
               "RewardNumber",
               "RewardType"});
  for (int booster = 0; booster < 24; ++booster) {
    for (int r = 0; r < 3; ++r) {
      sheet.Row();
      if (r == 0) {
        // The type cycles through Currency, Stat and Weapon. Only Weapon names a tool; setting ""
        // for the others leaves the cell exactly as if it had not been set.
        sheet.Set("Id", fmt::format("Boost_{}", booster))
            .Set("Description", "Everything goes faster for a while")
            .Set("Title", fmt::format("Rush {}", booster))
            .Set("Icon", fmt::format("Icons/Boost_{}", booster))
            .Set("Model", fmt::format("Boosts/Boost_{}", booster))
            .Set("Duration", 60 + booster)
            .Set("LifeTime", 20.5)
            .Set("CharacterId", "Player")
            .Set("BoosterType", booster % 3 == 0   ? "Currency"
                                : booster % 3 == 1 ? "Stat"
                                                   : "Weapon")
            .Set("ToolId", booster % 3 == 2 ? "Broom" : "");
      }
      // With one visual, the effect fills rows 0 and 1 and leaves row 2 untouched, so that row
      // carries nothing but the third reward.
      SetEffect(sheet, r, booster, 1);
      sheet.Set("RewardId", kCurrencies[r])
          .Set("RewardNumber", 10 * (r + 1))
          .Set("RewardType", "Currency");
    }
  }
  return sheet.Text();
}

// The station columns both station tables share: a station of `rows` rows with three demands
// and one upgrade step per row.
void SetStation(Sheet& sheet, int r, int zone, int station, bool online) {
  // Turns a zone number from 0 to 39 into its level: zone 17 is in level 2 and pays in Shell. A
  // zone of 40 or more would index past kCurrencies.
  const char* currency = kCurrencies[zone / kZonesPerLevel];
  // The station's own cells go on its first row. ZoneId is left to the caller, because a zone may
  // hold several stations and is named only once.
  if (r == 0) {
    sheet.Set("BusinessModelIndexInZone", station)
        .Set("Icon", fmt::format("Icons/Station_{}", station))
        .Set("Name", fmt::format("{} {}", online ? "Online" : "Stall", station))
        .Set("BusinessIsPermanentOpened", station == 0 ? "true" : "false")
        .Set("BusinessCostType", currency)
        .Set("BusinessCostAmount", 400 * station)
        .Set("Customers", "Animals/Cat_01,Animals/Kitsune")
        .Set("MaxQueuingCustomers", 4)
        .Set("HireCostType", currency)
        .Set("HireCostAmount", 250);
  }
  if (r < 3) {
    sheet.Set("DemandItemId", kItems[(zone + r) % 6])
        .Set("MinDemandNum", 1)
        .Set("MaxDemandNum", 2 + r);
  }
  // Set on every row, so the caller's row count decides the number of upgrade steps. With 10 rows
  // the costs run from 100 to 1,000, while the demands above stop after row 2.
  sheet.Set("UpgradeCostType", currency)
      .Set("UpgradeCostAmount", 100 * (r + 1))
      .Set("StatTypeToValue", StatMap(r, 2));
}

// 40 zones of 2 stations of 10 rows, 800 rows in all.
std::string BusinessModelTable() {
  Sheet sheet({"ZoneId", "BusinessModelIndexInZone", "Icon", "Name", "BusinessIsPermanentOpened",
               "BusinessCostType", "BusinessCostAmount", "Customers", "MaxQueuingCustomers",
               "HireCostType", "HireCostAmount", "DemandItemId", "MinDemandNum", "MaxDemandNum",
               "UpgradeCostType", "UpgradeCostAmount", "StatTypeToValue"});
  for (int zone = 0; zone < kZones; ++zone) {
    for (int station = 0; station < 2; ++station) {
      for (int r = 0; r < 10; ++r) {
        sheet.Row();
        // The zone is named on its first station only. The second station starts with a blank
        // ZoneId and a new BusinessModelIndexInZone, which keeps it in the same zone.
        if (station == 0 && r == 0)
          sheet.Set("ZoneId", zone);
        SetStation(sheet, r, zone, station, false);
      }
    }
  }
  return sheet.Text();
}

// One row for each name in kAnimals, so no CustomerType is repeated.
std::string CustomerTable() {
  Sheet sheet({"CustomerType", "Model", "CarryingHeight", "RewardType", "RewardAmount"});
  for (int animal = 0; animal < 13; ++animal) {
    sheet.Row()
        .Set("CustomerType", kAnimals[animal])
        .Set("Model", fmt::format("Animals/{}", kAnimals[animal]))
        .Set("CarryingHeight", 1.2 + 0.1 * animal)
        .Set("RewardType", "Coin")
        .Set("RewardAmount", 10 + animal * 5);
  }
  return sheet.Text();
}

// 60 items of 3 rows. Unlike most tables here, the continuation rows are nearly full: only
// ItemType and IsUnlockedByDefault are left blank.
std::string ItemTable() {
  Sheet sheet({"ItemType", "IsUnlockedByDefault", "Level", "Icon", "Model", "ModelHeight",
               "PickupSpeedMultiplier", "PurchaseType", "PurchaseAmount", "PurchaseAdsAmount",
               "CurrencyType", "Amount"});
  for (int item = 0; item < 60; ++item) {
    for (int look = 0; look < 3; ++look) {
      sheet.Row();
      if (look == 0) {
        sheet.Set("ItemType", fmt::format("Item_{:02}", item))
            .Set("IsUnlockedByDefault", item < 3 ? "true" : "false");
      }
      // Level restarts at 0 for each item. The amount grows by 4 per level: item 0 gets 3, 7 and
      // 11.
      sheet.Set("Level", look)
          .Set("Icon", fmt::format("Icons/Item_{:02}", item))
          .Set("Model", fmt::format("Items/Item_{:02}", item))
          .Set("ModelHeight", 0.4)
          .Set("PickupSpeedMultiplier", 1)
          .Set("PurchaseType", look ? "Gem" : "Coin")
          .Set("PurchaseAmount", 10 * look)
          .Set("PurchaseAdsAmount", look)
          .Set("CurrencyType", "Coin")
          .Set("Amount", 3 + item % 7 + look * 4);
    }
  }
  return sheet.Text();
}

// One online station per zone, 40 * 10 = 400 rows. It has the station columns of
// BusinessModelTable() with the order timings and rewards added.
std::string OnlineOrderTable() {
  Sheet sheet({"ZoneId",
               "BusinessModelIndexInZone",
               "Icon",
               "Name",
               "BusinessIsPermanentOpened",
               "BusinessCostType",
               "BusinessCostAmount",
               "Customers",
               "MaxQueuingCustomers",
               "HireCostType",
               "HireCostAmount",
               "OnlineOrderMaxItemDemand",
               "OnlineOrderCountDown",
               "OnlineOrderGemToFinishOrder",
               "OnlineOrderTimeToNext",
               "OnlineOrderGemToNextOrder",
               "DemandItemId",
               "MinDemandNum",
               "MaxDemandNum",
               "UpgradeCostType",
               "UpgradeCostAmount",
               "StatTypeToValue",
               "RewardId",
               "RewardNumber",
               "RewardType"});
  for (int zone = 0; zone < kZones; ++zone) {
    for (int r = 0; r < 10; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("ZoneId", zone)
            .Set("OnlineOrderMaxItemDemand", 6)
            .Set("OnlineOrderCountDown", 120.5)
            .Set("OnlineOrderGemToFinishOrder", 5)
            .Set("OnlineOrderTimeToNext", 300)
            .Set("OnlineOrderGemToNextOrder", 3);
      }
      // The station index is always 0, so every station is named "Online 0", is permanently open
      // and costs 0.
      SetStation(sheet, r, zone, 0, true);
      // Rewards fill the first three rows. RewardNumber is itself a list: row 1 holds 10,20,40,
      // quoted because of its commas.
      if (r < 3) {
        sheet.Set("RewardId", kCurrencies[r])
            .Set("RewardNumber", fmt::format("{},{},{}", 10 * r, 20 * r, 40 * r))
            .Set("RewardType", "Currency");
      }
    }
  }
  return sheet.Text();
}

// 40 zones of 2 counters of 3 rows, 240 rows. The zone's cells are on the first counter's first
// row, and each row adds one demand.
std::string QueueTableTable() {
  Sheet sheet({"ZoneId", "Icon", "QueueTableIndexInZone", "QueueTableIsPermanentOpened",
               "QueueTableCostType", "QueueTableCostAmount", "Customers", "MaxQueuingCustomers",
               "DemandItemId", "MinDemandNum", "MaxDemandNum"});
  for (int zone = 0; zone < kZones; ++zone) {
    for (int counter = 0; counter < 2; ++counter) {
      for (int r = 0; r < 3; ++r) {
        sheet.Row();
        if (counter == 0 && r == 0)
          sheet.Set("ZoneId", zone).Set("Icon", fmt::format("Icons/Queue_{}", zone));
        if (r == 0) {
          sheet.Set("QueueTableIndexInZone", counter)
              .Set("QueueTableIsPermanentOpened", counter == 0 ? "true" : "false")
              .Set("QueueTableCostType", kCurrencies[zone / kZonesPerLevel])
              .Set("QueueTableCostAmount", 150 * counter)
              .Set("Customers", "Animals/Cat_02,Animals/Phoenix")
              .Set("MaxQueuingCustomers", 5);
        }
        sheet.Set("DemandItemId", kItems[(zone + counter + r) % 6])
            .Set("MinDemandNum", 1)
            .Set("MaxDemandNum", 3);
      }
    }
  }
  return sheet.Text();
}

// 7 sicknesses of 5 rows. The outer bound has to match the length of kSicknesses.
std::string SicknessTable() {
  constexpr const char* kSicknesses[] = {"Dirt",    "Infection",      "Temperature", "Upgrade",
                                         "Install", "SystemOverhaul", "Dummy"};
  Sheet sheet({"SicknessType", "RequiredItem", "SicknessParticleObject", "AnimalRecordType",
               "SicknessBehaviours"});
  for (int sickness = 0; sickness < 7; ++sickness) {
    for (int r = 0; r < 5; ++r) {
      sheet.Row();
      if (r == 0) {
        sheet.Set("SicknessType", kSicknesses[sickness])
            .Set("RequiredItem", kItems[sickness % 6])
            .Set("SicknessParticleObject", fmt::format("Fx/{}", kSicknesses[sickness]));
      }
      // Five consecutive animals per sickness, wrapping at 13, so none repeats within one
      // sickness. The behaviours alternate, starting with Shiver.
      sheet.Set("AnimalRecordType", kAnimals[(sickness + r) % 13])
          .Set("SicknessBehaviours", r % 2 ? "Limp" : "Shiver");
    }
  }
  return sheet.Text();
}

// 40 upgrades of 20 stages, 800 rows. GameTablesAreWhole() checks both numbers.
std::string UpgradeTable() {
  Sheet sheet({"UpgradeType", "Name", "Icon", "ShowPlace", "Target", "Level", "Price",
               "CurrencyType", "Mesh", "StatTypeToValue"});
  for (int upgrade = 0; upgrade < 40; ++upgrade) {
    for (int stage = 0; stage < 20; ++stage) {
      sheet.Row();
      if (stage == 0) {
        sheet.Set("UpgradeType", fmt::format("Perk_{}", upgrade))
            .Set("Name", fmt::format("Perk {}", upgrade))
            .Set("Icon", fmt::format("Icons/Perk_{}", upgrade))
            .Set("ShowPlace", upgrade % 2 ? "Crafter" : "Menu")
            .Set("Target", upgrade % 2 ? "Crafter" : "Player");
      }
      // Prices grow with the square of the level, from 100 at level 1 to 40,000 at level 20. Mesh
      // is filled at every fifth stage and blank otherwise, and the stat map alternates between
      // one entry and two, so quoted and unquoted cells both occur.
      sheet.Set("Level", stage + 1)
          .Set("Price", 100 * (stage + 1) * (stage + 1))
          .Set("CurrencyType", "Coin")
          .Set("Mesh", stage % 5 == 0 ? "Meshes/Upgrade" : "")
          .Set("StatTypeToValue", StatMap(upgrade, 1 + stage % 2));
    }
  }
  return sheet.Text();
}

// One game table: its text and a fresh table to read it into.
struct GameTable {
  std::string name;
  std::string text;
  // A plain function pointer lets one vector hold tables of unrelated record types; each benchmark
  // pass calls it to get an empty table.
  std::unique_ptr<IGenericBlueprintReader> (*make)();
};

// Returns the base pointer, which gives every instantiation the one signature that GameTable::make
// can store.
template <class Table>
std::unique_ptr<IGenericBlueprintReader> Make() {
  return std::make_unique<Table>();
}

const std::vector<GameTable>& GameTables() {
  // Generated once on first use and shared by the typed and the tokenizing benchmark, both of
  // which ask for it before timing starts.
  static const std::vector<GameTable> tables = [] {
    std::vector<GameTable> out;
    // Must stay first: GameTablesAreWhole() takes the level text from front().
    out.push_back({"Levels", LevelsTable(), &Make<scene::LevelBlueprint>});
    out.push_back({"Camera", CameraTable(), &Make<scene::CameraBlueprint>});
    out.push_back({"MiscParams", MiscParamsTable(), &Make<scene::MiscParams>});
    out.push_back({"PlayerSkin", PlayerSkinTable(), &Make<scene::PlayerSkinBlueprint>});
    out.push_back({"Worker", WorkerTable(), &Make<scene::WorkerBlueprint>});
    out.push_back(
        {"AutoFillDispenser", AutoFillDispenserTable(), &Make<scene::AutoFillDispenserBlueprint>});
    out.push_back({"Crafter", CrafterTable(), &Make<scene::CrafterBlueprint>});
    out.push_back({"Interstitial", InterstitialTable(), &Make<scene::InterstitialBlueprint>});
    out.push_back({"Booster", BoosterTable(), &Make<scene::BoosterBlueprint>});
    out.push_back({"BusinessModel", BusinessModelTable(), &Make<scene::BusinessModelBlueprint>});
    out.push_back({"Customer", CustomerTable(), &Make<scene::CustomerBlueprint>});
    out.push_back({"Item", ItemTable(), &Make<scene::ItemBlueprint>});
    out.push_back({"OnlineOrder", OnlineOrderTable(), &Make<scene::OnlineOrderBlueprint>});
    out.push_back({"QueueTable", QueueTableTable(), &Make<scene::QueueTableBlueprint>});
    out.push_back({"Sickness", SicknessTable(), &Make<scene::SicknessBlueprint>});
    // Must stay last: GameTablesAreWhole() takes the upgrade text from back().
    out.push_back({"Upgrade", UpgradeTable(), &Make<scene::UpgradeBlueprint>});
    return out;
  }();
  return tables;
}

std::size_t GameBytes() {
  std::size_t bytes = 0;
  for (const GameTable& table : GameTables())
    bytes += table.text.size();
  return bytes;
}

// The generated tables read as a big game's: every level with its zones down to the tables.
bool GameTablesAreWhole() {
  // Reads the deepest table and one of the two longest and compares their counts with the
  // generators' loops. Changing the row layout in LevelsTable() or UpgradeTable() means changing
  // the numbers here.
  scene::LevelBlueprint levels;
  levels.DeserializeFromCsv(GameTables().front().text);
  if (levels.Count() != std::size_t(kLevels))
    return false;
  for (const auto& [id, level] : levels) {
    if (level.Zones.Count() != std::size_t(kZonesPerLevel))
      return false;
    for (const scene::ZoneRecord& zone : level.Zones) {
      // The group count is tested first, so TableGroups[1] is reached only when a second group
      // exists. Looking into that group shows that rows 4 to 7 went to it and not to the first
      // one.
      if (zone.TableGroups.Count() != 2 || zone.TableGroups[1].Tables.Count() != 4 ||
          zone.Workers.Count() != 4 || zone.Dispensers.Count() != 6 ||
          zone.UpgradePois.Count() != 4)
        return false;
    }
  }
  scene::UpgradeBlueprint upgrades;
  upgrades.DeserializeFromCsv(GameTables().back().text);
  // The stages are counted on an upgrade from the middle of the table, so its rows must have ended
  // where Perk_4 begins.
  return upgrades.Count() == 40 && upgrades.GetDataById("Perk_3").StageRecords.Count() == 20;
}

void GameTablesTypedRead(benchmark::State& state) {
  const auto& tables = GameTables();
  // Runs before the timing loop, so it costs the measurement nothing. If rows landed in the wrong
  // place, the time would describe some other amount of work, so the benchmark reports an error
  // and returns instead.
  if (!GameTablesAreWhole()) {
    state.SkipWithError("the generated game tables do not read as generated");
    return;
  }
  std::size_t cells = 0;
  for (const GameTable& table : tables)
    cells += CountCells(table.text);
  // Allocated once outside the loop, so the vector's own storage is not among the counted
  // allocations.
  std::vector<std::unique_ptr<IGenericBlueprintReader>> read(tables.size());
  long allocations = 0;
  for (auto _ : state) {
    const long before = zorrel::bench::Allocations();
    for (std::size_t i = 0; i < tables.size(); ++i) {
      // Creating each table is part of the measured time and of the allocation count, as in
      // TypedRead.
      read[i] = tables[i].make();
      read[i]->DeserializeFromCsv(tables[i].text);
    }
    benchmark::DoNotOptimize(read.data());
    allocations += zorrel::bench::Allocations() - before;
    state.PauseTiming();
    // All sixteen tables stay alive until the pass ends and are then freed with the timer stopped.
    // Left in place, they would be freed by the assignment to read[i] in the next pass, inside the
    // timed part.
    for (auto& table : read)
      table.reset();
    state.ResumeTiming();
  }
  Report(state, GameBytes(), cells, allocations);
  // The cells of one pass, not multiplied by the iterations, so the allocations of a pass can be
  // worked out from allocs_per_cell.
  state.counters["cells"] = double(cells);
}
BENCHMARK(GameTablesTypedRead)->Unit(benchmark::kMicrosecond);

// The tokenizing baseline for GameTablesTypedRead, over the same sixteen texts.
void GameTablesTokenizeOnly(benchmark::State& state) {
  const auto& tables = GameTables();
  for (auto _ : state) {
    for (const GameTable& table : tables)
      benchmark::DoNotOptimize(Tokenize(table.text));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(GameBytes()));
}
BENCHMARK(GameTablesTokenizeOnly)->Unit(benchmark::kMicrosecond);

// ---- numbers, flags and enumerations only ----

const std::string& GaugeTable() {
  static const std::string text = [] {
    Sheet sheet({"Id", "Total", "Slot", "Speed", "Chance", "IsOpen", "Stat", "Animal", "Dispenser",
                 "Operator"});
    // 20,000 rows of 10 cells make 200,000 cells, enough for the few allocations of a growing list
    // to average out to nearly nothing per cell.
    for (int id = 0; id < 20'000; ++id) {
      // Varies the spelling as well as the value: IsOpen cycles through "true", "False" and "1",
      // and Dispenser alternates between "2" and "Crafter". No cell holds a comma or a quote, so
      // none is quoted.
      sheet.Row()
          .Set("Id", id)
          .Set("Total", std::int64_t(id) * 100'003)
          .Set("Slot", id % 256)
          .Set("Speed", 0.5 + id % 7 * 0.25)
          .Set("Chance", (id % 1000) / 1000.0)
          .Set("IsOpen", id % 3 == 0   ? "true"
                         : id % 3 == 1 ? "False"
                                       : "1")
          .Set("Stat", kStats[id % 6])
          .Set("Animal", kAnimals[id % 13])
          .Set("Dispenser", id % 2 ? "Crafter" : "2")
          .Set("Operator", id % 4 == 0 ? "Multiply" : "Add");
    }
    return sheet.Text();
  }();
  return text;
}

// A plain record list keeps no key index, so what is left to allocate is the list's growth.
void NumberCellsRead(benchmark::State& state) {
  const std::string& text = GaugeTable();
  const std::size_t cells = CountCells(text);
  long allocations = 0;
  for (auto _ : state) {
    // A new list for every pass, so its growth from empty is counted each time. It is destroyed at
    // the end of the loop body with the timer still running, but after the allocations have been
    // read.
    BlueprintByRow<GaugeRecord> gauges;
    const long before = zorrel::bench::Allocations();
    // Feeds the rows straight into the list instead of going through a keyed table like
    // ShopBlueprint, so the count reflects the cells and the list alone.
    detail::ForEachCsvRow(typeid(gauges), text, [&](const BlueprintRow& row) { gauges.Add(row); });
    allocations += zorrel::bench::Allocations() - before;
    benchmark::DoNotOptimize(gauges.Count());
  }
  Report(state, text.size(), cells, allocations);
}
BENCHMARK(NumberCellsRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorrel::data::bench
