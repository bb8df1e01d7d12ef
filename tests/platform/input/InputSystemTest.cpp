/*
 * Feeds pointer, key and scripted events into the input system and checks what the static Input
 * queries report afterwards. Fixture tests follow one cycle: queue events on the InputSystem,
 * advance the host with Frame(), then read the state for that frame. Press and release show as
 * one-frame edges, while the held state lasts between them. The InputScript tests need no host, as
 * they check just the parsed event list or the error text.
 */
#include <gtest/gtest.h>

#include "platform/engine/Host.h"
#include "platform/input/InputSystem.h"

namespace zorrel::input {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the clock whose address the host
  // receives outlives it, and Current() is called once a host exists.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  InputSystem& input = InputSystem::Current();
  void Frame() { host.Step(0.1f); }
};

TEST_F(InputSystemTest, PrimaryPointerGoesDownHoldsMovesAndLiftsOneFrameEach) {
  input.Down({10, 20});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  input.Move({15, 20});
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 20));

  // With no new event the touch stays listed, but its delta falls back from (5, 0) to zero.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Primary().delta, glm::vec2(0, 0));

  input.Up({15, 20});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // The ended touch is still readable in its release frame; it takes one more step to leave the
  // list.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, TapWithinOneFrameReportsBothDownAndUp) {
  input.Down({1, 1});
  // Both events precede the step, so both edges show in one frame while the held state reflects
  // the final release.
  input.Up({1, 1});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, SecondFingerDoesNotTakeOverThePrimaryPointer) {
  input.Down({0, 0}, 0);
  Frame();
  input.Down({100, 100}, 1);
  input.Move({200, 200}, 1);
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(input.Primary().fingerId, 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
  input.Up({0, 0}, 0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  // The other finger is still down, but the primary pointer is free for the next press.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(input.Primary().fingerId, -1);
}

TEST_F(InputSystemTest, BackKeyIsDownForExactlyOneFrame) {
  // One call yields the whole press: down in the first frame, up in the second, with no separate
  // release.
  input.PressBack();
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputSystemTest, ScriptedEventsApplyInTheFirstFrameThatReachesTheirTime) {
  // Both times fall midway between 0.1 s steps, so rounding in the summed steps cannot shift an
  // event into another frame: 0.25 is reached at 0.3, and 0.35 at 0.4.
  input.Schedule(InputScript().Tap(0.25, {5, 5}).Key(0.35, KeyCode::Escape));
  Frame();  // 0.1
  Frame();  // 0.2
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame();  // 0.3
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frame();  // 0.4
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(input.PendingCount(), 1u);  // the key's release, next frame
}

TEST(InputScript, ParsesTheJsonForm) {
  const auto script = InputScript::Parse(R"({"events": [
      {"time": 0.5, "type": "down", "position": [1, 2], "finger": 1},
      {"time": 0.1, "type": "key", "key": "Back"},
      {"time": 0.7, "type": "up"}]})");
  // The entries are listed as 0.5, 0.1, 0.7, so after sorting the key is at index 0, the down at 1
  // and the up at 2.
  ASSERT_EQ(script.Events().size(), 3u);
  EXPECT_EQ(script.Events()[0].kind, InputEvent::Kind::KeyPress);  // time order
  EXPECT_EQ(script.Events()[0].key, KeyCode::Escape);
  EXPECT_EQ(script.Events()[1].finger, 1);
  EXPECT_EQ(script.Events()[1].position, glm::vec2(1, 2));
  EXPECT_FALSE(script.Events()[2].hasPosition);
}

TEST(InputScript, BadEntriesAreNamedInTheError) {
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {"[1, 2]", "\"events\" array"},
      {R"({"events": [{"time": 1, "type": "jump"}]})", "event 0 has the unknown type \"jump\""},
      {R"({"events": [{"time": 0, "type": "up"}, {"type": "down"}]})", "event 1 needs"},
      {R"({"events": [{"time": 1, "type": "down"}]})", "event 0 (down) has no position"},
      {R"({"events": [{"time": 1, "type": "move", "position": [1]}]})", "not [x, y]"},
      {R"({"events": [{"time": -1, "type": "up"}]})", "negative time"},
      {R"({"events": [{"time": 1, "type": "key", "key": "F13"}]})", "no known key"},
      {"{oops", "not JSON"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::Parse(c.json);
      // Reached when Parse accepts bad input; without it such a case would pass silently.
      ADD_FAILURE() << c.json;
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zorrel::input
