#include "data/blueprint/GenericBlueprintReader.h"

namespace zorrel::data::detail {

void ForEachCsvRow(std::string_view rawCsv, const std::function<void(const BlueprintRow&)>& onRow) {
  serial::CsvReader reader(rawCsv);
  BlueprintRow row(reader);
  while (reader.Next())
    onRow(row);
}

}  // namespace zorrel::data::detail
