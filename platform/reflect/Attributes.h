// Attributes that the game's declarations carry. Any value can be an attribute; these are the
// ones the platform and the data layer agree on.
#pragma once

#include <string_view>

namespace zorrel::reflect {

// On a field: the member is left out of saved records (references to blueprint rows, events,
// callbacks, caches).
struct NotSaved {};

// On a field: the member's value is written and read by the JSON converter registered under
// this name instead of by its type's own rules.
struct JsonConverterAttribute {
  std::string_view name;
};

}  // namespace zorrel::reflect

namespace zorrel::reflect {

// On a blueprint table class: the table's name ("Levels"), the source to read it from
// (the value of the data layer's BlueprintSourceType; None = 0 means the configured source) and
// its scope (the value of BlueprintScope: Client 0, Server 1, Both 2, CLI 3).
struct BlueprintReaderAttribute {
  std::string_view DataPath;
  int CustomSource = 0;
  int BlueprintScope = 2;
};

// On a record class (or a table class, for all its records): the key column.
struct CsvHeaderKeyAttribute {
  std::string_view HeaderKey;
};

// On a field: the member is a whole record read from the same row.
struct NestedBlueprintAttribute {};

}  // namespace zorrel::reflect
