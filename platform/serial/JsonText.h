// Pieces of compact JSON text, written exactly as the document writer writes them, for code that
// lays out a small document of its own straight into a buffer it keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorrel::serial {

// `text` as a JSON string: quoted, with quotes, backslashes and control characters escaped and
// UTF-8 kept as it is. Text that is not UTF-8 is a JsonError, and `out` is left part-written.
void AppendJsonString(std::string& out, std::string_view text);
// A number in the document's own form; a double that is not finite is written as null.
void AppendJsonNumber(std::string& out, std::int64_t value);
void AppendJsonNumber(std::string& out, double value);

}  // namespace zorrel::serial
