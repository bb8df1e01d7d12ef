/*
 * Drives a timeline player through the extension calls: playing a range, starting or jumping at a
 * named clip, one-shot stop listeners, scaled play, and binding or muting tracks. The fixture
 * gives its player a fresh five-second asset and counts how often it stops. Tests advance it by a
 * fixed frame length and compare its time, its state and that count. Calls that name a wrong
 * track, clip or index are checked through the log as well as through what they leave unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/TimelineDocument.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Graphic.h"
#include "screens/timeline/SliderTrack.h"
#include "screens/timeline/TextCounterTracks.h"
#include "screens/timeline/TimelinePlayerExtensions.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

using animation::PlayState;
using animation::TimelinePlayer;
using Ext = TimelinePlayerExtensions;

// A power of two, so sums of frames are exact and times such as 2.0 can be compared without a
// tolerance.
constexpr float kStep = 0.25f;

// A five-second timeline: a counter, a marker track with "Start" at 1 and "Loop" at 3.
const char* kFiveSeconds = R"({ "tracks": [
  { "name": "Counter", "kind": "UITextCounterTrack", "clips": [ { "name": "Count", "start": 0,
    "duration": 5, "settings": { "startValue": 0, "endValue": 5 } } ] },
  { "name": "Marks", "kind": "MarkerTrack", "clips": [ { "name": "Start", "start": 1,
    "duration": 1 }, { "name": "Loop", "start": 3, "duration": 1 } ] } ] })";

class TimelineExtensions : public testing::HostFixture {
 protected:
  engine::GameObject& director = Make("Director");
  // The asset is set while the member is initialised, so a test body can play at once.
  TimelinePlayer& player = [this]() -> TimelinePlayer& {
    auto& p = director.AddComponent<TimelinePlayer>();
    p.playableAsset = animation::ReadTimelineText(kFiveSeconds, "FiveSeconds");
    return p;
  }();
  int stops = 0;
  // Declared after the counter and the player it uses, so it is released before either of them.
  Subscription onStop = player.stopped().Subscribe([this](TimelinePlayer&) { ++stops; });
};

TEST_F(TimelineExtensions, ARangeEndsAtTheFirstFrameAtOrPastItsEnd) {
  struct Case {
    bool pauseOrStop;
    PlayState state;
    int stops;
  };
  // The state reads Paused after a pause as well as after a stop. Only the count of stop signals,
  // 0 or 1, tells the two endings apart.
  for (const Case& c : {Case{true, PlayState::Paused, 0}, Case{false, PlayState::Paused, 1}}) {
    stops = 0;
    player.Stop();
    // The Stop above may itself be counted, so the count is cleared again before the range starts.
    stops = 0;
    Ext::Play(player, 0.0, 2.0, false, c.pauseOrStop);
    // Seven frames reach 1.75, still inside the range, and the eighth lands on 2.0 and ends it.
    // The four frames after that show that the time no longer moves.
    Step(7, kStep);
    EXPECT_EQ(player.state(), PlayState::Playing);
    Step(1, kStep);
    EXPECT_EQ(player.state(), c.state);
    Step(4, kStep);
    EXPECT_DOUBLE_EQ(player.time(), 2.0) << c.pauseOrStop;
    EXPECT_EQ(stops, c.stops) << c.pauseOrStop;
  }
}

TEST_F(TimelineExtensions, TwoDoublesPickTheRangeAndASecondRangeReplacesTheFirst) {
  Ext::Play(player, 0.0, 1.0);
  Ext::Play(player, 0.0, 3.0);
  // Eight frames reach 2.0, beyond the first range's end at 1.0. Four more reach 3.0, where the
  // second range pauses, since no stop is counted.
  Step(8, kStep);
  EXPECT_EQ(player.state(), PlayState::Playing);  // the first end is gone
  Step(4, kStep);
  EXPECT_EQ(player.state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(player.time(), 3.0);
  EXPECT_EQ(stops, 0);
}

TEST_F(TimelineExtensions, MarkersStartAndJumpByNameAndUnknownNamesAreSaid) {
  Ext::Play(player, "Marks", "Loop");
  EXPECT_DOUBLE_EQ(player.time(), 3.0);
  EXPECT_EQ(player.state(), PlayState::Playing);
  Ext::JumpTo(player, "Marks", "Start");
  EXPECT_DOUBLE_EQ(player.time(), 1.0);

  engine::LogCapture log;
  // A clip that cannot be found sends the player to time zero and logs a warning.
  Ext::JumpTo(player, "Marks", "Nowhere");
  EXPECT_DOUBLE_EQ(player.time(), 0.0);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Clip Nowhere of track Marks not found"));
  Ext::JumpTo(player, "Nowhere");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Clip Nowhere not found"));

  player.Stop();
  // Moved away from zero so that a player left where it was can be told from one that was rewound.
  player.SetTime(2.5);
  // An unknown track is logged as an error, yet the player still starts, from the time it already
  // has.
  Ext::Play(player, "NoTrack", "Start");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "No track name NoTrack found !"));
  EXPECT_EQ(player.state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(player.time(), 2.5);
}

TEST_F(TimelineExtensions, StopListenersRunOnceInOrderAndLaterOnesWaitForTheNextStop) {
  std::vector<std::string> ran;
  Ext::AddOnceCompleteListener(player, [&] { ran.push_back("first"); });
  // A listener added while the list is being run belongs to the next stop. Run at once, it would
  // appear in the first comparison below.
  Ext::AddOnceCompleteListener(player, [&] {
    ran.push_back("second");
    Ext::AddOnceCompleteListener(player, [&] { ran.push_back("added during"); });
  });
  engine::GameObject& owner = Make("Owner");
  // Tied to the owner's lifetime: once the owner is gone, the listener is dropped without being
  // run.
  Ext::AddOnceCompleteListener(
      player, [&] { ran.push_back("owner gone"); }, owner.Lifetime());
  engine::Object::Destroy(&owner);
  // The frame lets the destruction take effect before the player stops.
  Step(1, kStep);
  player.Play();
  player.Stop();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  Ext::AddOnceCompleteListener(player, [&] { ran.push_back("after"); });
  // The one added during the last stop and the one added just now.
  EXPECT_EQ(Ext::PendingCompleteListeners(player), 2);
  player.Play();
  player.Stop();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added during", "after"}));
  EXPECT_EQ(Ext::PendingCompleteListeners(player), 0);
}

TEST_F(TimelineExtensions, ADestroyedPlayersListGoesWithItAndNoNewPlayerInheritsIt) {
  int ran = 0;
  Ext::AddOnceCompleteListener(player, [&] { ++ran; });
  EXPECT_EQ(Ext::CompleteListenerPlayers(), 1);
  player.Play();
  // Destroyed while playing with a listener still waiting. Neither this nor the stop of the next
  // player may run it, so `ran` has to end at 0.
  engine::Object::Destroy(&director);
  Step(1, kStep);
  EXPECT_EQ(Ext::CompleteListenerPlayers(), 0);
  auto& next = Make("Next").AddComponent<TimelinePlayer>();
  next.playableAsset = animation::ReadTimelineText(kFiveSeconds, "FiveSeconds");
  next.Play();
  next.Stop();
  EXPECT_EQ(ran, 0);
}

TEST_F(TimelineExtensions, PlayTimeScaleMovesAPausedPlayerAtItsScaleFromTheNextFrame) {
  // The player counts as paused, yet each frame moves it by 0.25 s times the scale of 2. From 1.0
  // it reaches 1.5 after one frame and 2.5 after two more. The call itself only sets the starting
  // time.
  Ext::PlayTimeScale(player, 2, 1.0);
  EXPECT_DOUBLE_EQ(player.time(), 1.0);
  EXPECT_EQ(player.state(), PlayState::Paused);
  Step(1, kStep);
  EXPECT_DOUBLE_EQ(player.time(), 1.5);
  Step(2, kStep);
  EXPECT_DOUBLE_EQ(player.time(), 2.5);
}

TEST_F(TimelineExtensions, BadIndicesAndKindsAreSaidAndChangeNothing) {
  ui::Text& text = Make("Count").AddComponent<ui::Text>();
  engine::LogCapture log;
  // The asset has two tracks, so -1 and 2 lie just outside the valid indices 0 and 1.
  Ext::Bind(player, -1, &text);
  Ext::Bind(player, 2, &text);
  EXPECT_EQ(Ext::GetOutputTrack<UITextCounterTrack>(player, -1), nullptr);
  Ext::MuteTrack(player, -1, true);
  // One error from each of the two binds, one from the lookup and one from the mute.
  EXPECT_EQ(log.Count(engine::LogType::Error), 4);
  for (animation::TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
    EXPECT_EQ(player.GetGenericBinding(track), nullptr);
    EXPECT_FALSE(track->muted);
  }
  // The track exists but is of another kind, so the typed lookup gives null and logs an error, by
  // name as well as by index.
  EXPECT_EQ(Ext::GetOutputTrack<SliderTrack>(player, "Counter"), nullptr);
  EXPECT_EQ(Ext::GetOutputTrack<SliderTrack>(player, 0), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 6);
  EXPECT_NE(Ext::GetOutputTrack<UITextCounterTrack>(player, 0), nullptr);
  Ext::SetSlider(player, "Counter", 0, 1);  // a counter is no slider
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can not get output track Counter"));
}

TEST_F(TimelineExtensions, BindingByNameAndMutingDriveWhatPlays) {
  ui::Text& text = Make("Count").AddComponent<ui::Text>();
  // "Nothing" matches no track. The entry for the counter has to be bound all the same.
  Ext::Bind(player, std::map<std::string, engine::Object*, std::less<>>{{"Counter", &text},
                                                                        {"Nothing", &text}});
  Ext::Play(player, 0.0);
  Step(4, kStep);
  EXPECT_FALSE(text.text().empty());
  // Muted while playing: the text has to stay as it was while the time goes on.
  Ext::MuteTrack(player, "Counter", true);
  const std::string shown = text.text();
  Step(4, kStep);
  EXPECT_EQ(text.text(), shown);
  // Jumps to the end of the asset, 5.0, and stops the player, which counts as one stop.
  Ext::End(player);
  EXPECT_DOUBLE_EQ(player.time(), 5.0);
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace zorrel::screens
