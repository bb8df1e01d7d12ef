/*
 * Converts the install date to and from its stored text. Write produces the fixed 19-character
 * form; Read tries that form by position first and falls back to ISO parsing when the separators
 * do not match.
 */
#include "services/analytics/InstallDate.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zorrel::services::InstallDate {

namespace {

// The caller must make sure that at + count lies within the text. "2024" builds up as 2, 20, 202,
// 2024; on failure out holds a partial number and must not be used.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string Write(const core::DateTime& utc) {
  const core::DateTime t = utc.ToUtc();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.Month(), t.Day(), t.Year(), t.Hour(),
                     t.Minute(), t.Second());
}

std::optional<core::DateTime> Read(std::string_view text) {
  //                      0123456789012345678
  // The invariant form: "MM/dd/yyyy HH:mm:ss".
  if (text.size() == 19 && text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' &&
      text[16] == ':') {
    int month, day, year, hour, minute, second;
    if (Digits(text, 0, 2, month) && Digits(text, 3, 2, day) && Digits(text, 6, 4, year) &&
        Digits(text, 11, 2, hour) && Digits(text, 14, 2, minute) && Digits(text, 17, 2, second)) {
      // Digits does not limit the range, so a month of 13 gets this far; the out_of_range
      // exception becomes "no date".
      try {
        return core::DateTime(year, month, day, hour, minute, second, core::DateTimeKind::Utc);
      } catch (const std::out_of_range&) {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }
  // ISO 8601 texts are short; a long text is no date and is not scanned.
  if (text.size() > 64)
    return std::nullopt;
  // "2024-03-05T10:20:30" also has 19 characters but no slash at index 2, so it arrives here.
  std::optional<core::DateTime> iso = core::DateTime::Parse(text);
  // A text without a zone is taken as UTC: the ticks stay the same and only the kind changes.
  if (iso && iso->Kind() == core::DateTimeKind::Unspecified)
    iso = core::DateTime::FromTicks(iso->Ticks(), core::DateTimeKind::Utc);
  return iso;
}

}  // namespace zorrel::services::InstallDate
