// A small reader of the CSV files the stand-ins load (the localization terms): header row,
// comma-separated cells, double-quoted cells with doubled quotes inside (which may span lines),
// lines starting with "#" skipped, a UTF-8 byte-order mark dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorrel::sdk {

struct CsvRow {
  int line = 0;  // where the row starts, from 1
  std::vector<std::string> cells;
};

struct CsvReadResult {
  std::vector<CsvRow> rows;         // the header first
  std::vector<std::string> errors;  // "line N: ..." for each row that could not be read
};

CsvReadResult ReadCsvRows(std::string_view text);

}  // namespace zorrel::sdk
