// Start-up cost of the cloud tables: the digest of the local archive (read whole once per start)
// and reading a table out of it.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/archive/Md5.h"
#include "platform/archive/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

// Builds a CSV table of at least `bytes` characters: whole rows are added until the length is
// reached, so it may run over by part of a row. Row 100 reads "100,Item3,300,20".
std::string TableText(std::size_t bytes) {
  std::string text = "Id,Name,Price,Level\n";
  for (int row = 0; text.size() < bytes; ++row) {
    text += std::to_string(row) + ",Item" + std::to_string(row % 97) + "," +
            std::to_string(row * 13 % 1000) + "," + std::to_string(row % 40) + "\n";
  }
  return text;
}

void Md5OfArchiveFile(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "zorrel-bench-md5.bin";
  const std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
  // The temporary stream is closed at the end of this statement, so the file is written out before
  // the first digest.
  std::ofstream(path, std::ios::binary) << bytes;
  for (auto _ : state)
    benchmark::DoNotOptimize(zorrel::archive::Md5OfFile(path));
  state.SetBytesProcessed(state.iterations() * state.range(0));
  fs::remove(path);
}
BENCHMARK(Md5OfArchiveFile)->Arg(1 << 20)->Arg(8 << 20);

void ReadTableFromArchive(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "zorrel-bench-tables.zip";
  const std::string text = TableText(static_cast<std::size_t>(state.range(0)));
  int code = 0;
  zip_t* out = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // The last 0 tells libzip not to free the buffer. It does not copy it either and reads it in
  // zip_close, so `text` must live until then.
  zip_file_add(out, "Blueprints/Store.csv", zip_source_buffer(out, text.data(), text.size(), 0), 0);
  zip_close(out);
  // Opened once outside the loop, so only reading the table is timed.
  const auto archive = zorrel::archive::ZipArchive::Open(path);
  for (auto _ : state)
    benchmark::DoNotOptimize(archive.ReadText("Blueprints/Store.csv"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  fs::remove(path);
}
BENCHMARK(ReadTableFromArchive)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace
