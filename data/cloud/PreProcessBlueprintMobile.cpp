#include "data/cloud/PreProcessBlueprintMobile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/install/PersistentData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::data {

namespace fs = std::filesystem;

namespace {

// A name that stays inside its folder.
const std::string& RequirePlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos) {
    throw std::invalid_argument("'" + name + "' is not a plain file name");
  }
  return name;
}

std::vector<std::uint8_t> ReadStreamingAsset(const std::string& fileName) {
  const fs::path path =
      engine::Host::Current().dataPath() / "StreamingAssets" / RequirePlainName(fileName);
  engine::Debug::Log("Load blueprint " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("Streaming asset " + path.string() + " cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

async::Task<> PreProcessBlueprintMobile::LoadStreamAsset() {
  std::vector<std::uint8_t> bytes = co_await LoadStreamingAssetMobile(std::string(FileName));
  co_await MoveBlueprintToDevice(std::string(FileName), std::move(bytes));
}

async::Task<std::vector<std::uint8_t>> PreProcessBlueprintMobile::LoadStreamingAssetMobile(
    std::string fileName) {
  co_return ReadStreamingAsset(fileName);
}

async::Task<std::vector<std::uint8_t>> PreProcessBlueprintMobile::LoadStreamingAssetFromWindow(
    std::string filename) {
  co_return ReadStreamingAsset(filename);
}

async::Task<> PreProcessBlueprintMobile::MoveBlueprintToDevice(std::string fileName,
                                                               std::vector<std::uint8_t> data) {
  const fs::path folder = PersistentDataPath();
  const fs::path target = folder / RequirePlainName(fileName);
  engine::Debug::Log("Move Blueprint To " + target.string());
  fs::create_directories(folder);
  const fs::path part = target.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out.flush())
      throw std::runtime_error("Cannot write " + part.string());
  }
  fs::rename(part, target);
  co_return;
}

}  // namespace zorrel::data
