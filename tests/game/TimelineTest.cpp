// The authored count-up timeline in the booted game: loaded by its catalogue key into a player
// of the game scene, its text and slider bound by track name, played from its start marker.
#include <gtest/gtest.h>

#include "platform/animation/Timeline.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/scenes/RootUICanvas.h"
#include "screens/timeline/TimelinePlayerExtensions.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

using screens::TimelinePlayerExtensions;

class GameTimelines : public GameFixture {};

TEST_F(GameTimelines, TheCountUpTimelineCountsFillsAndLoopsOnItsMarker) {
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  auto* canvas = engine::FindObjectOfType<screens::RootUICanvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->gameObject().scene().name(), "Game");
  auto& reward = Make("Reward", canvas->gameObject());
  auto& text = Make("Coins", reward).AddComponent<ui::Text>();
  auto& slider = Make("Progress", reward).AddComponent<ui::Slider>();
  auto& player = reward.AddComponent<animation::TimelinePlayer>();

  auto load =
      assets::Addressables::Current().LoadAssetAsync<animation::TimelineAsset>("Timelines/CountUp");
  ASSERT_TRUE(load.WaitForCompletion()) << load.OperationException();
  player.playableAsset = load.Result();
  TimelinePlayerExtensions::Bind(player, "Counter", &text);
  TimelinePlayerExtensions::Bind(player, "Slider", &slider);
  TimelinePlayerExtensions::Play(player, "Marks", "Start");

  StepSeconds(0.5f);
  const float halfway = std::stof(text.text());
  EXPECT_GT(halfway, 45.0f);
  EXPECT_LT(halfway, 60.0f);
  EXPECT_GT(slider.value(), 0.4f);
  EXPECT_LT(slider.value(), 0.6f);

  // Past the count and the jump: back on "Loop", the count at its end.
  double latest = player.time();
  bool loopedBack = false;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    loopedBack = loopedBack || player.time() < latest;
    latest = player.time();
  }
  EXPECT_TRUE(loopedBack);
  EXPECT_EQ(text.text(), "100");
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(player.state(), animation::PlayState::Playing);
  EXPECT_GE(player.time(), 1.0);
  EXPECT_LT(player.time(), 1.6);
}

}  // namespace
}  // namespace zorrel::game_test
