#include "data/blueprint/BlueprintRecordReader.h"

#include "data/blueprint/AsciiCase.h"
#include "data/blueprint/CellText.h"
#include "platform/engine/Debug.h"

namespace zorrel::data {

BlueprintTableInfo BlueprintTableInfo::Of(std::type_index table) {
  BlueprintTableInfo info;
  if (const reflect::TypeInfo* type = reflect::Registry::Find(table)) {
    info.qualifiedName = type->TypeName();
    info.shortName = type->Name();
    if (const auto* key = type->GetAttribute<CsvHeaderKeyAttribute>())
      info.headerKey = key->HeaderKey;
    return info;
  }
  // A collection class without a declaration of its own (a plain BlueprintByRow member).
  info.qualifiedName = detail::DemangledName(table);
  std::string_view name = info.qualifiedName;
  name = name.substr(0, name.find('<'));
  std::size_t scope = name.rfind("::");
  info.shortName = scope == std::string_view::npos ? name : name.substr(scope + 2);
  return info;
}

namespace detail {

std::string RowFailureMessage(std::string_view table, std::string_view key, std::string_view member,
                              std::string_view text, std::string_view error) {
  // The reason may quote the cell again (a parser's message): it is cut to a length a log holds.
  constexpr std::size_t kErrorHead = 512;
  return fmt::format("{0} - {1} - {2} : {3} - {4}{5}", table, cell::MessageHead(key), member,
                     cell::MessageHead(text), error.substr(0, kErrorHead),
                     error.size() > kErrorHead ? "..." : "");
}

std::string KeyColumnError(const BlueprintRow& row, std::string_view table, std::string_view key,
                           int index) {
  if (index == BlueprintRow::kAmbiguous)
    return fmt::format("{}: the key column '{}' is in the header more than once", table, key);
  for (std::string_view name : row.Reader().Header()) {
    if (EqualsIgnoringCase(name, key)) {
      return fmt::format(
          "{}: the key column '{}' is missing (the header has '{}': the letter "
          "case differs)",
          table, key, cell::MessageHead(name));
    }
  }
  return fmt::format("{}: the key column '{}' is missing", table, key);
}

void LogRowWithoutRecord(const BlueprintRow& row, std::string_view table, std::string_view key) {
  engine::Debug::LogWarning(fmt::format(
      "[BlueprintReader] {}: line {}: the key cell '{}' is empty and no record above it goes on "
      "in this row; the row is skipped",
      table, row.Reader().Line(), key));
}

}  // namespace detail
}  // namespace zorrel::data
