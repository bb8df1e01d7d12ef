// Pieces that the JSON reader and writer share: converter lookup, integers of any size, date-time
// text and map-key text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/serial/Json.h"

namespace zorrel::serial::detail {

inline constexpr std::string_view kTypeMember = "$type";

// The converter a field names with reflect::JsonConverterAttribute; fails when none is registered.
const JsonConverter& NamedConverter(std::string_view name, JsonContext& context);
// The converter of a custom type or of its family; nullptr for a wrapper without one of its own
// (it reads and writes as the value it holds); fails when there is neither.
const JsonConverter* CustomConverter(const reflect::ValueType& type, JsonContext& context);

// Integers of `size` bytes; read for every number a record writes, so kept inline.
inline std::uint64_t LoadUnsigned(const void* value, std::size_t size) {
  switch (size) {
    case 1:
      return *static_cast<const std::uint8_t*>(value);
    case 2:
      return *static_cast<const std::uint16_t*>(value);
    case 4:
      return *static_cast<const std::uint32_t*>(value);
    default:
      return *static_cast<const std::uint64_t*>(value);
  }
}
inline std::int64_t LoadSigned(const void* value, std::size_t size) {
  const unsigned unused = static_cast<unsigned>(64 - size * 8);
  // Shifting the sign bit to the top and back extends it.
  return static_cast<std::int64_t>(LoadUnsigned(value, size) << unused) >> unused;
}
std::int64_t EnumValue(const reflect::ValueType& type, const void* value);

std::string DateTimeText(const reflect::DateTime& time);
enum class DateTimeRead { Read, NotIso8601, OutOfRange };
// Reads ISO 8601 text with or without a zone (see reflect::DateTime::Parse); `out` is kept
// unless Read.
DateTimeRead ParseDateTime(std::string_view text, reflect::DateTime& out);
std::string KeyText(const reflect::ValueType& type, const void* key, JsonContext& context);
std::string TupleMember(std::size_t index);

}  // namespace zorrel::serial::detail
