// The failures of reading a blueprint table: a missing column, a cell that does not convert, an
// id that a table does not hold. Each message names what was wrong so a designer can find the
// cell in the sheet.
#pragma once

#include <stdexcept>
#include <string>

namespace zorrel::data {

// A plain member's column is not in the table's header, or a cell lacks one of its parts (a
// map item without ":", a pair with one part, a vector with one number).
class FieldDontExistInBlueprint : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A row whose cell does not convert into its member: names the table, the row's key, the
// member, the cell's text and why.
class BlueprintCellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A part of a cell that is not there: the item, pair, triple or vector has too few parts.
class CellIndexError : public std::out_of_range {
 public:
  CellIndexError() : std::out_of_range("Index was outside the bounds of the array.") {}
};

// A cell's text is not a value of the member's type.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A table asked for an id that none of its rows has.
class InvalidDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorrel::data
