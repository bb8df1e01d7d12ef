/*
 * Runs the custom timeline tracks inside a real player: counters, sliders, time scale, time
 * machine and events. Tests write their track list as JSON, the fixture loads it and binds its own
 * objects to the tracks by name, and frames of a sixteenth of a second move the player on. Results
 * are read from the bound objects, from the global time scale or from the log. A graph takes its
 * values when the player starts, so a second run needs a stop, a rewind and a new start.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/TimelineDocument.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/timeline/TextCounterTracks.h"
#include "screens/timeline/TimelinePlayerExtensions.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {

// Reflected so that the text argument of an event clip can be turned into a member: "Ajar"
// converts, while "Wide" is refused.
enum class DoorState { Shut, Ajar, Open };
ZORREL_REFLECT_ENUM(DoorState, Shut, Ajar, Open)

namespace {

// Records the calls the event track makes, in order, so that a repeated or missing call shows up.
class TimelineDoor final : public engine::Component {
 public:
  std::vector<int> widths;
  std::vector<DoorState> states;
  void OpenBy(int width) { widths.push_back(width); }
  void SetState(DoorState state) { states.push_back(state); }
};

using animation::TimelinePlayer;
using Ext = TimelinePlayerExtensions;

// Steps of 1/16 s land exactly on the halves and wholes of a second.
constexpr float kStep = 0.0625f;

class TimelineTracks : public testing::HostFixture {
 protected:
  // The registries are shared by the whole process, so registering once for the suite is enough.
  static void SetUpTestSuite() {
    engine::ComponentRegistry::Global().Register<TimelineDoor>("TimelineDoor");
    animation::MessageRegistry::Register<TimelineDoor>("OpenBy", &TimelineDoor::OpenBy);
    animation::MessageRegistry::Register<TimelineDoor>("SetState", &TimelineDoor::SetState);
  }
  engine::GameObject& director = Make("Director");
  TimelinePlayer& player = director.AddComponent<TimelinePlayer>();
  ui::Text& text = Make("Count").AddComponent<ui::Text>();
  ui::Slider& slider = [this]() -> ui::Slider& {
    auto& s = Make("Bar").AddComponent<ui::Slider>();
    // The clips count up to 100, so the slider's range has to reach that far.
    s.SetMaxValue(100);
    return s;
  }();
  render::TextMesh& price = Make("Price").AddComponent<render::TextMesh>();
  TimelineDoor& door = Make("Door").AddComponent<TimelineDoor>();

  // Loads `tracks` (the JSON of the document's track list) and binds the test's objects by name.
  void Load(const std::string& tracks) {
    player.playableAsset = animation::ReadTimelineText(R"({ "tracks": )" + tracks + "}", "Tracks");
    // Tracks that the loaded document lacks are passed over, which lets a test list only the ones
    // it needs.
    for (auto [track, object] : std::initializer_list<std::pair<const char*, engine::Object*>>{
             {"Counter", &text}, {"Slider", &slider}, {"World", &price}, {"Events", &door}}) {
      if (Ext::GetOutputTrack(player, track) != nullptr)
        Ext::Bind(player, track, object);
    }
  }
  // The small margin keeps a rounding error from adding a frame, and the check of the state ends
  // the loop if the player stops early. A timeline that keeps jumping back before `time` would
  // hold it here for good, so the jump tests that loop step a fixed number of frames.
  void StepTo(double time) {
    while (player.time() < time - 1e-9 && player.state() == animation::PlayState::Playing)
      Step(1, kStep);
  }
};

// A counter and a slider over the first second of a two-second timeline.
const char* kCounterAndSlider = R"([
  { "name": "Counter", "kind": "UITextCounterTrack", "clips": [ { "name": "Count", "start": 0,
    "duration": 1, "settings": { "startValue": 0, "endValue": 100 } } ] },
  { "name": "Slider", "kind": "SliderTrack", "clips": [ { "name": "Fill", "start": 0,
    "duration": 1, "settings": { "startValue": 0, "endValue": 100 } } ] },
  { "name": "Marks", "kind": "MarkerTrack", "clips": [ { "name": "End", "start": 1.9,
    "duration": 0.1 } ] } ])";

TEST_F(TimelineTracks, LinearCountersLeadByHalfAFrameAndEndOnTheirEndValue) {
  Load(kCounterAndSlider);
  // A cast to a reference throws when the clip is of another kind, so the test fails here and not
  // on a null pointer.
  const auto& clip = dynamic_cast<const UITextCounterClip&>(
      *Ext::GetOutputTrack(player, "Counter")->clips.at(0).asset);
  float heard = -1;
  const Subscription sub = clip.onUpdate().Subscribe([&](float value) { heard = value; });
  player.Play();
  StepTo(0.5);
  // The counter is half a frame ahead: 0.5 + 0.03125 s gives about 53.1. The slider has no such
  // lead and stands at exactly 50.
  EXPECT_GT(std::stof(text.text()), 50.0f);
  EXPECT_LT(std::stof(text.text()), 55.0f);
  EXPECT_FLOAT_EQ(heard, std::stof(text.text()));
  EXPECT_FLOAT_EQ(slider.value(), 50.0f);
  // Past the clip's end at 1.0, while the marker track keeps the timeline running to 2.0. Both
  // have to rest on their end value.
  StepTo(1.2);
  EXPECT_EQ(text.text(), "100");
  EXPECT_FLOAT_EQ(slider.value(), 100.0f);
}

TEST_F(TimelineTracks, ALongLastFrameDoesNotCountPastTheEndValue) {
  Load(kCounterAndSlider);
  player.Play();
  // Half of a 0.3 s frame adds 0.15 to 0.9, which makes 1.05. Without a limit at the clip's end
  // the text would read 105.
  Step(3, 0.3f);  // 0.9 s, half a frame ahead is past the clip's end
  EXPECT_EQ(text.text(), "100");
}

TEST_F(TimelineTracks, CountersRoundHalvesToEvenOnTheirCustomCurve) {
  struct Case {
    int start, end;
    const char* world;
    const char* ui;
    float slider;
  };
  // The curve is a constant 0.5, so the values are 2.5 and 3.5. The world counter rounds to a
  // whole number, 2 and 4, where rounding halves up would give 3 and 4. The other two keep the
  // fraction.
  for (const Case& c : {Case{2, 3, "2", "2.5", 2.5f}, Case{3, 4, "4", "3.5", 3.5f}}) {
    const std::string settings =
        R"({ "startValue": )" + std::to_string(c.start) + R"(, "endValue": )" +
        std::to_string(c.end) +
        R"(, "curveType": "Custom", "curve": [ { "time": 0, "value": 0.5 } ] })";
    Load(R"([ { "name": "World", "kind": "WorldTextCounterTrack", "clips": [ { "name": "W",
      "duration": 2, "settings": )" +
         settings + R"( } ] }, { "name": "Counter", "kind": "UITextCounterTrack", "clips": [ {
      "name": "U", "duration": 2, "settings": )" +
         settings + R"( } ] }, { "name": "Slider", "kind": "SliderTrack", "clips": [ {
      "name": "S", "duration": 2, "settings": )" +
         settings + R"( } ] } ])");
    // The second round reuses the player, which stands at 0.5 from the first. It has to stop and
    // rewind so that the newly loaded asset starts from zero.
    player.Stop();
    player.SetTime(0);
    player.Play();
    StepTo(0.5);
    EXPECT_EQ(price.text, c.world) << c.start;
    EXPECT_EQ(text.text(), c.ui) << c.start;
    EXPECT_FLOAT_EQ(slider.value(), c.slider) << c.start;
  }
}

TEST_F(TimelineTracks, ACounterWithABrokenFormatSaysSoOnceAndLeavesItsText) {
  Load(kCounterAndSlider);
  // The format asks for a second argument, but a counter supplies only one.
  Ext::SetUITextCounter(player, "Counter", 0, 10, "{1} coins");
  text.SetText("before");
  engine::LogCapture log;
  player.Play();
  StepTo(0.5);
  EXPECT_EQ(text.text(), "before");
  // Eight frames tried to write the text, but the failure is logged a single time.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// The default format has a path of its own; it must print what the format text prints.
TEST(CounterTextTest, TheDefaultFormatPrintsWhatTheFormatTextPrints) {
  const struct {
    float value;
    const char* text;
  } floats[] = {{0, "0"},           {-0.5f, "-0.5"},  {0.1f, "0.1"},      {1234.567f, "1234.567"},
                {100000, "100000"}, {1e20f, "1e+20"}, {16.667f, "16.667"}};
  for (const auto& c : floats) {
    CounterText fast;
    CounterText general;
    // Changes compares the new text with the one passed in. The index in "{0}" selects the default
    // path and "{}" the general one, and both must give the same text.
    ASSERT_TRUE(fast.Changes("", "{0}", c.value));
    ASSERT_TRUE(general.Changes("", "{}", c.value));
    EXPECT_EQ(fast.last(), c.text);
    EXPECT_EQ(general.last(), c.text);
    EXPECT_FALSE(fast.Changes(c.text, "{0}", c.value)) << "the same text is no change";
  }
  // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  for (const int value : {0, -7, 2147483647, -2147483647 - 1}) {
    CounterText fast;
    ASSERT_TRUE(fast.Changes("", "{0}", value));
    EXPECT_EQ(fast.last(), std::to_string(value));
  }
}

TEST_F(TimelineTracks, TheTimeScaleClipPutsOneBackHoweverItEnds) {
  enum class End { Left, Stopped, Destroyed };
  for (End end : {End::Left, End::Stopped, End::Destroyed}) {
    engine::GameObject& object = Make("Slowmo");
    auto& slowmo = object.AddComponent<TimelinePlayer>();
    slowmo.playableAsset = animation::ReadTimelineText(
        R"({ "tracks": [ { "name": "Scale", "kind": "TimeScaleTrack", "clips": [ { "name": "S",
        "start": 0, "duration": 0.5, "settings": { "timeScale": 0.5 } } ] }, { "name": "Marks",
        "kind": "MarkerTrack", "clips": [ { "name": "End", "start": 1, "duration": 1 } ] } ] })",
        "Slowmo");
    // Set to 2 beforehand, so a final 1 shows that the clip puts back one and not the scale it
    // found.
    engine::Time::SetTimeScale(2);
    slowmo.Play();
    Step(2, kStep);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    switch (end) {
      case End::Left:
        // 20 frames are 1.25 s, or 0.625 s at half speed, so the clip's end at 0.5 is passed
        // either way. The marker track keeps the timeline going beyond it.
        Step(20, kStep);
        break;
      case End::Stopped:
        slowmo.Stop();
        break;
      case End::Destroyed:
        engine::Object::Destroy(&object);
        // The destruction takes effect with the next frame, and the scale has to be back by then
        // although the clip did not reach its end.
        Step(1, kStep);
        break;
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << static_cast<int>(end);
    if (end != End::Destroyed)
      engine::Object::Destroy(&object);
  }
}

TEST_F(TimelineTracks, TheTimeMachineJumpsToTheFirstMarkerOfALabel) {
  Load(R"([ { "name": "Machine", "kind": "TimeMachineTrack", "clips": [
    { "name": "A1", "start": 0.25, "duration": 0.1, "settings": { "action": "Marker", "markerLabel": "A" } },
    { "name": "A2", "start": 0.75, "duration": 0.1, "settings": { "action": "Marker", "markerLabel": "A" } },
    { "name": "Back", "start": 1, "duration": 0.25,
      "settings": { "action": "JumpToMarker", "markerToJumpTo": "A" } } ] } ])");
  player.Play();
  // Frame 16 lands on 1.0, where the jump clip begins. Two clips carry the label A, and the
  // earlier one, at 0.25, is the target.
  Step(16, kStep);  // reaches 1.0, inside the jump
  EXPECT_DOUBLE_EQ(player.time(), 0.25);
  // 12 frames of 1/16 s lead from 0.25 back to 1.0. Passing the second marker at 0.75 on the way
  // must not make it the new target.
  Step(12, kStep);  // through the second marker and back again
  EXPECT_DOUBLE_EQ(player.time(), 0.25);
}

TEST_F(TimelineTracks, AJumpIntoItsOwnClipRepeatsEveryFrame) {
  Load(R"([ { "name": "Machine", "kind": "TimeMachineTrack", "clips": [
    { "name": "Hold", "start": 0.5, "duration": 0.5,
      "settings": { "action": "JumpToTime", "timeToJumpTo": 0.625 } } ] } ])");
  player.Play();
  // The target, 0.625, lies inside the clip from 0.5 to 1.0, so the player is sent back there
  // frame after frame. 30 frames are 1.875 s and would otherwise have run past the end of the
  // timeline.
  for (int frame = 0; frame < 30; ++frame)
    Step(1, kStep);
  EXPECT_DOUBLE_EQ(player.time(), 0.625);
  EXPECT_EQ(player.state(), animation::PlayState::Playing);
}

TEST_F(TimelineTracks, AJumpToAMissingMarkerDoesNotJumpAndSaysSoOnce) {
  Load(R"([ { "name": "Machine", "kind": "TimeMachineTrack", "clips": [
    { "name": "Here", "start": 0, "duration": 0.1, "settings": { "markerLabel": "Here" } },
    { "name": "Lost", "start": 0.5, "duration": 0.5,
      "settings": { "action": "JumpToMarker", "markerToJumpTo": "Nowhere" } } ] },
    { "name": "Marks", "kind": "MarkerTrack", "clips": [ { "name": "End", "start": 1.5,
      "duration": 0.5 } ] } ])");
  engine::LogCapture log;
  player.Play();
  // The failing clip covers 0.5 to 1.0, several frames long. The player has to run through it,
  // with one error for the whole clip.
  StepTo(1.25);
  EXPECT_GE(player.time(), 1.25);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(TimelineTracks, SetValuesApplyFromTheNextStartAfterAStop) {
  Load(kCounterAndSlider);
  player.Play();
  StepTo(0.5);
  Ext::SetUITextCounter(player, "Counter", 200, 300, "{0} coins");
  Ext::SetSlider(player, "Slider", 10, 20);
  // The frame ends at 0.5625, where the old slider range gives 56.25. The new values would put the
  // text above 200 and the slider between 10 and 20, so the bounds below rule them out.
  Step(1, kStep);
  EXPECT_LT(std::stof(text.text()), 100.0f);  // the running graph keeps its values
  EXPECT_LT(slider.value(), 100.0f);
  EXPECT_GT(slider.value(), 50.0f);
  player.Stop();
  player.SetTime(0);
  player.Play();
  StepTo(0.5);
  // At 0.5 s with the half-frame lead the counter is at 0.53125 of its way from 200 to 300. The
  // slider, without a lead, is halfway from 10 to 20.
  EXPECT_EQ(text.text(), "253.125 coins");
  EXPECT_FLOAT_EQ(slider.value(), 15.0f);
}

TEST_F(TimelineTracks, TheEventTrackCallsRegisteredMethodsWithConvertedArguments) {
  Load(R"([ { "name": "Events", "kind": "EventTrack", "clips": [
    { "name": "Wide", "start": 0.1, "duration": 0.1, "settings": { "method": "TimelineDoor.OpenBy", "argument": "3" } },
    { "name": "Ajar", "start": 0.2, "duration": 0.1, "settings": { "method": "TimelineDoor.SetState", "argument": "Ajar" } },
    { "name": "Unknown", "start": 0.3, "duration": 0.1, "settings": { "method": "TimelineDoor.Slam" } },
    { "name": "BadNumber", "start": 0.4, "duration": 0.1, "settings": { "method": "TimelineDoor.OpenBy", "argument": "3.5" } },
    { "name": "BadMember", "start": 0.5, "duration": 0.1, "settings": { "method": "TimelineDoor.SetState", "argument": "Wide" } },
    { "name": "Nothing", "start": 0.6, "duration": 0.1, "settings": { "method": "none" } } ] } ])");
  engine::LogCapture log;
  player.Play();
  // A frame of 0.0625 s is shorter than these clips of 0.1 s, so none of them can be stepped over.
  StepTo(1.0);
  EXPECT_EQ(door.widths, std::vector<int>{3});
  EXPECT_EQ(door.states, std::vector<DoorState>{DoorState::Ajar});
  // The unknown method, the 3.5 given for an int and the name that is no member of the enum. The
  // method "none" calls nothing and logs nothing.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
  // A second start builds the graph anew; what failed is not said again.
  player.Stop();
  player.SetTime(0);
  player.Play();
  StepTo(1.0);
  EXPECT_EQ(door.widths, (std::vector<int>{3, 3}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

}  // namespace
}  // namespace zorrel::screens
