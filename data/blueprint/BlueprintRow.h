// The row of a blueprint table that is being read, as the record readers see it: the table's
// header row for column lookups and the current row's cells. A row shorter than the header
// reads its missing trailing cells as empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/CsvReader.h"

namespace zorrel::data {

class BlueprintRow {
 public:
  static constexpr int kMissing = -1;
  static constexpr int kAmbiguous = -2;

  // A view of `reader` at whatever row it stands on; one view serves a whole table read.
  explicit BlueprintRow(const serial::CsvReader& reader);

  // The column whose header is exactly `name` (case-sensitive, untrimmed); kMissing when none
  // is, kAmbiguous when several are.
  int IndexOf(std::string_view name) const;
  // Why a lookup found no single column.
  static std::string LookupError(std::string_view name, int index);

  // Asked for at every level of a nested record on every row: kept inline.
  [[gnu::always_inline]] std::string_view Cell(std::size_t index) const {
    return reader_.Cell(index);
  }
  // Tells one table read from another, so that readers resolve their columns once per read.
  std::uint64_t ReadId() const { return readId_; }
  const serial::CsvReader& Reader() const { return reader_; }

 private:
  const serial::CsvReader& reader_;
  std::uint64_t readId_;
};

}  // namespace zorrel::data
