/*
 * Checks the indicators for waiting time, order time and order lines: what they print, when they
 * call back and when they stop listening. Timed tests start an indicator, step the world through
 * part of its duration and read its label, fill or callback count. Order list tests share a
 * fixture that builds the indicator around an inactive line template. They call Initialise
 * repeatedly, since lines outlive a single list, and count listeners on the item data to see which
 * lines still follow their item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/engine/Instantiate.h"
#include "platform/serial/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scene/records/ItemJournal.h"
#include "stations/indicators/ItemIndicatorView.h"
#include "stations/indicators/OnlineOrderIndicatorBehaviour.h"
#include "stations/indicators/TimerIndicatorView.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "tests/stations/StationFixture.h"

namespace zorrel::stations {
namespace {

using Indicators = testing::StationFixture;

// Whole seconds are cut, and the fraction is rounded without carrying into them: 3.996 keeps its
// 3, while .996 rounds to 1.00 and shows .00 once the leading digit is dropped. A value just below
// zero reads as zero.
TEST_F(Indicators, TheWaitingTextShowsWholeSecondsAndTheFractionWithoutItsLeadingDigit) {
  auto& bar = Make("Bar").AddComponent<WaitingIndicatorBehaviour>();
  bar.textFormat = "{0}|{1}";
  const struct {
    float state;
    const char* shown;
  } cases[] = {
      {3.37f, "3|.37"}, {12.4f, "12|.4"}, {3.996f, "3|.00"}, {-0.01f, "0|.00"}, {0, "0|.00"}};
  for (const auto& c : cases)
    EXPECT_EQ(bar.FormatText(c.state), c.shown) << c.state;
  bar.textFormat = "{0}<size=80%>{1}</size>s";
  EXPECT_EQ(bar.FormatText(3.37f), "3<size=80%>.37</size>s");
}

TEST_F(Indicators, AWaitingBarFillsDownShowsItsTextAndCallsBackOnceUnlessDisabled) {
  engine::GameObject& object = Make("Bar");
  auto& group = object.AddComponent<ui::CanvasGroup>();
  auto& fill = Make("Fill", object).AddComponent<ui::Image>();
  auto& label = Make("Label", object).AddComponent<ui::Text>();
  auto& bar = object.AddComponent<WaitingIndicatorBehaviour>();
  bar.canvasGroup = &group;
  bar.fillbarImage = &fill;
  bar.text = &label;
  bar.isTextEnabled = true;
  int done = 0;
  // The bar starts transparent and fades in, so alpha is 0 straight after Initialise and 1 by half
  // time.
  bar.Initialise(1, [&] { ++done; });
  EXPECT_EQ(group.alpha, 0);
  StepSeconds(0.5f);
  EXPECT_NEAR(fill.fillAmount(), 0.5f, 0.03f);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(label.text().substr(0, 1), "0");
  StepSeconds(0.6f);
  EXPECT_EQ(done, 1);
  // IsActive turns false when the time is up; the object itself goes off after the fade that
  // follows.
  EXPECT_FALSE(bar.IsActive());
  StepSeconds(0.5f);  // faded out, then off
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(done, 1);

  // This starts the bar again on its switched-off object. Disable at half time has to drop the
  // callback, so the count stays at 1 after the rest of the second has passed.
  bar.Initialise(1, [&] { ++done; });
  StepSeconds(0.5f);
  bar.Disable();
  StepSeconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(Indicators, AnOrderTimerShowsMinutesAndSecondsAndFinishesOncePerStart) {
  auto& label = Make("Label").AddComponent<ui::Text>();
  auto& timer = Make("Timer").AddComponent<TimerIndicatorView>();
  timer.timerText = &label;
  int finished = 0;
  auto subscription = timer.OnFinishCountDown().Subscribe([&] { ++finished; });
  // 125.7 s is 2 minutes and 5.7 s; the seconds are cut to 5 and padded to two digits.
  timer.StartTimer(125.7f);
  EXPECT_EQ(label.text(), "2m 05s");
  // Starting at 0 replaces the running 125.7 s and shows zero at once, but sends no finish.
  timer.StartTimer(0);
  EXPECT_EQ(label.text(), "0m 00s");
  StepSeconds(1);
  EXPECT_EQ(finished, 0);
  timer.StartTimer(0.5f);
  StepSeconds(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(label.text(), "0m 00s");
  // A time set anew counts down and finishes again; a time of 0 ends quietly.
  timer.SetTime(0.5f);
  StepSeconds(1);
  EXPECT_EQ(finished, 2);
  timer.SetTime(0);
  StepSeconds(1);
  EXPECT_EQ(finished, 2);
}

class Lists : public Indicators {
 protected:
  Lists() {
    engine::GameObject& lineTemplate = Make("Line Template");
    // Inactive, so that the template is not on show itself.
    lineTemplate.SetActive(false);
    auto& icon = Make("Icon", lineTemplate).AddComponent<ui::Image>();
    auto& count = Make("Count", lineTemplate).AddComponent<ui::Text>();
    auto& view = lineTemplate.AddComponent<ItemIndicatorView>();
    view.iconImage = &icon;
    view.countText = &count;
    engine::GameObject& object = Make("Order Indicator");
    list = &object.AddComponent<OnlineOrderIndicatorBehaviour>();
    list->canvasGroup = &object.AddComponent<ui::CanvasGroup>();
    list->indicatorCanvas = &object.AddComponent<ui::RectTransform>();
    list->button = &object.AddComponent<ui::Button>();
    list->itemsContainer = &Make("Lines", object).transform();
    list->itemIndicatorPrefab = &view;
    list->baseHeight = 100;
    list->heightPerItem = 40;
    list->ItemController = controller.get();
  }
  // Needs a line for id to exist already, hidden or not, because the result of Line is used
  // unchecked.
  std::string CountOf(const std::string& id) const {
    return list->Line(id)->countText.Get()->text();
  }
  int LookListeners(const std::string& id) const {
    return static_cast<int>(controller->GetItemData(id)->OnApplyChanges().Count());
  }
  OnlineOrderIndicatorBehaviour* list = nullptr;
};

TEST_F(Lists, ListedLinesAreKeptHiddenWhenNotListedAndTheHeightCountsEveryLine) {
  list->Initialise({{"Carrot", 3, 3}});
  // This list has no Carrot, so that line is hidden and stops listening, but it is kept for a
  // later list and still counted.
  list->Initialise({{"TrashBag", 1, 1}});
  EXPECT_EQ(list->LineCount(), 2);
  EXPECT_FALSE(list->IsLineShown("Carrot"));
  EXPECT_FALSE(list->Line("Carrot")->gameObject().activeSelf());
  EXPECT_TRUE(list->IsLineShown("TrashBag"));
  EXPECT_EQ(CountOf("TrashBag"), "1/1");
  // The base of 100 plus 40 for each of two lines gives 180, the hidden Carrot line included.
  EXPECT_EQ(list->indicatorCanvas.Get()->sizeDelta().y, 100 + 2 * 40);
  EXPECT_EQ(LookListeners("Carrot"), 0);
  EXPECT_EQ(LookListeners("TrashBag"), 1);

  list->Initialise({{"TrashBag", 0, 2}, {"Carrot", 2, 3}});
  EXPECT_EQ(LookListeners("TrashBag"), 1);  // one per shown line, however often listed
  EXPECT_EQ(CountOf("Carrot"), "2/3");
  list->UpdateItem("Carrot", 3);
  EXPECT_EQ(CountOf("Carrot"), "3/3");

  int opened = 0;
  auto subscription =
      OnlineOrderIndicatorBehaviour::OnOpenOnlineOrderScreen().Subscribe([&] { ++opened; });
  list->button.Get()->onClick.Invoke();
  EXPECT_EQ(opened, 1);  // Initialise replaced the listener: one tap, one request
  EXPECT_EQ(list->button.Get()->onClick.ListenerCount(), 1);

  // TrashBag is still shown, so the indicator stays on. Hiding the last shown line switches the
  // whole object off and removes the button's listener.
  list->DisableItem("Carrot");
  EXPECT_TRUE(list->gameObject().activeSelf());
  EXPECT_EQ(LookListeners("Carrot"), 0);
  list->DisableItem("TrashBag");
  EXPECT_FALSE(list->gameObject().activeSelf());
  EXPECT_EQ(list->button.Get()->onClick.ListenerCount(), 0);
  EXPECT_EQ(LookListeners("TrashBag"), 0);
}

TEST_F(Lists, ALinesFollowingOfItsItemEndsWithTheLineOrTheIndicator) {
  assets::Addressables::Current().AddEntry(
      {"Icons/Carrot", "", "Sprite", {}, serial::Json::object()});
  list->Initialise({{"Carrot", 1, 3}});
  Step(3);
  EXPECT_EQ(LookListeners("Carrot"), 1);
  ui::Image& icon = *list->Line("Carrot")->iconImage.Get();
  ASSERT_NE(icon.sprite, nullptr);
  // Cleared by hand, so that a later load would show up as a sprite set again.
  icon.sprite = nullptr;
  scene::ItemData* carrot = controller->GetItemData("Carrot");
  list->DisableAllItems();
  EXPECT_EQ(LookListeners("Carrot"), 0);
  carrot->UpdateSelection(carrot->SelectedIndex + 1);
  carrot->ApplyChanges();
  Step(3);
  EXPECT_EQ(icon.sprite, nullptr);  // a hidden line loads nothing

  list->Initialise({{"Carrot", 1, 3}});
  EXPECT_EQ(LookListeners("Carrot"), 1);
  // The line is still shown here, so destroying the indicator has to end the listening; a listener
  // left behind would outlive its line.
  engine::Object::Destroy(&list->gameObject());
  Step(2);
  EXPECT_EQ(LookListeners("Carrot"), 0);
}

}  // namespace
}  // namespace zorrel::stations
