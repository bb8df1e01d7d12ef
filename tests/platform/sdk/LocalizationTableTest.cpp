/*
 * Runs the localization table against a host on a fake clock and checks both what it answers and
 * what it logs. The tests fetch the table through Of(host), use either the game's terms as they
 * come or CSV text given to LoadText, then choose a language and look terms up. Broken rows and
 * refused languages show up as log entries rather than exceptions, which is why the fixture
 * captures the log. The last test calls the reordering function directly, without a host.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/sdk/RightToLeft.h"

namespace zorrel::sdk {
namespace {

class LocalizationTableTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
};

TEST_F(LocalizationTableTest, TheGamesTermsFileGivesEveryLanguageAFont) {
  LocalizationTable& table = LocalizationTable::Of(host);
  // Stops here on an empty list, since the loop below would otherwise pass without having looked
  // at a single font.
  ASSERT_FALSE(table.Languages().empty()) << "assets/" << LocalizationTable::kTermsPath;
  EXPECT_EQ(table.CurrentLanguage(), "English");
  for (const std::string& language : table.Languages()) {
    ASSERT_TRUE(table.SetCurrentLanguage(language));
    EXPECT_TRUE(table.GetTranslation("!!FONT_SETTING").has_value()) << language;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(LocalizationTableTest, ReadsQuotedCellsSkipsCommentsAndNamesBrokenRows) {
  LocalizationTable& table = LocalizationTable::Of(host);
  table.LoadText(
      "\xEF\xBB\xBFKey,English,French\r\n"
      "# a comment line\n"
      "GREETING,\"Hello, \"\"doctor\"\"\",\"Bonjour\"\n"
      "MULTI,\"two\nlines\",\n"
      "BROKEN,\"never closed,x\n",
      "terms.csv");
  EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(table.GetTranslation("GREETING"), "Hello, \"doctor\"");
  EXPECT_EQ(table.GetTranslation("MULTI"), "two\nlines");
  ASSERT_TRUE(table.SetCurrentLanguage("French"));
  EXPECT_EQ(table.GetTranslation("GREETING"), "Bonjour");
  EXPECT_EQ(table.GetTranslation("MULTI"), std::nullopt) << "an empty cell has no translation";
  EXPECT_FALSE(table.HasTerm("BROKEN"));
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "terms.csv line 6: the quoted cell 2 is not closed"));

  table.LoadText("Key,English\nA,a,extra\n,b\n", "short.csv");
  EXPECT_EQ(table.CurrentLanguage(), "English") << "French is gone with the new table";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "short.csv line 2: more cells"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "short.csv line 3: a row without a term"));
}

TEST_F(LocalizationTableTest, AnUnknownLanguageIsRefusedAndTheCurrentOneKept) {
  LocalizationTable& table = LocalizationTable::Of(host);
  table.LoadText("Key,English,Arabic\nDONE,Done,\xD8\xAA\xD9\x85\n", "t");
  EXPECT_FALSE(table.SetCurrentLanguage("Klingon"));
  EXPECT_EQ(table.CurrentLanguage(), "English");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Klingon"));
  EXPECT_EQ(table.GetTranslation("MISSING"), std::nullopt);

  LanguageSetter setter;
  setter.SetLanguage("Arabic");
  // The setter is handed no table, yet the one held here changes direction after ApplyLanguage.
  EXPECT_TRUE(setter.ApplyLanguage());
  EXPECT_TRUE(table.IsCurrentLanguageRightToLeft());
  // "تم" (taa, meem) shown in visual order: meem first.
  EXPECT_EQ(table.GetTranslation("DONE"), "\xD9\x85\xD8\xAA");
  // With false as the second argument the text comes back in its stored order, taa before meem.
  EXPECT_EQ(table.GetTranslation("DONE", false), "\xD8\xAA\xD9\x85");
}

TEST(RightToLeft, LinesAreReversedWithLatinRunsAndNumbersKeptInOrder) {
  // Hebrew letters alef (A), bet (B), gimel (G) stand for any right-to-left letters.
  const std::string A = "\xD7\x90", B = "\xD7\x91", G = "\xD7\x92";
  struct Case {
    std::string text;
    bool keepNumbers;
    std::string expected;
  };
  // Reversal works line by line, so the break in the sixth case stays put. Digits keep their order
  // only when keepNumbers is true: 2024 survives, while 12 turns into 21 without it. Brackets swap
  // shape as well as place, so "(A)" still opens and closes properly, and text with no
  // right-to-left letter comes back unchanged.
  const Case cases[] = {
      {A + B + G, true, G + B + A},
      {A + " 2024 " + B, true, B + " 2024 " + A},
      {A + "12" + B, false, B + "21" + A},
      {A + " Hello World " + B, true, B + " Hello World " + A},
      {"(" + A + ")", true, "(" + A + ")"},
      {A + B + "\n" + G, true, B + A + "\n" + G},
      {"Fonts/Arabic SDF", true, "Fonts/Arabic SDF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrepareRightToLeft(c.text, c.keepNumbers), c.expected) << c.text;
  }
  EXPECT_TRUE(IsRightToLeftLanguage("Arabic"));
  EXPECT_TRUE(IsRightToLeftLanguage("he"));
  EXPECT_FALSE(IsRightToLeftLanguage("English"));
}

}  // namespace
}  // namespace zorrel::sdk
