// Writing and reading a large saved record as JSON: a journal of 20,000 entries, each with a
// polymorphic reward, a map and a few plain fields. Reports MB/s of JSON text.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/Json.h"

namespace zorrel::benchjson {

class IReward {
 public:
  // Entry deletes its reward through a pointer to this base, so the destructor must be virtual.
  virtual ~IReward() = default;
};
ZORREL_REFLECT_CLASS(IReward, (reflect::Abstract))

struct CoinReward : IReward {
  int Amount = 0;
};
// The macro knows only the members named in it, so a new field has to be added to this list as
// well.
ZORREL_REFLECT_CLASS(CoinReward, (reflect::Interfaces<IReward>), Amount)

struct ItemReward : IReward {
  std::string ItemType;
  float Chance = 0;
};
ZORREL_REFLECT_CLASS(ItemReward, (reflect::Interfaces<IReward>), ItemType, Chance)

struct Entry {
  std::string QuestId;
  int Progress = 0;
  bool Claimed = false;
  double Started = 0;
  // Makes Entry, and with it Journal, movable but not copyable.
  std::unique_ptr<IReward> Reward;
  // A sorted map, so "lost" comes before "served" when it is walked, whatever the order of
  // insertion.
  std::map<std::string, int> Counters;
};
ZORREL_REFLECT(Entry, QuestId, Progress, Claimed, Started, Reward, Counters)

struct Journal {
  int Version = 1;
  std::vector<Entry> Entries;
};
ZORREL_REFLECT(Journal, Version, Entries)

Journal MakeJournal() {
  // Every value derives from the index alone, so all four benchmarks work on identical content.
  Journal journal;
  journal.Entries.resize(20000);
  for (int i = 0; i < 20000; ++i) {
    Entry& entry = journal.Entries[i];
    entry.QuestId = "quest_" + std::to_string(i);
    entry.Progress = i * 7 % 1000;
    entry.Claimed = i % 3 == 0;
    // Quarter steps are exact in a double at this size: entry 3 gets 1750000000.75.
    entry.Started = 1.75e9 + i * 0.25;
    // Odd entries get coins and even ones an item, 10,000 of each, so the concrete type changes at
    // every entry.
    if (i % 2) {
      auto coins = std::make_unique<CoinReward>();
      coins->Amount = i;
      entry.Reward = std::move(coins);
    } else {
      auto item = std::make_unique<ItemReward>();
      item->ItemType = "Brush";
      item->Chance = 0.125f;
      entry.Reward = std::move(item);
    }
    entry.Counters = {{"served", i % 17}, {"lost", i % 5}};
  }
  return journal;
}

void BM_WriteSavedRecord(benchmark::State& state) {
  // Built once outside the loop; each pass then times the walk over the records together with
  // making and freeing the text.
  const Journal journal = MakeJournal();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = serial::ToJsonText(journal);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The journal is const, so every pass yields the same size and the last one can stand for all.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadSavedRecord(benchmark::State& state) {
  const std::string text = serial::ToJsonText(MakeJournal());
  for (auto _ : state) {
    // The journal dies at the end of each pass, so freeing its entries, rewards and maps is timed
    // too.
    Journal journal = serial::FromJsonText<Journal>(text);
    benchmark::DoNotOptimize(journal.Entries.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The JSON library alone on the same text, as the floor the record walk is measured against.
void BM_DumpDocumentOnly(benchmark::State& state) {
  // The document tree is built before timing starts, which leaves only the dump in the loop.
  const serial::Json document = serial::ToJson(MakeJournal());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = document.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ParseDocumentOnly(benchmark::State& state) {
  const std::string text = serial::ToJsonText(MakeJournal());
  for (auto _ : state) {
    // Stops at the generic document; no Journal is filled, unlike in BM_ReadSavedRecord.
    serial::Json document = serial::ParseJson(text);
    benchmark::DoNotOptimize(&document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Benchmarks run in the order they are registered, so each floor is reported right after the one
// it belongs to.
BENCHMARK(BM_WriteSavedRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpDocumentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSavedRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDocumentOnly)->Unit(benchmark::kMillisecond);

}  // namespace zorrel::benchjson
