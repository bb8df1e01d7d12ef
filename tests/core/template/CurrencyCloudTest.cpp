/*
 * Sends bursts of icons from one UI rectangle to another and checks them at set times. SetUp
 * builds the canvas, a hidden icon as template and one registered cloud named "Coins". A burst
 * takes icons from the cloud's pool, hangs them under the counter, scatters them, flies them in
 * and then calls back once. A label shared with the text-only call rises and fades beside it.
 * Starting another burst ends the running one first.
 */
#include "core/template/ui/CurrencyCloud.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

class CurrencyCloudTest : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& canvasObject = Make("Canvas");
  ui::RectTransform& source = MakeRect("Source", {200, 300});
  ui::RectTransform& counter = MakeRect("Counter", {900, 1800});
  engine::GameObject& icon = Make("CoinIcon");
  engine::GameObject& label = Make("Label", canvasObject);
  CurrencyCloud& cloud = Make("Cloud").AddComponent<CurrencyCloud>();
  int hits = 0;

  // Both anchors sit at zero, so the position is measured from one corner of the canvas and
  // doesn't depend on its size.
  ui::RectTransform& MakeRect(std::string_view name, glm::vec2 at) {
    auto& rect = Make(name, canvasObject).AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(at);
    return rect;
  }

  void SetUp() override {
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    icon.AddComponent<ui::RectTransform>();
    icon.AddComponent<ui::Image>();
    // The icon is a template, so it stays hidden; pooled copies are what a burst shows.
    icon.SetActive(false);
    label.AddComponent<ui::RectTransform>();
    cloud.floatingText = label.AddComponent<ui::Text>();
    cloud.floatingCloudCases.resize(1);
    cloud.floatingCloudCases[0].name = "Coins";
    cloud.floatingCloudCases[0].prefab = icon;
    cloud.floatingCloudCases[0].cloudRadius = 150;
    // Comes last, because registering needs the name and prefab set above.
    cloud.Initialise();
  }

  std::vector<engine::GameObject*> ActiveIcons() const {
    std::vector<engine::GameObject*> out;
    // The pool keeps its objects when they are idle, so active ones are picked out. Dead
    // references are skipped before they are used.
    for (const auto& ref : cloud.floatingCloudCases[0].Pool->PooledObjects()) {
      if (ref && ref->activeSelf())
        out.push_back(ref.Get());
    }
    return out;
  }
};

TEST_F(CurrencyCloudTest, IconsFlyIntoTheCounterWhichCallsBackOnce) {
  CurrencyCloud::SpawnCurrency("Coins", source, counter, 12, "+12", [this] { ++hits; });
  const auto flying = ActiveIcons();
  ASSERT_EQ(flying.size(), 12u);  // the pool of ten grew
  for (engine::GameObject* coin : flying) {
    // Already children of the counter, yet still placed at the source and fully transparent: the
    // flight and the fade-in start from here.
    EXPECT_EQ(coin->transform().parent(), &counter.transform());
    EXPECT_EQ(coin->transform().position(), source.transform().position());
    EXPECT_EQ(coin->GetComponent<ui::Image>()->color.a, 0.0f);
  }
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(label.GetComponent<ui::Text>()->text(), "+12");

  StepSeconds(0.25f);
  EXPECT_EQ(flying[0]->GetComponent<ui::Image>()->color.a, 1.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(hits, 0);  // still scattering

  StepSeconds(1.0f);
  // At 1.75 s all twelve icons have landed, yet the callback ran once and not once for each icon.
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(ActiveIcons().empty());
  for (engine::GameObject* coin : flying) {
    EXPECT_EQ(coin->transform().parent(), &counter.transform());  // stays until the next burst
    EXPECT_NEAR(glm::length(coin->transform().localPosition()), 0.0f, 1e-3f);
  }
  StepSeconds(0.5f);
  EXPECT_EQ(counter.transform().localScale(), glm::vec3(1));  // the pulse is over
  EXPECT_FALSE(label.activeSelf());
}

TEST_F(CurrencyCloudTest, ANewBurstRecallsTheFlyingOne) {
  int firstHits = 0;
  CurrencyCloud::SpawnCurrency("Coins", source, counter, 3, "", [&] { ++firstHits; });
  StepSeconds(0.3f);
  CurrencyCloud::SpawnCurrency("Coins", source, counter, 2, "", [this] { ++hits; });
  // The first burst is over at once: its waiter is told, its icons are handed out again.
  EXPECT_EQ(firstHits, 1);
  // Two and not five: the three icons of the first burst were put back before the new ones were
  // taken.
  EXPECT_EQ(ActiveIcons().size(), 2u);
  StepSeconds(2.0f);
  // Still 1 after the full time, so the recalled burst doesn't report a second time.
  EXPECT_EQ(firstHits, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(ActiveIcons().empty());
}

TEST_F(CurrencyCloudTest, UnknownAndDuplicateCloudsAreReported) {
  engine::LogCapture log;
  CurrencyCloud::SpawnCurrency("Gems", source, counter, 3, "", [this] { ++hits; });
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Cloud with hash " +
                                               std::to_string(CurrencyCloud::StringToHash("Gems")) +
                                               " isn't registered!"));
  // An unknown cloud never calls back, so a caller can't rely on the callback to go on.
  EXPECT_EQ(hits, 0);

  cloud.floatingCloudCases.resize(2);
  cloud.floatingCloudCases[1].name = "Coins";
  cloud.floatingCloudCases[1].prefab = icon;
  // "Coins" was registered in SetUp and now stands in the list twice, so registering again has to
  // report it.
  cloud.Initialise();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cloud Coins already registered!"));
}

TEST_F(CurrencyCloudTest, FloatingTextAloneRisesAndFades) {
  CurrencyCloud::FloatingText("", counter, {0, 0, 0});
  // Holds if the label is hidden or its text is empty; either way nothing can be read on screen.
  EXPECT_FALSE(label.activeSelf() && !label.GetComponent<ui::Text>()->text().empty());
  CurrencyCloud::FloatingText("Level up", counter, {10, 20, 0}, 90);
  auto* text = label.GetComponent<ui::Text>();
  EXPECT_EQ(text->fontSize, 90.0f);
  EXPECT_EQ(label.transform().parent(), &counter.transform());
  StepSeconds(1.0f);
  EXPECT_TRUE(label.activeSelf());  // the slow fade of a text alone is still running
  StepSeconds(0.6f);
  EXPECT_FALSE(label.activeSelf());
  // The text started at y = 20 and rose by 0.1. The position is a world one, so hanging under the
  // counter doesn't shift it.
  EXPECT_NEAR(label.transform().position().y, 20.1f, 1e-3f);
}

}  // namespace
}  // namespace zorrel::core
