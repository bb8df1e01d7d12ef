// Save-all and load through the saved-record store with the storage kept in memory, against the
// floor of the same JSON dumped and parsed by nlohmann::json alone: a cache of 18 record types
// (about 100 KB of JSON), and the world records of a big game.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/ILogService.h"
#include "data/records/BaseHandleLocalDataServices.h"
#include "platform/engine/Host.h"
#include "platform/serial/Json.h"
#include "scene/records/ItemJournal.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/records/UserProfile.h"
#include "tests/support/BigGameRecords.h"

namespace zorrel::data {

// Element of a record's Stages list: it puts an array of small objects, each mixing an integer, a
// float and a string, into the JSON being measured.
struct BenchStage {
  int Level = 0;
  float Price = 0;
  std::string Currency;
};
ZORREL_REFLECT(BenchStage, Level, Price, Currency)

class BenchRecord : public core::ILocalData, public core::IUserData {
 public:
  // The fields mix plain values with a map, a list of structs and a list of strings, so saving and
  // loading go through nested containers as well as scalars.
  int Version = 0;
  std::string Name;
  std::map<std::string, int> Counters;
  std::vector<BenchStage> Stages;
  std::vector<std::string> Unlocked;
};
// The parentheses around the interface list keep its comma from splitting the macro argument. The
// numbered records below add no fields and name this class as their reflected base.
ZORREL_REFLECT_CLASS(BenchRecord, (reflect::Interfaces<core::ILocalData, core::IUserData>), Version,
                     Name, Counters, Stages, Unlocked)

#define ZORREL_BENCH_RECORD(N)                        \
  class BenchRecord##N final : public BenchRecord {}; \
  ZORREL_REFLECT_CLASS(BenchRecord##N, (reflect::Base<BenchRecord>))
ZORREL_BENCH_RECORD(0)
ZORREL_BENCH_RECORD(1)
ZORREL_BENCH_RECORD(2)
ZORREL_BENCH_RECORD(3)
ZORREL_BENCH_RECORD(4)
ZORREL_BENCH_RECORD(5)
ZORREL_BENCH_RECORD(6)
ZORREL_BENCH_RECORD(7)
ZORREL_BENCH_RECORD(8)
ZORREL_BENCH_RECORD(9)
ZORREL_BENCH_RECORD(10)
ZORREL_BENCH_RECORD(11)
ZORREL_BENCH_RECORD(12)
ZORREL_BENCH_RECORD(13)
ZORREL_BENCH_RECORD(14)
ZORREL_BENCH_RECORD(15)
ZORREL_BENCH_RECORD(16)
ZORREL_BENCH_RECORD(17)

namespace {

// Drops every message, so that formatting or writing log lines by the logger adds nothing to the
// timings.
class QuietLog final : public core::ILogService {
 public:
  void Log(std::string_view, core::LogLevel) override {}
  void LogWithColor(std::string_view, std::optional<render::Color>) override {}
  void Warning(std::string_view) override {}
  void Error(std::string_view) override {}
  void Exception(const std::exception&) override {}
  void Exception(const std::exception&, std::string_view) override {}
};

// The store with its texts kept in memory, so the figures are the store's own work.
class MemoryStore final : public BaseHandleLocalDataServices {
 public:
  using BaseHandleLocalDataServices::BaseHandleLocalDataServices;
  // JSON text by storage key. It is public because the fixture sums its sizes, the load benchmark
  // copies it into new stores and the JSON-only benchmarks read their documents from it.
  std::map<std::string, std::string> texts;

 protected:
  // Swapping moves the new text in without copying it and hands the previous text back through the
  // caller's vector, so the values there are changed afterwards. A key seen for the first time
  // hands back an empty string. The vector is taken by reference and must outlive the task.
  async::Task<> SaveJsons(std::vector<std::pair<std::string, std::string>>& values) override {
    for (auto& [k, v] : values)
      std::swap(texts[k], v);
    co_return;
  }
  // Answers in the order of the keys, one text for each. The lookup by operator[] gives an unknown
  // key an empty text and also leaves an entry for it in the map.
  async::Task<std::vector<std::string>> LoadJsons(std::vector<std::string> keys) override {
    std::vector<std::string> out;
    for (const auto& k : keys)
      out.push_back(texts[k]);
    co_return out;
  }
  // Key and text are taken by value, so the coroutine owns them and the text can be moved into the
  // map.
  async::Task<> SaveJson(std::string key, std::string json) override {
    texts[key] = std::move(json);
    co_return;
  }
  async::Task<std::string> LoadJson(std::string key) override { co_return texts[key]; }
  std::vector<std::string> StoredKeys(std::string_view prefix) const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : texts) {
      if (k.starts_with(prefix))
        keys.push_back(k);
    }
    return keys;
  }
  // Erasing a key that is not stored does nothing.
  void RemoveKeys(const std::vector<std::string>& keys) override {
    for (const auto& k : keys)
      texts.erase(k);
  }
};

// The 18 bench records, each filled with about 5.5 KB of data.
struct EighteenRecords {
  static std::vector<const reflect::TypeInfo*> Types() {
    return {&reflect::TypeOf<BenchRecord0>(),  &reflect::TypeOf<BenchRecord1>(),
            &reflect::TypeOf<BenchRecord2>(),  &reflect::TypeOf<BenchRecord3>(),
            &reflect::TypeOf<BenchRecord4>(),  &reflect::TypeOf<BenchRecord5>(),
            &reflect::TypeOf<BenchRecord6>(),  &reflect::TypeOf<BenchRecord7>(),
            &reflect::TypeOf<BenchRecord8>(),  &reflect::TypeOf<BenchRecord9>(),
            &reflect::TypeOf<BenchRecord10>(), &reflect::TypeOf<BenchRecord11>(),
            &reflect::TypeOf<BenchRecord12>(), &reflect::TypeOf<BenchRecord13>(),
            &reflect::TypeOf<BenchRecord14>(), &reflect::TypeOf<BenchRecord15>(),
            &reflect::TypeOf<BenchRecord16>(), &reflect::TypeOf<BenchRecord17>()};
  }
  // Changes the loaded records in place; a record of another type makes the reference cast throw
  // std::bad_cast. Counters are set by key but stages and unlocks are appended, so filling a
  // record twice would leave 60 counters, 120 stages and 60 unlocks. The last stage of one fill
  // has level 59 and price 88.5.
  static void Fill(const std::vector<std::shared_ptr<core::ILocalData>>& records) {
    for (const auto& record : records) {
      auto& r = dynamic_cast<BenchRecord&>(*record);
      r.Version = 3;
      r.Name = "record";
      for (int i = 0; i < 60; ++i)
        r.Counters["counter_" + std::to_string(i)] = i * 7;
      for (int i = 0; i < 60; ++i)
        r.Stages.push_back({i, 1.5f * static_cast<float>(i), "Coin"});
      for (int i = 0; i < 30; ++i)
        r.Unlocked.push_back("zone_" + std::to_string(i));
    }
  }
};

// The world records of a big game: level progression, item journal and user profile.
struct BigGameWorld {
  static std::vector<const reflect::TypeInfo*> Types() {
    return {&reflect::TypeOf<scene::LevelProgressionData>(), &reflect::TypeOf<scene::ItemJournal>(),
            &reflect::TypeOf<scene::UserProfile>()};
  }
  // Casts by position, so the records must arrive in the order that Types lists them: progression,
  // journal, profile.
  static void Fill(const std::vector<std::shared_ptr<core::ILocalData>>& records) {
    testing::FillBigGame(dynamic_cast<scene::LevelProgressionData&>(*records[0]),
                         dynamic_cast<scene::ItemJournal&>(*records[1]),
                         dynamic_cast<scene::UserProfile&>(*records[2]), 1);
  }
};

// Loads the records, fills them through the shared pointers and saves them, so that the store's
// texts hold the full JSON before any timing starts. Member order matters: the host is given the
// clock's address and the store is given the log, so each of those two is declared first and
// destroyed later.
template <class Records>
struct Fixture {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  QuietLog log;
  MemoryStore store{log};
  Fixture() {
    Records::Fill(store.Load(Records::Types()).GetResult());
    store.SaveAll().GetResult();
  }
  // Counts the JSON texts only, not their keys. The four benchmarks share this figure, so their
  // bytes per second can be compared.
  std::size_t Bytes() const {
    std::size_t n = 0;
    for (const auto& [k, v] : store.texts)
      n += v.size();
    return n;
  }
};

// The records stay unchanged between iterations, so each pass saves the same data again.
template <class Records>
void BM_SaveAll(benchmark::State& state) {
  Fixture<Records> f;
  for (auto _ : state)
    f.store.SaveAll().GetResult();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Bytes()));
}
BENCHMARK_TEMPLATE(BM_SaveAll, EighteenRecords);
BENCHMARK_TEMPLATE(BM_SaveAll, BigGameWorld);

template <class Records>
void BM_Load(benchmark::State& state) {
  Fixture<Records> f;
  for (auto _ : state) {
    // A new store for each iteration starts with no records from an earlier load. Creating it and
    // copying the texts happen inside the timed loop.
    MemoryStore fresh(f.log);
    fresh.texts = f.store.texts;
    benchmark::DoNotOptimize(fresh.Load(Records::Types()).GetResult());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Bytes()));
}
BENCHMARK_TEMPLATE(BM_Load, EighteenRecords);
BENCHMARK_TEMPLATE(BM_Load, BigGameWorld);

// The floor: the same documents parsed and dumped by the JSON library alone.
template <class Records>
void BM_NlohmannDump(benchmark::State& state) {
  Fixture<Records> f;
  // Parsed before the loop, so that only the dumping is timed.
  std::vector<serial::Json> docs;
  for (const auto& [k, v] : f.store.texts)
    docs.push_back(serial::Json::parse(v));
  for (auto _ : state) {
    for (const auto& d : docs)
      benchmark::DoNotOptimize(d.dump());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Bytes()));
}
BENCHMARK_TEMPLATE(BM_NlohmannDump, EighteenRecords);
BENCHMARK_TEMPLATE(BM_NlohmannDump, BigGameWorld);

// Parses straight from the fixture's texts without copying them first; the documents are plain
// JSON values, with no records filled from them.
template <class Records>
void BM_NlohmannParse(benchmark::State& state) {
  Fixture<Records> f;
  for (auto _ : state) {
    for (const auto& [k, v] : f.store.texts)
      benchmark::DoNotOptimize(serial::Json::parse(v));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Bytes()));
}
BENCHMARK_TEMPLATE(BM_NlohmannParse, EighteenRecords);
BENCHMARK_TEMPLATE(BM_NlohmannParse, BigGameWorld);

}  // namespace
}  // namespace zorrel::data
