// Reads the game's blueprint tables: a header row, then one record per row. Cells are separated
// by ","; a cell may be quoted with '"', and inside quotes '""' stands for one quote while commas
// and line breaks belong to the cell. A line that starts with "#" where a row would start is a
// comment; empty lines are skipped. A line ends with LF, CRLF or a lone CR. Cells are never
// trimmed; a short row reads its missing cells as empty text. Every cell is UTF-8: one that is
// not fails the read. Cells are views into the text, so reading a row allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::serial {

// Text that is not a table of this dialect: an unclosed quote, text after a closing quote, a
// quote inside an unquoted cell, or a cell that is not UTF-8 (named by its number and column).
// Line() is where the faulty cell starts (1-based).
class CsvError : public std::runtime_error {
 public:
  CsvError(std::size_t line, const std::string& message);
  std::size_t Line() const { return line_; }

 private:
  std::size_t line_;
};

class CsvReader {
 public:
  // Reads the header row of `text`, which must outlive the reader. Text with no header row has
  // no columns and no rows.
  explicit CsvReader(std::string_view text);

  // The header names as written.
  std::span<const std::string_view> Header() const { return header_; }

  enum class Lookup { Found, Missing, Ambiguous };
  struct Column {
    Lookup lookup;
    std::size_t index;  // the column when found
  };
  // The column whose header is exactly `name` (case-sensitive, untrimmed); two columns of one
  // name make it ambiguous.
  Column FindColumn(std::string_view name) const;

  // Moves to the next row; false when the text is used up.
  bool Next();

  // Cells of the current row as written (at least 1).
  std::size_t CellCount() const { return cells_.size(); }
  // The cell at `index`, or "" past the row's end. Valid until the next call of Next.
  std::string_view Cell(std::size_t index) const {
    if (index >= cells_.size())
      return {};
    const Span& span = cells_[index];
    return {(span.unescaped ? scratch_.data() : text_.data()) + span.begin, span.size};
  }
  // The line where the current row starts (1-based).
  std::size_t Line() const { return rowLine_; }

 private:
  struct Span {
    std::size_t begin;
    std::size_t size;
    bool unescaped;  // the cell held doubled quotes and lives in scratch_
  };
  bool ReadRow();
  void ReadQuoted();
  // Fails the read at the cell being read, whose byte `offset` starts no UTF-8 character.
  [[noreturn]] void FailUtf8(std::size_t line, std::size_t offset) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t rowLine_ = 0;
  std::vector<Span> cells_;
  std::string scratch_;
  std::vector<std::string> headerStorage_;  // the names that held doubled quotes
  std::vector<std::string_view> header_;
  bool headerRead_ = false;
};

}  // namespace zorrel::serial
