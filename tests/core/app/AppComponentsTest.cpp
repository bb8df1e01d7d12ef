/*
 * Checks small components that live on game objects: an orientation watcher, a version label and
 * the binding of an observed value to a text. Values reach a subscriber or a label while both the
 * subscription and the component exist, so the tests end one or the other and then send another
 * value to see that nothing arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/DetectRotateOrientation.h"
#include "core/app/GameVersion.h"
#include "core/app/VersionLabel.h"
#include "core/extensions/ReactiveTextExtension.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/rx/Subject.h"

namespace zorrel::core {
namespace {

using render::Screen;
using render::ScreenOrientation;

class AppComponentsTest : public ::testing::Test {
 protected:
  engine::Host host;
  engine::LogCapture log;
};

TEST_F(AppComponentsTest, OrientationWatcherReportsEachTurnOncePerCheck) {
  auto& object = engine::GameObject::Create("Orientation");
  auto& watcher = object.AddComponent<DetectRotateOrientation>();
  std::vector<ScreenOrientation> seen;
  auto onTurn = watcher.state.Subscribe([&](ScreenOrientation o) { seen.push_back(o); });
  EXPECT_EQ(log.Count(engine::LogType::Log), 1);  // "Start Detect Orientation"

  // Two turns between checks: only the one in place at the check is seen.
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  // The watcher checks at intervals, not in each frame: 0.06 s is too early for a check and 0.12
  // s, after the next run, is late enough. LandscapeRight was replaced before the check and is
  // never reported.
  host.Run(3, 0.02f);
  EXPECT_EQ(seen.size(), 1u);  // the first value, when subscribing
  host.Run(3, 0.02f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(
      log.Contains("Change Device Orientation = LandscapeLeft Screen Orientation = LandscapeLeft"));
  // 0.4 s covers several more checks; with the orientation unchanged they report nothing.
  host.Run(20, 0.02f);
  EXPECT_EQ(seen.size(), 2u);

  engine::Object::DestroyImmediate(&object);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  host.Run(20, 0.02f);  // the watch ended with its component
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AppComponentsTest, VersionLabelWritesTheVersionThenHides) {
  auto& object = engine::GameObject::Create("Version");
  auto& text = object.AddComponent<ui::Text>();
  object.AddComponent<VersionLabel>();
  // A single step does both: the text is written first and the object is switched off after it.
  // The text can still be read on an inactive object.
  host.Step(0.02f);
  EXPECT_EQ(text.text(), GameVersion::FullInfo);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(AppComponentsTest, ObservedValuesBecomeTheLabelTextUntilDropped) {
  auto& object = engine::GameObject::Create("Coins");
  auto& text = object.AddComponent<ui::Text>();
  rx::Subject<int> coins;
  {
    // The binding lasts as long as this Subscription, so it ends with the block and the 5 sent
    // later leaves "120" in place.
    Subscription shown = ReactiveTextExtension::SubscribeToText(coins.AsObservable(), text);
    coins.OnNext(120);
    EXPECT_EQ(text.text(), "120");
  }
  coins.OnNext(5);
  EXPECT_EQ(text.text(), "120");

  rx::Subject<std::string> names;
  Subscription shown = ReactiveTextExtension::SubscribeToText(names.AsObservable(), text);
  names.OnNext("Dragon");
  EXPECT_EQ(text.text(), "Dragon");
  // Here the subscription is still alive, so the binding itself has to notice that its label is
  // gone. `text` refers to a destroyed component from here on and must not be read.
  engine::Object::DestroyImmediate(&object);
  names.OnNext("gone");  // the label is gone; nothing is written
}

}  // namespace
}  // namespace zorrel::core
