// The time texts of the screens: how long ago something happened, what is left of a
// count-down, and durations cut to their two largest units ("02d 05h") or their largest
// ("05h"). Numbers are zero-padded to two digits; days take as many as they need.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorrel::ui {
class Text;
}

namespace zorrel::screens {

class FormatNumberHelper {
 public:
  using Duration = std::chrono::milliseconds;

  // "N minute(s) ago", "N hour(s) ago" or "N day(s) ago" since `endTime` (seconds since the
  // epoch). A time ahead of now, such as after the clock was set back, reads as no time at
  // all. `startTime` is not used.
  static std::string ConvertToTimeElapsed(std::int64_t endTime, std::int64_t startTime);

  // Count-downs between two times in milliseconds, written into `text`.
  // Hours, minutes and seconds; whole days are dropped.
  static void SetTimeRemain(ui::Text& text, std::int64_t currentTime, std::int64_t nextTimeRemain);
  // Hours count the days too: "25h:00m:00s".
  static void SetTimeRemainWithHHMMSS(ui::Text& text, std::int64_t currentTime,
                                      std::int64_t endTime);
  // `originString` goes before the days, but not before the all-zero text of a time past.
  static void SetTimeRemainWithDDHHMMSS(ui::Text& text, std::int64_t currentTime,
                                        std::int64_t endTime, std::string_view originString);
  // `originstring`, then the hours, minutes and seconds of `time` seconds.
  static void FormatNumberToMMHHDD(ui::Text& text, std::int64_t time,
                                   std::string_view originstring);

  static std::string ConvertSecondToTime(std::int64_t second, bool useSemiColon = true,
                                         bool space = false);
  // The two largest units: days and hours, hours and minutes, or minutes and seconds.
  static std::string ToTimeString(Duration duration, bool useSemiColon = false, bool space = false);
  static std::string ConvertSecondToShortTime(std::int64_t second, bool useSemiColon = true);
  // The largest non-zero unit alone ("05h", or "05" with colons).
  static std::string ToShortTimeString(Duration duration, bool useSemiColon = false);
};

}  // namespace zorrel::screens
