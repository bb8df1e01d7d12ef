#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::animation {
namespace {

class Door final : public engine::Component {
 public:
  std::vector<double> opened;
  void Open() { opened.push_back(0); }
};

// A custom clip whose behaviour writes down the frames it processed and its pauses.
struct Tally {
  int plays = 0;
  int pauses = 0;
  int frames = 0;
  int behavioursMade = 0;
};
class TallyBehaviour final : public PlayableBehaviour {
 public:
  explicit TallyBehaviour(Tally* t) : tally(t) {}
  Tally* tally;
  void OnBehaviourPlay(const Frame&) override { ++tally->plays; }
  void OnBehaviourPause(const Frame&) override { ++tally->pauses; }
  void ProcessFrame(const Frame&) override { ++tally->frames; }
};
class TallyClip final : public ClipAsset {
 public:
  Tally* tally = nullptr;
  std::unique_ptr<PlayableBehaviour> CreateBehaviour(TimelinePlayer&) const override {
    ++tally->behavioursMade;
    return std::make_unique<TallyBehaviour>(tally);
  }
};

class Timelines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { MessageRegistry::Register<Door>("Open", &Door::Open); }
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  Tally tally;
  engine::GameObject& object = engine::GameObject::Create("Station");
  Door& door = object.AddComponent<Door>();
  TimelinePlayer& player = object.AddComponent<TimelinePlayer>();

  void SetUp() override {
    auto asset = std::make_shared<TimelineAsset>();
    TimelineTrack& signals = asset->AddTrack("Signals", TrackType::Signal);
    signals.markers.push_back({0.5, "Open", {}});
    TimelineTrack& custom = asset->AddTrack("Tally", TrackType::Custom);
    auto clip = std::make_shared<TallyClip>();
    clip->tally = &tally;
    custom.clips.push_back({"Count", 0.2, 0.4, clip});
    TimelineTrack& marker = asset->AddTrack("Markers", TrackType::Marker);
    marker.clips.push_back({"End", 1.0, 0.0, nullptr});
    player.playableAsset = asset;
    player.SetGenericBinding(&signals, &object);
  }
};

TEST_F(Timelines, SignalsFireOnceAtTheirTimeAndStoppedComesAtTheEnd) {
  int stops = 0;
  auto sub = player.stopped().Subscribe([&](TimelinePlayer&) { ++stops; });
  player.Play();
  for (int i = 0; i < 4; ++i)
    host.Step(0.1f);  // time 0.4
  EXPECT_TRUE(door.opened.empty());
  host.Step(0.1f);  // 0.5
  EXPECT_EQ(door.opened.size(), 1u);
  for (int i = 0; i < 10; ++i)
    host.Step(0.1f);
  EXPECT_EQ(door.opened.size(), 1u);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(player.state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(player.time(), 1.0);
}

TEST_F(Timelines, CustomClipsGetAFreshBehaviourPerGraphBuild) {
  player.Play();
  for (int i = 0; i < 8; ++i)
    host.Step(0.1f);  // through the clip from 0.2 to 0.6
  EXPECT_EQ(tally.plays, 1);
  EXPECT_EQ(tally.pauses, 1);
  EXPECT_EQ(tally.frames, 4);
  EXPECT_EQ(tally.behavioursMade, 1);
  player.Stop();
  player.SetTime(0);
  player.Play();
  EXPECT_EQ(tally.behavioursMade, 2);
}

TEST_F(Timelines, ANewAssetSetMidPlayLeavesTheRunningGraphWhole) {
  player.Play();
  host.Step(0.3f);                                           // inside the custom clip
  player.playableAsset = std::make_shared<TimelineAsset>();  // the old one has no other owner
  host.Step(0.1f);  // the new, empty timeline has ended: the old graph's clip is told so
  EXPECT_EQ(tally.frames, 1);
  EXPECT_EQ(tally.pauses, 1);
  EXPECT_EQ(player.state(), PlayState::Paused);
}

TEST_F(Timelines, SpeedMultipliesTheTimeAdvanceSignalsAndTheEndIncluded) {
  int stops = 0;
  auto sub = player.stopped().Subscribe([&](TimelinePlayer&) { ++stops; });
  player.speed = 2.5f;
  player.Play();
  host.Step(0.1f);
  EXPECT_DOUBLE_EQ(player.time(), 0.25);
  EXPECT_TRUE(door.opened.empty());
  host.Step(0.1f);  // 0.5: the signal's time
  EXPECT_EQ(door.opened.size(), 1u);
  host.Step(0.1f);
  EXPECT_EQ(stops, 0);
  host.Step(0.1f);  // 1.0: the end, after 0.4 s of game time
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(tally.frames, 2) << "the clip from 0.2 to 0.6 covers two frames at this speed";
}

TEST_F(Timelines, ManualModeMovesOnlyWhenEvaluated) {
  player.timeUpdateMode = DirectorUpdateMode::Manual;
  player.Play();
  host.Step(0.5f);
  EXPECT_DOUBLE_EQ(player.time(), 0.0);
  player.SetTime(0.3);
  player.Evaluate();
  EXPECT_EQ(tally.frames, 1);
  EXPECT_TRUE(door.opened.empty());  // evaluating never fires signals
}

}  // namespace
}  // namespace zorrel::animation
