// The host's rendering of the game's rich-text log: colours for a terminal, plain text for the
// rest, and text that only looks like markup left as it is.
#include <gtest/gtest.h>

#include <string>

#include "app/HostLog.h"

namespace zorrel::game_test {
namespace {

TEST(HostLogText, TagsBecomeTerminalColoursOrNothing) {
  struct Case {
    const char* text;
    const char* plain;
    const char* terminal;
  };
  const Case cases[] = {
      {"<color=#00FF00>Saved all data</color>", "Saved all data",
       "\x1b[38;2;0;255;0mSaved all data\x1b[39m\x1b[0m"},
      {"<color=green>[GameLoading] done</color>", "[GameLoading] done",
       "\x1b[38;2;0;128;0m[GameLoading] done\x1b[39m\x1b[0m"},
      // The outer colour comes back when the inner one closes; alpha is not shown.
      {"<color=#FF0000>a<color=#0000FF80>b</color>c</color>", "abc",
       "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[38;2;255;0;0mc\x1b[39m\x1b[0m"},
      {"<b>bold</b> <i>it</i> 3<size=80%>s</size>", "bold it 3s",
       "\x1b[1mbold\x1b[22m \x1b[3mit\x1b[23m 3s\x1b[0m"},
      // Not markup the log knows: kept as written.
      {"a < b and <none> or <color=#12>x", "a < b and <none> or <color=#12>x",
       "a < b and <none> or <color=#12>x"},
      {"1 < 2 <b>x</b>", "1 < 2 x", "1 < 2 \x1b[1mx\x1b[22m\x1b[0m"},
      {"unclosed <color=#FFFFFF>white", "unclosed white",
       "unclosed \x1b[38;2;255;255;255mwhite\x1b[0m"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string plain = "kept ";
    app::RenderRichText(c.text, false, plain);
    EXPECT_EQ(plain, std::string("kept ") + c.plain);
    std::string terminal;
    app::RenderRichText(c.text, true, terminal);
    EXPECT_EQ(terminal, c.terminal);
  }
}

}  // namespace
}  // namespace zorrel::game_test
