#include "platform/serial/CsvReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <fmt/format.h>

#include "platform/serial/Utf8.h"

namespace zorrel::serial {

namespace {

// Bytes that end an unquoted run: the delimiter, line ends, the quote (an error there) and the
// bytes of multi-byte UTF-8 characters, which are checked on the way.
constexpr std::array<bool, 256> kStops = [] {
  std::array<bool, 256> stops{};
  for (std::size_t c = 0x80; c < 0x100; ++c)
    stops[c] = true;
  stops[static_cast<unsigned char>(',')] = true;
  stops[static_cast<unsigned char>('\n')] = true;
  stops[static_cast<unsigned char>('\r')] = true;
  stops[static_cast<unsigned char>('"')] = true;
  return stops;
}();

// The size of the line end at `pos`: LF, CRLF or a lone CR (old spreadsheet exports); 0 when
// there is none.
std::size_t LineEnd(const char* data, std::size_t pos, std::size_t end) {
  if (pos >= end)
    return 0;
  if (data[pos] == '\n')
    return 1;
  if (data[pos] != '\r')
    return 0;
  return pos + 1 < end && data[pos + 1] == '\n' ? 2 : 1;
}

// The line ends in [begin, end), each CRLF once.
std::size_t CountLineEnds(const char* begin, const char* end) {
  std::size_t count = 0;
  for (const char* c = begin; c < end; ++c) {
    if (*c == '\n' || (*c == '\r' && (c + 1 == end || c[1] != '\n')))
      ++count;
  }
  return count;
}

}  // namespace

CsvError::CsvError(std::size_t line, const std::string& message)
    : std::runtime_error(fmt::format("line {}: {}", line, message)), line_(line) {}

CsvReader::CsvReader(std::string_view text) : text_(text) {
  // Text saved by some editors starts with a byte-order mark; it is not part of the first name.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF")
    pos_ = 3;
  cells_.reserve(32);
  if (!ReadRow())
    return;
  // A name is a view into the text, which outlives the reader; only a name that held doubled
  // quotes is kept apart, as its unescaped text is overwritten by the next row's. Room for all
  // of those first, so that none of the kept names moves while the views are taken.
  headerStorage_.reserve(static_cast<std::size_t>(std::count_if(
      cells_.begin(), cells_.end(), [](const Span& span) { return span.unescaped; })));
  header_.reserve(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].unescaped) {
      header_.emplace_back(headerStorage_.emplace_back(Cell(i)));
    } else {
      header_.emplace_back(Cell(i));
    }
  }
  cells_.clear();
  headerRead_ = true;
}

void CsvReader::FailUtf8(std::size_t line, std::size_t offset) const {
  const std::size_t cell = cells_.size() + 1;
  if (!headerRead_)
    throw CsvError(line, fmt::format("the header name {} is not UTF-8 at byte {}", cell, offset));
  const std::string column = cell <= header_.size() ? fmt::format("column '{}'", header_[cell - 1])
                                                    : std::string("past the header's columns");
  throw CsvError(line, fmt::format("cell {} ({}) is not UTF-8 at byte {}", cell, column, offset));
}

CsvReader::Column CsvReader::FindColumn(std::string_view name) const {
  Column column{Lookup::Missing, 0};
  for (std::size_t i = 0; i < header_.size(); ++i) {
    if (header_[i] != name)
      continue;
    if (column.lookup == Lookup::Found)
      return {Lookup::Ambiguous, 0};
    column = {Lookup::Found, i};
  }
  return column;
}

bool CsvReader::Next() {
  return ReadRow();
}

bool CsvReader::ReadRow() {
  cells_.clear();
  scratch_.clear();
  const std::size_t end = text_.size();
  const char* data = text_.data();
  // Comment lines and empty lines between rows.
  while (pos_ < end) {
    if (data[pos_] == '#') {
      while (pos_ < end && data[pos_] != '\n' && data[pos_] != '\r')
        ++pos_;
      pos_ += LineEnd(data, pos_, end);
      ++line_;
    } else if (const std::size_t lineEnd = LineEnd(data, pos_, end); lineEnd != 0) {
      pos_ += lineEnd;
      ++line_;
    } else {
      break;
    }
  }
  if (pos_ >= end)
    return false;
  rowLine_ = line_;
  for (;;) {
    if (pos_ < end && data[pos_] == '"') {
      ReadQuoted();
    } else {
      const std::size_t begin = pos_;
      for (;;) {
        while (pos_ < end && !kStops[static_cast<unsigned char>(data[pos_])])
          ++pos_;
        if (pos_ >= end || static_cast<unsigned char>(data[pos_]) < 0x80)
          break;
        const std::size_t length = Utf8SequenceLength(text_, pos_);
        if (length == 0)
          FailUtf8(line_, pos_ - begin);
        pos_ += length;
      }
      if (pos_ < end && data[pos_] == '"') {
        throw CsvError(line_,
                       fmt::format("a quote inside the unquoted cell {}", cells_.size() + 1));
      }
      cells_.push_back({begin, pos_ - begin, false});
    }
    if (pos_ >= end)
      return true;
    const char c = data[pos_];
    if (c == ',') {
      ++pos_;
      if (pos_ >= end) {
        cells_.push_back({pos_, 0, false});  // "a," ends with an empty cell
        return true;
      }
      continue;
    }
    // A line end: the scans above stop only at the delimiter or at one.
    pos_ += LineEnd(data, pos_, end);
    ++line_;
    return true;
  }
}

void CsvReader::ReadQuoted() {
  const std::size_t end = text_.size();
  const char* data = text_.data();
  const std::size_t startLine = line_;
  ++pos_;  // the opening quote
  const std::size_t begin = pos_;
  bool unescaped = false;
  std::size_t scratchBegin = 0;
  for (;;) {
    const void* found = std::memchr(data + pos_, '"', end - pos_);
    if (found == nullptr) {
      throw CsvError(startLine, fmt::format("the quoted cell {} is not closed", cells_.size() + 1));
    }
    const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    // No byte of a multi-byte character is a quote, so each run between quotes is checked
    // whole.
    if (const std::size_t bad = FindInvalidUtf8(text_.substr(pos_, quote - pos_));
        bad != std::string_view::npos) {
      FailUtf8(startLine, pos_ + bad - begin);
    }
    line_ += CountLineEnds(data + pos_, data + quote);
    if (quote + 1 < end && data[quote + 1] == '"') {
      // A doubled quote: the cell is copied without the second one.
      if (!unescaped) {
        unescaped = true;
        scratchBegin = scratch_.size();
        scratch_.append(data + begin, quote + 1 - begin);
      } else {
        scratch_.append(data + pos_, quote + 1 - pos_);
      }
      pos_ = quote + 2;
      continue;
    }
    if (unescaped) {
      scratch_.append(data + pos_, quote - pos_);
      cells_.push_back({scratchBegin, scratch_.size() - scratchBegin, true});
    } else {
      cells_.push_back({begin, quote - begin, false});
    }
    pos_ = quote + 1;
    break;
  }
  if (pos_ < end && data[pos_] != ',' && LineEnd(data, pos_, end) == 0) {
    throw CsvError(line_, fmt::format("text after the closing quote of cell {}", cells_.size()));
  }
}

}  // namespace zorrel::serial
