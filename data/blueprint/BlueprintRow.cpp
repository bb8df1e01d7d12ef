#include "data/blueprint/BlueprintRow.h"

#include <fmt/format.h>

namespace zorrel::data {
namespace {
std::uint64_t NextReadId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

BlueprintRow::BlueprintRow(const serial::CsvReader& reader)
    : reader_(reader), readId_(NextReadId()) {}

int BlueprintRow::IndexOf(std::string_view name) const {
  auto column = reader_.FindColumn(name);
  switch (column.lookup) {
    case serial::CsvReader::Lookup::Found:
      return int(column.index);
    case serial::CsvReader::Lookup::Ambiguous:
      return kAmbiguous;
    case serial::CsvReader::Lookup::Missing:
      break;
  }
  return kMissing;
}

std::string BlueprintRow::LookupError(std::string_view name, int index) {
  if (index == kAmbiguous) {
    return fmt::format("Field name '{}' is ambiguous: the header holds it more than once.", name);
  }
  return fmt::format("Field with name '{}' does not exist.", name);
}

}  // namespace zorrel::data
