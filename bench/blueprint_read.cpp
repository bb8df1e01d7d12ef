// Reading a generated blueprint table of about 10 MB into records, against only tokenizing the
// same text. Twelve columns: integers, floats, texts, a list cell, a map cell, a nested cost
// record, and a collection of steps filled by two continuation rows under every record.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/LevelRecord.h"

namespace zorrel::data::bench {

struct StepRecord {
  int Step = 0;
  float Weight = 0;
};
ZORREL_REFLECT(StepRecord, Step, Weight)

struct PriceRecord {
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
  std::vector<int> Tags;
  std::map<std::string, int> Rewards;
  PriceRecord Cost;
  BlueprintByRow<StepRecord> Steps;
};
ZORREL_REFLECT(ShopRecord, Id, Name, Level, Speed, Chance, Icon, Tags, Rewards,
               (Cost, NestedBlueprintAttribute{}), Steps)

struct ShopBlueprint : GenericBlueprintReaderByRow<int, ShopRecord> {};
ZORREL_REFLECT_CLASS(ShopBlueprint, (BlueprintReaderAttribute{"Shops"}))

namespace {

const std::string& Table() {
  static const std::string text = [] {
    std::string out =
        "Id,Name,Level,Speed,Chance,Icon,Tags,Rewards,CostType,CostAmount,Step,Weight\n";
    for (int id = 1; out.size() < 10'000'000; ++id) {
      fmt::format_to(std::back_inserter(out),
                     "{0},\"Shop \"\"{1}\"\"\",{2},{3:.2f},{4:.4f},icon_{1},\"{5},{6},{7}\","
                     "\"Coins:{8},Gems:{9}\",Coins,{8},0,0.5\n",
                     id, id % 997, id % 60, 0.5 + id % 7 * 0.25, (id % 1000) / 1000.0, id % 7,
                     id % 11, id % 13, id * 5 % 10000, id % 9);
      fmt::format_to(std::back_inserter(out), ",,,,,,,,,,1,{:.2f}\n,,,,,,,,,,2,{:.2f}\n",
                     (id % 100) / 100.0, (id % 50) / 50.0);
    }
    return out;
  }();
  return text;
}

void TypedRead(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state) {
    auto shops = std::make_unique<ShopBlueprint>();
    shops->DeserializeFromCsv(text);
    benchmark::DoNotOptimize(shops->Count());
    // Freeing the records is not part of reading them.
    state.PauseTiming();
    shops.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(TypedRead)->Unit(benchmark::kMillisecond);

void TokenizeOnly(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state) {
    serial::CsvReader reader(text);
    std::size_t bytes = 0;
    while (reader.Next()) {
      for (std::size_t i = 0; i < reader.CellCount(); ++i)
        bytes += reader.Cell(i).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(TokenizeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorrel::data::bench

// The two largest game tables at the size of a big game, read into their own records, against
// tokenizing the same texts: the level tree (5 levels of 8 zones, each zone 2 table groups of 4
// tables, 4 workers, 6 dispensers of which 2 crafters, 4 upgrade points and a spawner) and the
// item table (60 items of 3 looks).
namespace zorrel::data::bench {
namespace {

const std::vector<std::string>& GameTables() {
  static const std::vector<std::string> texts = [] {
    std::string levels =
        "Level,SceneName,DefaultSoftCurrencyId,LevelCostType,LevelCostAmount,ZoneId,ZoneIcon,"
        "ZoneIsPermanentOpened,ZoneCostType,ZoneCostAmount,Customers,Thieves,TableGroupId,"
        "TableGroupIsPermanentOpened,TableGroupCostType,TableGroupCostAmount,"
        "TableGroupIsAllowedAdOpening,TableId,TableIsPermanentOpened,TableCostType,"
        "TableCostAmount,TableAllowedCustomerTypes,WorkerId,WorkerCostType,WorkerCostAmount,"
        "DispenserIndexInZone,DispenserId,DispenserType,DispenserIsPermanentOpened,"
        "DispenserCostType,DispenserCostAmount,UpgradePOIId,UpgradePOIIsPermanentOpened,"
        "UpgradePOICostType,UpgradePOICostAmount,Objects,MinInitialSpawnDelay,"
        "MaxInitialSpawnDelay,MinSpawnFrequency,MaxSpawnFrequency,SpawnRange\n";
    auto out = std::back_inserter(levels);
    for (int level = 0; level < 5; ++level) {
      for (int zone = 0; zone < 8; ++zone) {
        for (int row = 0; row < 8; ++row) {
          if (zone == 0 && row == 0)
            fmt::format_to(out, "{0},Level{0},Coin,Coin,{1},", level, level * 5000);
          else
            levels += ",,,,,";
          if (row == 0)
            fmt::format_to(
                out, "{0},Icons/Zone{0},{1},Coin,{2},\"Animals/Cat_01,Animals/Cat_02\",Thief,",
                zone, zone == 0, zone * 400);
          else
            levels += ",,,,,,,";
          if (row % 4 == 0)
            fmt::format_to(out, "{0},{1},Coin,{2},true,", row / 4, row == 0, 150 + row * 10);
          else
            levels += ",,,,,";
          fmt::format_to(out, "{0},{1},Coin,{2},\"Cat_01,Pegasus_SO\",", row, row == 0, 60 + row);
          if (row < 4)
            fmt::format_to(out, "Nurse{0},Gem,{1},", row, 50 + row * 25);
          else
            levels += ",,,";
          if (row < 6)
            fmt::format_to(out, "{0},Dispenser{0},{1},{2},Coin,{3},", row,
                           row < 4 ? "Supplier" : "Crafter", row == 0, 200 + row * 50);
          else
            levels += ",,,,,,";
          if (row < 4)
            fmt::format_to(out, "Upgrade{0},false,Coin,{1},", row, 120 * (row + 1));
          else
            levels += ",,,,";
          if (row == 0)
            levels += "\"Items/Carrot,Items/HayBale\",1,2,3.5,4.5,5\n";
          else
            levels += ",,,,,\n";
        }
      }
    }
    std::string items =
        "ItemType,IsUnlockedByDefault,Level,Icon,Model,ModelHeight,PickupSpeedMultiplier,"
        "PurchaseType,PurchaseAmount,PurchaseAdsAmount,CurrencyType,Amount\n";
    for (int item = 0; item < 60; ++item) {
      for (int look = 0; look < 3; ++look) {
        if (look == 0)
          fmt::format_to(std::back_inserter(items), "Item{0},{1},", item, item % 3 == 0);
        else
          items += ",,";
        fmt::format_to(std::back_inserter(items),
                       "{0},Icons/Item{1}_{0},Items/Item{1}_{0},0.4,1.25,Gem,{2},{3},Coin,{4}\n",
                       look, item, look * 10, look * 3, 3 + item + look);
      }
    }
    return std::vector<std::string>{std::move(levels), std::move(items)};
  }();
  return texts;
}

std::int64_t GameTableBytes() {
  std::int64_t bytes = 0;
  for (const std::string& text : GameTables())
    bytes += static_cast<std::int64_t>(text.size());
  return bytes;
}

void TypedReadGameTables(benchmark::State& state) {
  const auto& texts = GameTables();
  for (auto _ : state) {
    auto levels = std::make_unique<scene::LevelBlueprint>();
    auto items = std::make_unique<scene::ItemBlueprint>();
    levels->DeserializeFromCsv(texts[0]);
    items->DeserializeFromCsv(texts[1]);
    benchmark::DoNotOptimize(levels->Count() + items->Count());
    state.PauseTiming();
    levels.reset();
    items.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * GameTableBytes());
}
BENCHMARK(TypedReadGameTables)->Unit(benchmark::kMicrosecond);

void TokenizeGameTables(benchmark::State& state) {
  const auto& texts = GameTables();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
      serial::CsvReader reader(text);
      while (reader.Next()) {
        for (std::size_t i = 0; i < reader.CellCount(); ++i)
          bytes += reader.Cell(i).size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * GameTableBytes());
}
BENCHMARK(TokenizeGameTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorrel::data::bench
