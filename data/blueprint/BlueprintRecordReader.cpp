#include "data/blueprint/BlueprintRecordReader.h"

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
  return fmt::format("{0} - {1} - {2} : {3} - {4}", table, key, member, text, error);
}

}  // namespace detail
}  // namespace zorrel::data
