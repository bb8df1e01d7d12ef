/*
 * Checks the conversion of names to snake case, its independence from the process locale, and
 * compact JSON output.
 */
#include "core/text/StringExtension.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

namespace zorrel::core {
namespace {

TEST(StringExtensionTest, ToSnakeCaseGivesEveryLaterCapitalItsOwnUnderscore) {
  struct Case {
    const char* text;
    const char* snake;
  };
  // A capital after the first character gets an underscore even next to an existing one, so A_B
  // ends up with two. The last literal is split because a hex escape would otherwise swallow the B
  // as another digit.
  const Case cases[] = {
      {"MoneyCollected", "money_collected"},
      {"levelStart", "level_start"},
      {"LevelStart", "level_start"},
      {"x", "x"},
      {"URL", "u_r_l"},
      {"ABTest", "a_b_test"},
      {"A_B", "a__b"},
      {"Item2Bought", "item2_bought"},
      {"", ""},
      {"already_snake", "already_snake"},
      // Beyond A to Z: capitals of other scripts count, and lower-case by fixed rules.
      {"ÉtéÀParis", "été_à_paris"},
      {"ДраконУшёл", "дракон_ушёл"},
      {"Iİ", "i_i"},
      // Bytes that are not UTF-8 pass through untouched.
      {"A\xff"
       "B",
       "a\xff_b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtension::ToSnakeCase(c.text), c.snake) << c.text;
  }
}

TEST(StringExtensionTest, ToSnakeCaseIgnoresTheLocale) {
  const std::string before = StringExtension::ToSnakeCase("InterstitialShown");
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr)
    std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(StringExtension::ToSnakeCase("InterstitialShown"), before);
  EXPECT_EQ(before, "interstitial_shown");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(StringExtensionTest, ToJsonIsCompact) {
  EXPECT_EQ(StringExtension::ToJson(std::map<std::string, int>{{"a", 1}, {"b", 2}}),
            R"({"a":1,"b":2})");
}

}  // namespace
}  // namespace zorrel::core
