// Feeds outside text to the timeline document reader: unknown kinds, deep groups, huge and
// non-finite times. A document may be refused, always with an error that names it; it must
// never crash, recurse without bound, leak or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/animation/TimelineDocument.h"
#include "screens/timeline/TimelineTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (zorrel::screens::RegisterTimelineTracks(), true);
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto asset = zorrel::animation::ReadTimelineText(text, "Fuzz/Timeline");
    (void)asset->duration();
    (void)asset->GetOutputTracks();
  } catch (const zorrel::animation::TimelineDocumentError& error) {
    if (std::string_view(error.what()).rfind("Fuzz/Timeline", 0) != 0)
      std::abort();  // an error that does not say which document
  }
  return 0;
}
