// Task-action parameters as quest tables write them: read into the handler's own record, the
// failures logged in the two lines a designer looks for, and the action never throwing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/ValueTypes.h"
#include "platform/serial/Json.h"
#include "progression/actions/SimpleVector3JsonConverter.h"
#include "tests/progression/QuestScene.h"

namespace zorrel::progression::actiontest {

// A record with a vector member, which TestAction does not have. Offset is read and written
// through the converter that the reflection attribute names.
struct Arrow : ITaskActionData {
  glm::vec3 Offset{0};
};
ZORREL_REFLECT(Arrow, (Offset, reflect::JsonConverterAttribute{SimpleVector3JsonConverter::kName}))

}  // namespace zorrel::progression::actiontest

namespace zorrel::progression {
namespace {

using actiontest::Arrow;
using testing::ActionsSeen;

TEST(TaskActionParametersTest, TextsReadIntoTheRecordOrFailWithTheTwoLines) {
  struct Case {
    std::string text;
    std::string ran;  // empty: the action did not run
  };
  // A text that reads well is checked as Note, Count and Shade printed as a number, so "Dark" and
  // 1 both end in "run default 0 1". Unknown members and a $type naming another record do not stop
  // the read. A number outside the enum (7), an unknown enum name, a word for Count, or a text
  // that is no JSON object does.
  const std::vector<Case> cases{
      {"{}", "run default 0 0"},
      {R"({"Note":"n","Count":3,"Extra":[1,2],"Other":{"x":1}})", "run n 3 0"},
      {R"({"$type":"zorrel.economy.WalletData, zorrel","Note":"typed"})", "run typed 0 0"},
      {R"({"Shade":"Dark"})", "run default 0 1"},
      {R"({"Shade":1})", "run default 0 1"},
      {R"({"Shade":7})", ""},
      {R"({"Shade":"Grey"})", ""},
      {R"({"Count":"three"})", ""},
      {"", ""},
      {"null", ""},
      {"[1]", ""},
      {"not json", ""},
  };
  for (const Case& c : cases) {
    // The list is one static shared by the tests of the program, so it is emptied before each
    // case.
    ActionsSeen().clear();
    engine::LogCapture log;
    testing::TestActionHandler handler;
    // Called through the interface because the handler's own Execute takes a parsed TestAction and
    // hides the overload that takes text.
    ITaskActionHandler& action = handler;
    EXPECT_NO_THROW(action.Execute(c.text)) << c.text;
    if (!c.ran.empty()) {
      EXPECT_EQ(ActionsSeen(), std::vector<std::string>{c.ran}) << c.text;
      EXPECT_EQ(log.Count(engine::LogType::Error), 0) << c.text;
      continue;
    }
    EXPECT_TRUE(ActionsSeen().empty()) << c.text;
    // An ASSERT, because the checks below index both entries: the exception comes first, then the
    // error that quotes the type and the text.
    ASSERT_EQ(log.Entries().size(), 2u) << c.text;
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Exception) << c.text;
    EXPECT_EQ(log.Entries()[1].type, engine::LogType::Error) << c.text;
    EXPECT_EQ(log.Entries()[1].message,
              "Encounter problems try parsing:\n"
              "zorrel.progression.testing.TestAction : " +
                  c.text);
  }

  // The logged text stops at 500 characters.
  engine::LogCapture log;
  testing::TestActionHandler handler;
  // 901 characters go in; the message may hold the fixed prefix and 500 of them.
  static_cast<ITaskActionHandler&>(handler).Execute("x" + std::string(900, 'y'));
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[1].message.size(),
            std::string("Encounter problems try parsing:\nzorrel.progression.testing.TestAction : ")
                    .size() +
                500);
}

TEST(TaskActionParametersTest, TheVectorConverterReadsMissingMembersAsZeroAndWritesXYZ) {
  // The attribute on Arrow carries the converter's name, so the converter is registered before the
  // first Arrow is read.
  SimpleVector3JsonConverter::Register();
  EXPECT_EQ(serial::FromJsonText<Arrow>(R"({"Offset":{"x":1,"y":2,"z":3}})").Offset,
            glm::vec3(1, 2, 3));
  EXPECT_EQ(serial::FromJsonText<Arrow>(R"({"Offset":{"y":8}})").Offset, glm::vec3(0, 8, 0));
  Arrow arrow;
  arrow.Offset = {1, 2, 3};
  EXPECT_EQ(serial::ToJsonText(arrow), R"({"Offset":{"x":1.0,"y":2.0,"z":3.0}})");
  EXPECT_THROW(serial::FromJsonText<Arrow>(R"({"Offset":{"x":"left"}})"), serial::JsonError);
}

}  // namespace
}  // namespace zorrel::progression
