/*
 * Splits CSV text into rows in one forward pass, with a position and a line counter that advance
 * together. Each row is built cell by cell and, at its end, goes either to the rows or, as a
 * message with its starting line, to the errors. A bad row is thus reported without making the
 * call fail.
 */
#include "platform/sdk/CsvRows.h"

namespace zorrel::sdk {

CsvReadResult ReadCsvRows(std::string_view text) {
  CsvReadResult result;
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  std::size_t at = 0;
  int line = 1;
  while (at < text.size()) {
    const int rowLine = line;
    // Blank lines and comment lines hold no row.
    if (text[at] == '\n' || text[at] == '\r' || text[at] == '#') {
      const std::size_t end = text.find('\n', at);
      at = end == std::string_view::npos ? text.size() : end + 1;
      ++line;
      continue;
    }
    CsvRow row;
    row.line = rowLine;
    std::string cell;
    std::string error;
    bool rowDone = false;
    while (!rowDone) {
      cell.clear();
      if (at < text.size() && text[at] == '"') {
        ++at;
        bool closed = false;
        while (at < text.size()) {
          const char c = text[at++];
          if (c == '"') {
            if (at < text.size() && text[at] == '"') {
              cell.push_back('"');
              ++at;
            } else {
              closed = true;
              break;
            }
          } else {
            if (c == '\n')
              ++line;
            cell.push_back(c);
          }
        }
        // Without a closing quote the row's end is unknown, so the rest of the text is used up by
        // this one error.
        if (!closed) {
          error = "a quoted cell never ends";
          at = text.size();
        } else if (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
          error = "text after the closing quote of a cell";
        }
      }
      // The unquoted rest of the cell (all of it for an unquoted cell).
      while (at < text.size() && text[at] != ',' && text[at] != '\n') {
        if (text[at] != '\r')
          cell.push_back(text[at]);
        ++at;
      }
      row.cells.push_back(cell);
      // A comma calls for another cell even at the end of the text: "a," gives "a" and an empty
      // cell.
      if (at < text.size() && text[at] == ',') {
        ++at;
      } else {
        if (at < text.size())
          ++at;  // the newline
        ++line;
        rowDone = true;
      }
    }
    if (!error.empty()) {
      result.errors.push_back("line " + std::to_string(rowLine) + ": " + error);
    } else {
      result.rows.push_back(std::move(row));
    }
  }
  return result;
}

}  // namespace zorrel::sdk
