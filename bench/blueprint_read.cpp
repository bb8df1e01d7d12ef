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
