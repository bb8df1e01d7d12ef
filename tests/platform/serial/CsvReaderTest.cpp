/*
 * Exercises the CSV reader over in-memory text: its quoting, comments, line ends, line numbers,
 * header lookup and errors. Tables of input and expected result are run through ReadAll, which
 * turns a whole text into rows of strings, while other tests step the reader by hand. Reading goes
 * forward only: the header is there once the reader is built, then a successful Next makes a new
 * row current for Cell, CellCount and Line. Bad input ends the read with a CsvError whose message
 * is compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/CsvReader.h"

namespace zorrel::serial {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies cells into strings, so the result does not depend on the reader, which is gone on return.
// The header becomes row 0 but adds nothing to `lines`, so lines[0] belongs to rows[1]. A row gets
// as many cells as it has itself, not as many as the header.
Rows ReadAll(std::string_view text, std::vector<std::size_t>* lines = nullptr) {
  CsvReader reader(text);
  Rows rows;
  rows.emplace_back(reader.Header().begin(), reader.Header().end());
  while (reader.Next()) {
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < reader.CellCount(); ++i)
      row.emplace_back(reader.Cell(i));
    if (lines)
      lines->push_back(reader.Line());
  }
  return rows;
}

TEST(CsvReader, ReadsTheDialectOfTheBlueprintTables) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  };
  // A short row is not padded: ",x" under three columns gives two cells. A comment runs to its
  // line end and a quote in it opens nothing, while a # after a comma or within quotes is data.
  // Empty text still yields the header row, with no cells.
  const Case cases[] = {
      {"header only", "Level,ZoneId", {{"Level", "ZoneId"}}},
      {"plain rows, last line without a line end",
       "A,B\n1,2\n3,4",
       {{"A", "B"}, {"1", "2"}, {"3", "4"}}},
      {"windows line ends", "A,B\r\n1,2\r\n", {{"A", "B"}, {"1", "2"}}},
      {"cells are never trimmed", "A,B\n 1 , \n", {{"A", "B"}, {" 1 ", " "}}},
      {"empty cells keep their place",
       "A,B,C\n,,\n,x\n",
       {{"A", "B", "C"}, {"", "", ""}, {"", "x"}}},
      {"quoted cell with commas and a doubled quote",
       "A,B\n\"1,2,\"\"x\"\"\",y\n",
       {{"A", "B"}, {"1,2,\"x\"", "y"}}},
      {"line breaks inside quotes",
       "A,B\n\"two\nlines\",\"crlf\r\n\"\n",
       {{"A", "B"}, {"two\nlines", "crlf\r\n"}}},
      {"an empty quoted cell and only a doubled quote",
       "A,B\n\"\",\"\"\"\"\n",
       {{"A", "B"}, {"", "\""}}},
      {"comment lines where a row starts", "#note\nA\n# skipped, \"really\nx\n#\n", {{"A"}, {"x"}}},
      {"a # inside a row or inside quotes is text",
       "A,B\nx,#1\n\"\n#kept\"\n",
       {{"A", "B"}, {"x", "#1"}, {"\n#kept"}}},
      {"empty lines are skipped", "A\n\n1\r\n\r\n2\n", {{"A"}, {"1"}, {"2"}}},
      {"a lone carriage return ends a line", "A\nx\ry\n", {{"A"}, {"x"}, {"y"}}},
      {"old spreadsheet exports end every line with a carriage return",
       "A,B\r1,2\r\r#note\r\"q\r\",4\r",
       {{"A", "B"}, {"1", "2"}, {"q\r", "4"}}},
      {"line ends of all three kinds in one table", "A\r\n1\n2\r3", {{"A"}, {"1"}, {"2"}, {"3"}}},
      {"a trailing comma ends with an empty cell", "A,B\n1,", {{"A", "B"}, {"1", ""}}},
      {"byte-order mark before the header", "\xEF\xBB\xBFLevel\n1\n", {{"Level"}, {"1"}}},
      {"empty text", "", {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.text), c.rows);
  }
}

TEST(CsvReader, ShortRowsReadMissingCellsAsEmptyAndLinesCountQuotedBreaks) {
  CsvReader reader("A,B,C\n\"x\ny\",1\n#c\n2\n");
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Cell(2), "");
  EXPECT_EQ(reader.Cell(99), "");
  EXPECT_EQ(reader.Line(), 2u);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Cell(0), "2");
  EXPECT_EQ(reader.Line(), 5u);
  EXPECT_FALSE(reader.Next());
}

TEST(CsvReader, LinesCountLoneCarriageReturnsLikeOtherLineEnds) {
  std::vector<std::size_t> lines;
  ReadAll("A\r1\r\"x\ry\r\nz\"\r#c\r2\r", &lines);
  EXPECT_EQ(lines, (std::vector<std::size_t>{2, 3, 7}));
}

TEST(CsvReader, HeaderNamesMatchExactlyAndTwiceIsAmbiguous) {
  CsvReader reader("Level,level, Id,Id,Id\n");
  EXPECT_EQ(reader.FindColumn("Level").lookup, CsvReader::Lookup::Found);
  EXPECT_EQ(reader.FindColumn("level").index, 1u);
  EXPECT_EQ(reader.FindColumn("Zone").lookup, CsvReader::Lookup::Missing);
  EXPECT_EQ(reader.FindColumn(" Id").index, 2u);
  // " Id" keeps its space and is a different name, which leaves columns 3 and 4 to clash over
  // "Id".
  EXPECT_EQ(reader.FindColumn("Id").lookup, CsvReader::Lookup::Ambiguous);
}

// Header names are views of the text; a quoted name with doubled quotes is unescaped, and is
// still found once the rows after it were read with quotes of their own.
TEST(CsvReader, QuotedHeaderNamesOutliveTheRowsRead) {
  CsvReader reader(
      "Id,\"Say \"\"hi\"\"\",\"a,b\",\"\"\"x\"\"\"\n1,\"\"\"long text, quoted\"\"\",2,3\n");
  // This row holds doubled quotes too, so its unescaping must not disturb the header names
  // compared below.
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Cell(1), "\"long text, quoted\"");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ((std::vector<std::string_view>(reader.Header().begin(), reader.Header().end())),
            (std::vector<std::string_view>{"Id", "Say \"hi\"", "a,b", "\"x\""}));
  EXPECT_EQ(reader.FindColumn("Say \"hi\"").index, 1u);
  EXPECT_EQ(reader.FindColumn("\"x\"").index, 3u);
}

TEST(CsvReader, BrokenQuotingIsAnErrorNamingTheLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"A,B\n1,\"open\n\n", "line 2: the quoted cell 2 is not closed"},
      {"A\n\"x\"y\n", "line 2: text after the closing quote of cell 1"},
      {"A\n1\n\"a\nb\" ,\n", "line 4: text after the closing quote of cell 1"},
      {"A,B\n1,5\"\n", "line 2: a quote inside the unquoted cell 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadAll(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const CsvError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// A cell's bytes go on into ids, saved records and the log: a cell that is not UTF-8 fails the
// read where it is, and well-formed characters of every length pass untouched.
TEST(CsvReader, EveryCellIsUtf8OrTheReadFailsNamingLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // empty: the text reads, its second row's cell 2 as written
  };
  const Case cases[] = {
      {"two, three and four bytes", "Id,Name\n1,x\n2,\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6\n", ""},
      {"quoted, past a long ASCII run", "Id,Name\n1,x\n2,\"abcdefghijklmnop\xF4\x8F\xBF\xBF\"\n",
       ""},
      {"truncated sequence", "Id,Name\n1,\xE2\x82\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 0"},
      {"truncated at the end of the text", "Id,Name\n1,ab\xF0\x9F\x90",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 2"},
      {"overlong", "Id,Name\n1,\xC0\xAF\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 0"},
      {"overlong three bytes", "Id,Name\n1,\xE0\x80\xAF\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 0"},
      {"surrogate", "Id,Name\n1,a\xED\xA0\x80\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 1"},
      {"past U+10FFFF", "Id,Name\n1,\xF4\x90\x80\x80\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 0"},
      {"stray continuation", "Id,Name\n\x80,b\n",
       "line 2: cell 1 (column 'Id') is not UTF-8 at byte 0"},
      {"Latin-1 in a quoted cell after a break", "Id,Name\n1,\"two\nlines caf\xE9\"\n",
       "line 2: cell 2 (column 'Name') is not UTF-8 at byte 13"},
      {"past the header's columns", "Id\n1,\xFF\n",
       "line 2: cell 2 (past the header's columns) is not UTF-8 at byte 0"},
      {"in the header", "Id,Na\xFEme\n", "line 1: the header name 2 is not UTF-8 at byte 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const Rows rows = ReadAll(c.text);
      EXPECT_TRUE(c.message.empty()) << "read without error";
      ASSERT_EQ(rows.size(), 3u);
      // Takes the expected cell from the input: what follows the last comma, less the final line
      // end and any quotes around it. A readable case therefore needs its tested cell last, free
      // of commas and doubled quotes, with exactly one \n after it.
      const std::size_t open = c.text.rfind(',') + 1;
      std::string cell = c.text.substr(open, c.text.size() - open - 1);
      if (cell.front() == '"')
        cell = cell.substr(1, cell.size() - 2);
      EXPECT_EQ(rows[2][1], cell);
    } catch (const CsvError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace zorrel::serial
