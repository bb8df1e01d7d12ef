#include "data/blueprint/GenericBlueprintReader.h"

namespace zorrel::data::detail {

void ForEachCsvRow(std::string_view rawCsv, const std::function<void(const BlueprintRow&)>& onRow) {
  ForEachRow(rawCsv, onRow);
}

}  // namespace zorrel::data::detail
