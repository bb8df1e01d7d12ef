// Feeds arbitrary text to the date-time reader of saved records and tables: no crash, a read
// value lies in the range, and its written text reads back to the same reading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/reflect/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zorrel::reflect::DateTime;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DateTime time;
  if (DateTime::Parse(text, time) != DateTime::ParseResult::Read)
    return 0;
  if (time.UtcTicks() < 0 || time.UtcTicks() > DateTime::kMaxTicks)
    std::abort();
  for (const auto& written : {time.ToIsoString(), time.ToRoundTripString()}) {
    const auto again = DateTime::Parse(written);
    if (!again || !again->SameReading(time))
      std::abort();
  }
  (void)time.AddSeconds(double(size) * 1e9).SecondsSince(time);
  return 0;
}
