// Feeds arbitrary bytes to the blueprint table tokenizer and checks every row against a plain
// character-by-character reading of the same dialect: same cells, same failures, no crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/CsvReader.h"

namespace {

using Row = std::vector<std::string>;

// What one reader made of a text. After a failure the rows read before it stay, and both readers
// must agree on those too.
struct Reading {
  std::vector<Row> rows;  // the header first, when there is one
  bool failed = false;
};

// LF, CRLF or a lone CR; the size of the line end at `pos` (0 for none).
std::size_t LineEndAt(std::string_view t, std::size_t pos) {
  // Reads the character at pos, so callers first check that pos is inside the text.
  if (t[pos] == '\n')
    return 1;
  if (t[pos] != '\r')
    return 0;
  return pos + 1 < t.size() && t[pos + 1] == '\n' ? 2 : 1;
}

// Whether `text` is UTF-8, decoded character by character: no stray continuation byte, no
// truncated or overlong sequence, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The shifts leave the marker bits of the lead byte: 110, 1110 or 11110 for two, three or four
    // bytes. A continuation byte (10 in front) matches none and gets length 0.
    std::size_t length = lead < 0x80       ? 1
                         : lead >> 5 == 6  ? 2
                         : lead >> 4 == 14 ? 3
                         : lead >> 3 == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > text.size())
      return false;
    // The mask drops the marker bits: for length 2, 0x7F >> 2 is 0x1F, which keeps the five
    // payload bits.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next >> 6 != 2)
        return false;
      code = code << 6 | (next & 0x3F);
    }
    // The smallest code each length may carry, indexed by length. The bytes C0 80 decode to 0,
    // below 0x80, and are refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// Returns the next row, nothing at the end, or sets failed.
std::optional<Row> NextRow(std::string_view t, std::size_t& pos, bool& failed) {
  const std::size_t n = t.size();
  // Blank lines and lines starting with # are skipped only where a row would start; a # further
  // along a row is plain text.
  while (pos < n) {
    if (t[pos] == '#') {
      while (pos < n && LineEndAt(t, pos) == 0)
        ++pos;
      if (pos < n)
        pos += LineEndAt(t, pos);
    } else if (LineEndAt(t, pos) != 0) {
      pos += LineEndAt(t, pos);
    } else {
      break;
    }
  }
  if (pos >= n)
    return std::nullopt;
  Row row;
  // Each pass starts with pos inside the text: the skipping above and the trailing comma case
  // below both return at the end.
  for (;;) {
    std::string cell;
    if (t[pos] == '"') {
      ++pos;
      for (;;) {
        if (pos >= n) {
          failed = true;
          return std::nullopt;
        }
        if (t[pos] == '"') {
          // A doubled quote stands for one quote, so "a""b" reads as a"b. Commas and line ends
          // inside quotes belong to the cell.
          if (pos + 1 < n && t[pos + 1] == '"') {
            cell += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        cell += t[pos++];
      }
      // After the closing quote only a comma, a line end or the end of the text may follow.
      if (pos < n && t[pos] != ',' && LineEndAt(t, pos) == 0) {
        failed = true;
        return std::nullopt;
      }
    } else {
      while (pos < n && t[pos] != ',' && LineEndAt(t, pos) == 0) {
        if (t[pos] == '"') {
          failed = true;
          return std::nullopt;
        }
        cell += t[pos++];
      }
    }
    // Checked on the finished cell, so invalid bytes in a skipped # line do not fail the read.
    if (!IsUtf8(cell)) {
      failed = true;
      return std::nullopt;
    }
    row.push_back(std::move(cell));
    if (pos >= n)
      return row;
    if (t[pos] == ',') {
      ++pos;
      // A comma as the very last character still opens an empty cell: "a," gives two cells, just
      // as it does with a line end after it.
      if (pos >= n) {
        row.emplace_back();
        return row;
      }
      continue;
    }
    pos += LineEndAt(t, pos);
    return row;
  }
}

Reading Reference(std::string_view text) {
  Reading reading;
  // Steps over a UTF-8 byte order mark, which would otherwise become part of the first header
  // name.
  std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  bool first = true;
  for (;;) {
    std::optional<Row> row = NextRow(text, pos, reading.failed);
    if (reading.failed)
      return reading;
    if (!row) {
      // A text without rows counts as one empty header row, to match Tokenized, which stores the
      // header even when it has no cells.
      if (first)
        reading.rows.emplace_back();
      return reading;
    }
    reading.rows.push_back(std::move(*row));
    first = false;
  }
}

Reading Tokenized(std::string_view text) {
  Reading reading;
  try {
    zorrel::serial::CsvReader reader(text);
    reading.rows.emplace_back(reader.Header().begin(), reader.Header().end());
    // Looking up a name taken from the header must not report it missing, and a found index must
    // lead back to the same name.
    for (std::string_view name : reader.Header()) {
      const auto column = reader.FindColumn(name);
      if (column.lookup == zorrel::serial::CsvReader::Lookup::Missing)
        __builtin_trap();
      if (column.lookup == zorrel::serial::CsvReader::Lookup::Found &&
          reader.Header()[column.index] != name) {
        __builtin_trap();
      }
    }
    while (reader.Next()) {
      Row& row = reading.rows.emplace_back();
      for (std::size_t i = 0; i < reader.CellCount(); ++i)
        row.emplace_back(reader.Cell(i));
      // Asking for the cell just past the last one must give empty text.
      if (!reader.Cell(reader.CellCount()).empty())
        __builtin_trap();
    }
  } catch (const zorrel::serial::CsvError&) {
    // Only CsvError counts as a refused text; another exception type leaves this function uncaught
    // and ends the run.
    reading.failed = true;
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading expected = Reference(text);
  const Reading actual = Tokenized(text);
  // Comparing the rows even when both failed also catches a reader that stops at a different row.
  if (expected.failed != actual.failed || expected.rows != actual.rows)
    __builtin_trap();
  return 0;
}
