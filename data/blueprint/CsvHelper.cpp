#include "data/blueprint/CsvHelper.h"

#include "platform/engine/Debug.h"

namespace zorrel::data {

std::string_view CsvHelper::GetField(const BlueprintRow& row, std::string_view name) {
  int index = row.IndexOf(name);
  if (index < 0) {
    LogLookupError(name, index);
    return {};
  }
  return row.Cell(std::size_t(index));
}

void CsvHelper::LogLookupError(std::string_view name, int index) {
  engine::Debug::LogError("GetField - " + std::string(name) + ":" +
                          BlueprintRow::LookupError(name, index));
}

}  // namespace zorrel::data
