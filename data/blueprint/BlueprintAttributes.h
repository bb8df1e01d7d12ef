// What a blueprint table or record class declares about itself in its ZORREL_REFLECT
// declaration: the table's name, the key column, nested members, and a converter that builds a
// whole record from its row. The first three are the registry's own attributes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/blueprint/BlueprintRow.h"
#include "platform/reflect/Attributes.h"

namespace zorrel::data {

using reflect::BlueprintReaderAttribute;
using reflect::CsvHeaderKeyAttribute;
using reflect::NestedBlueprintAttribute;

// Who reads a table (BlueprintReaderAttribute::BlueprintScope). Every table of the game is
// read by both.
enum class BlueprintScope { Client = 0, Server = 1, Both = 2, CLI = 3 };

// A table's rows as cell texts, for tools: a header row first when asked for.
using RawRows = std::vector<std::vector<std::string>>;

// A collection of records filled row by row: the type of every record list inside a record.
class IBlueprintCollection {
 public:
  virtual ~IBlueprintCollection() = default;
  // Reads the current row into the collection.
  virtual void Add(const BlueprintRow& row) = 0;
  virtual RawRows ToRawData(bool containHeader) const = 0;
  virtual void CleanUp() = 0;
};

// Builds a whole record from its row, in place of the member-by-member reading. Declared on a
// record class as CustomTypeConverterAttribute<Record>{converter}.
template <class TRecord>
class ICustomTypeConverter {
 public:
  virtual ~ICustomTypeConverter() = default;
  // The record of the row, or none for a continuation row.
  virtual std::optional<TRecord> ConvertFromCsv(const BlueprintRow& row) = 0;
  virtual std::string ConvertToString(const TRecord& value) = 0;
};

template <class TRecord>
struct CustomTypeConverterAttribute {
  std::shared_ptr<ICustomTypeConverter<TRecord>> TypeConverter;
};

}  // namespace zorrel::data
