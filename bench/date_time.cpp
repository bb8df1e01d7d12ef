// Date-times in saved records and tables: reading and writing their text (every saved date of a
// record passes through both on each load and save-all) and the arithmetic of offline time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/reflect/DateTime.h"

namespace {

using zorrel::reflect::DateTime;
using zorrel::reflect::DateTimeKind;

void ParseLocalText(benchmark::State& state) {
  const std::string text = "2026-12-26T14:30:00.1234567+02:00";
  DateTime time;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DateTime::Parse(text, time));
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK(ParseLocalText);

void WriteLocalText(benchmark::State& state) {
  const DateTime time =
      DateTime(2026, 12, 26, 14, 30, 0, DateTimeKind::Local, std::chrono::hours(2))
          .AddSeconds(0.12);
  for (auto _ : state)
    benchmark::DoNotOptimize(time.ToIsoString());
}
BENCHMARK(WriteLocalText);

void OfflineSecondsAndNextDay(benchmark::State& state) {
  const DateTime lastLogin(2026, 12, 24, 22, 0, 0, DateTimeKind::Local, std::chrono::hours(-5));
  DateTime now = DateTime(2026, 12, 26, 3, 0, 0, DateTimeKind::Utc);
  for (auto _ : state) {
    now = now.AddSeconds(1);
    benchmark::DoNotOptimize(now.SecondsSince(lastLogin));
    benchmark::DoNotOptimize(now.ToLocal(std::chrono::hours(-5)).Date().AddDays(1));
  }
}
BENCHMARK(OfflineSecondsAndNextDay);

}  // namespace
