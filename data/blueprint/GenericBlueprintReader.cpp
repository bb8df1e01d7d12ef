#include "data/blueprint/GenericBlueprintReader.h"

namespace zorrel::data::detail {

void FailTableText(std::type_index table, const serial::CsvError& error) {
  throw BlueprintCellError(BlueprintTableInfo::Of(table).qualifiedName + ": " + error.what());
}

void ForEachCsvRow(std::type_index table, std::string_view rawCsv,
                   const std::function<void(const BlueprintRow&)>& onRow) {
  ForEachRow(table, rawCsv, onRow);
}

}  // namespace zorrel::data::detail
