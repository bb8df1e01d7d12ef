// Tokenizing a generated blueprint table of about 10 MB: twelve columns of ints, floats, texts,
// a list cell, a map cell and a nested record's columns, with continuation rows under each
// record. Reports MB/s.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "platform/serial/CsvReader.h"

namespace {

std::string MakeTable(std::size_t targetBytes, bool quoteEverything) {
  std::string text =
      "Level,ZoneId,ItemType,Price,Speed,Chance,Name,Tags,Costs,EffectType,EffectValue,Notes\n";
  auto cell = [&](const std::string& value, bool last = false) {
    if (quoteEverything) {
      text += '"';
      text += value;
      text += '"';
    } else {
      text += value;
    }
    text += last ? '\n' : ',';
  };
  for (int level = 1; text.size() < targetBytes; ++level) {
    for (int zone = 0; zone < 4; ++zone) {
      // The first row of a record carries its key; the rest continue its collections.
      cell(zone == 0 ? std::to_string(level) : "");
      cell(std::to_string(level * 10 + zone));
      cell(fmt::format("Item_{}_{}", level % 97, zone));
      cell(std::to_string(level * 37 % 10000));
      cell(fmt::format("{:.3f}", 0.5 + zone * 0.25));
      cell(fmt::format("{:.2f}", (level % 100) / 100.0));
      text += fmt::format("\"Shop \"\"{}\"\"\",", level % 13);
      text += fmt::format("\"{},{},{}\",", level % 7, zone, level % 5);
      text += fmt::format("\"Coins:{},Gems:{}\",", level * 5, zone);
      cell(zone % 2 ? "Speed" : "Capacity");
      cell(std::to_string(zone + 1));
      if (level % 50 == 0) {
        text += "\"two\nlines\"\n";
      } else {
        cell("plain note", true);
      }
    }
    if (level % 100 == 0)
      text += "# a comment line between records\n";
  }
  return text;
}

void Tokenize(benchmark::State& state, bool quoteEverything) {
  const std::string table = MakeTable(10 << 20, quoteEverything);
  for (auto _ : state) {
    zorrel::serial::CsvReader reader(table);
    std::size_t bytes = 0;
    while (reader.Next()) {
      for (std::size_t i = 0; i < reader.CellCount(); ++i)
        bytes += reader.Cell(i).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
  state.counters["MB"] = static_cast<double>(table.size()) / 1e6;
}

void BM_TokenizeBlueprintTable(benchmark::State& state) {
  Tokenize(state, false);
}
void BM_TokenizeBlueprintTableEveryCellQuoted(benchmark::State& state) {
  Tokenize(state, true);
}

BENCHMARK(BM_TokenizeBlueprintTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeBlueprintTableEveryCellQuoted)->Unit(benchmark::kMillisecond);

}  // namespace
