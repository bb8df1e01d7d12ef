// Date-times in saved records: ISO 8601 as the date-time type writes and reads it (a local
// reading with its offset, "Z" for UTC, no zone for an unspecified or default one).
#include <string>
#include <string_view>

#include "platform/serial/detail/JsonParts.h"

namespace zorrel::serial::detail {

std::string DateTimeText(const reflect::DateTime& time) {
  return time.ToIsoString();
}

DateTimeRead ParseDateTime(std::string_view text, reflect::DateTime& out) {
  switch (reflect::DateTime::Parse(text, out)) {
    case reflect::DateTime::ParseResult::Read:
      return DateTimeRead::Read;
    case reflect::DateTime::ParseResult::NotIso8601:
      return DateTimeRead::NotIso8601;
    case reflect::DateTime::ParseResult::OutOfRange:
      break;
  }
  return DateTimeRead::OutOfRange;
}

}  // namespace zorrel::serial::detail
