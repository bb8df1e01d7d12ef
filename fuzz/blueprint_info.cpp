// Feeds outside input to the cloud tables' readers: the blueprint-info service's answer and the
// downloaded archive. The first byte picks which one; the rest is the input. Every failure must
// be a clear exception, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "data/cloud/CloudBlueprintLoader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "platform/archive/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const bool answer = (data[0] & 1) == 0;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (answer) {
      auto info = zorrel::data::FetchBlueprintInfo::ParseAnswer(body);
      if (info)
        (void)zorrel::data::BlueprintConfig::IsSafeVersion(info->Version);
    } else {
      auto zip = zorrel::archive::ZipArchive::FromBytes(
          std::vector<std::uint8_t>(data + 1, data + size), "fuzz.zip");
      auto result = zorrel::data::ReadBlueprintArchive(zip, {"Levels", "Items", "Shops"}, ".csv",
                                                       1 << 16, 1 << 18);
      (void)result;
    }
  } catch (const std::exception&) {
  }
  return 0;
}
