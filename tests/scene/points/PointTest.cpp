/*
 * Drives a point through Disabled, Locked, Unlocked and Opened and checks its view, its pad and
 * its record at each step. Most tests bind a record with MakePoint, adjust the point, and then
 * call InitialisePoiState, which settles the starting state and makes the pad if one is due.
 * SetUnlockState, ChangeState, PlaceCurrency and OnPurchaseCompleted then move it on. The journal
 * shows which view calls ran and in what order, while pads are read directly. Animations advance
 * only through StepSeconds, so a value checked before a step is the animation's start and one
 * checked after it is its end.
 */
#include <gtest/gtest.h>

#include "platform/async/CompletionSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Json.h"
#include "tests/scene/points/PointFixture.h"
#include "tests/support/world/WorldFakes.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene::point_test {
namespace {

using PointTest = PointFixture;

TEST_F(PointTest, ASavedOpenedPointOpensWithoutPadOrAnimation) {
  TestData data;
  data.State.SetValue(PoiState::Opened);
  row.permanent = false;  // the saved state wins over the row
  TestPoint& point = MakePoint(data);
  engine::GameObject& shelf = Make("Shelf");
  point.openedObjects = {&shelf};
  // Switched off by hand, so that finding it active later proves the point turned it on.
  shelf.SetActive(false);

  point.InitialisePoiState();

  // The comparison is with the whole journal, so an "open animation" entry would fail it.
  EXPECT_EQ(journal, (std::vector<std::string>{"open state"}));
  EXPECT_EQ(point.PurchaseArea(), nullptr);
  EXPECT_TRUE(shelf.activeSelf());
  // No time has been stepped. A pop-in would still show scale 0 here, as it does for a point
  // opened during play.
  EXPECT_EQ(shelf.transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(point.IsOpen());
}

TEST_F(PointTest, ARecordWithoutAStateStartsWhereItsRowSaysAndASavedStateIsKept) {
  struct Case {
    const char* saved;
    bool permanent;
    PoiState state;
    std::vector<std::string> view;
  };
  // In the first three cases there is no saved state, missing or null, and the row decides:
  // permanent gives Opened, otherwise Disabled. In the last two a state was saved and a permanent
  // row cannot override it, not even when the saved value is 0. The last case also lacks HasValue:
  // a Value alone is enough to count as saved.
  const Case cases[] = {
      {R"({"Id":1})", true, PoiState::Opened, {"open state"}},
      {R"({"Id":1,"State":null})", true, PoiState::Opened, {"open state"}},
      {R"({"Id":1})", false, PoiState::Disabled, {"disabled"}},
      {R"({"Id":1,"State":{"Value":0,"HasValue":true}})", true, PoiState::Disabled, {"disabled"}},
      {R"({"Id":1,"State":{"Value":2}})", true, PoiState::Unlocked, {"unlocked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // The journal and the row belong to the fixture and are shared by all cases, so both are set
    // afresh for each one.
    journal.clear();
    row.permanent = c.permanent;
    TestData data = serial::FromJsonText<TestData>(c.saved);
    TestPoint& point = MakePoint(data);
    point.InitialisePoiState();
    EXPECT_EQ(data.State.Value(), c.state);
    EXPECT_TRUE(data.State.HasValue());
    EXPECT_EQ(journal, c.view);
    EXPECT_EQ(point.PurchaseArea() != nullptr, c.state == PoiState::Unlocked);
    // Saved from now on with the state it was given.
    const std::string given =
        R"("State":{"Value":)" + std::to_string(static_cast<int>(c.state)) + R"(,"HasValue":true})";
    EXPECT_NE(serial::ToJsonText(data).find(given), std::string::npos);
    // The point is bound to a record that lives for one pass of the loop, so it is destroyed
    // before that record goes.
    engine::Object::DestroyImmediate(&point.gameObject());
  }
}

TEST_F(PointTest, StatesOnlyMoveForwardAndEachChangeRunsTheViewOnce) {
  TestData data;
  TestPoint& point = MakePoint(data);
  point.InitialisePoiState();
  point.InitialisePoiState();  // a second initialisation replaces the first subscription
  // Drops what the two initialisations wrote, so the counts below cover the changes alone.
  journal.clear();

  point.SetUnlockState(true);
  point.SetUnlockState(false);            // Locked is behind Unlocked: ignored
  point.ChangeState(PoiState::Unlocked);  // the same state: ignored
  // One entry covers two rules: the ignored calls wrote nothing, and the double initialisation did
  // not leave two subscriptions that would each write "unlocked".
  EXPECT_EQ(journal, (std::vector<std::string>{"unlocked"}));
  EXPECT_EQ(data.State.Value(), PoiState::Unlocked);

  point.ChangeState(PoiState::Opened);
  // Opening during play runs both view calls, the state first and the animation second. A point
  // loaded as opened gets just the first.
  EXPECT_EQ(journal, (std::vector<std::string>{"unlocked", "open state", "open animation"}));
  point.ChangeState(PoiState::Disabled);
  EXPECT_EQ(data.State.Value(), PoiState::Opened);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PointTest, TheTwoPadRoads) {
  {  // Disabled, Locked, Unlocked: shown blocked at once, then unblocked without a second pop
    TestData data;
    TestPoint& point = MakePoint(data, "Stepwise");
    point.InitialisePoiState();
    point.SetUnlockState(false);
    PurchaseAreaBehaviour* pad = point.PurchaseArea();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isBlocked);
    // The blocked pad has its full size without any time stepped.
    EXPECT_EQ(pad->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(pad->blockImage->gameObject().activeSelf());
    EXPECT_FALSE(pad->amountText->gameObject().activeSelf());
    point.SetUnlockState(true);
    // Unlocking reuses the blocked pad. A new one would lose the size it already has and pop in
    // again.
    EXPECT_EQ(point.PurchaseArea(), pad);
    EXPECT_FALSE(pad->isBlocked);
    // A restarted pop would put the scale back to 0 at this moment, as in the straight road below.
    EXPECT_EQ(pad->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(pad->amountText->gameObject().activeSelf());
  }
  {  // Disabled straight to Unlocked: the pad pops in
    TestData data;
    TestPoint& point = MakePoint(data, "Straight");
    point.InitialisePoiState();
    point.SetUnlockState(true);
    PurchaseAreaBehaviour* pad = point.PurchaseArea();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->transform().localScale(), glm::vec3(0));
    // Half a second is enough for the pop to finish, and the tolerance absorbs rounding in the
    // animated value.
    StepSeconds(0.5f);
    EXPECT_NEAR(pad->transform().localScale().x, 1, 1e-4);
    EXPECT_FALSE(pad->isBlocked);
  }
}

TEST_F(PointTest, PadsStandWhereThePointSaysAndPartPaymentsSurviveARestart) {
  TestData data;
  data.PlacedCurrencyAmount = 10;  // as read back from a save
  data.State.SetValue(PoiState::Unlocked);
  TestPoint& point = MakePoint(data);
  // Position and offset are set before InitialisePoiState because the pad is placed during that
  // call: (4, 0, 2) plus (0, 0, -3) gives (4, 0, -1).
  point.transform().SetPosition({4, 0, 2});
  point.purchasePosition = {0, 0, -3};
  point.purchaseSize = {50, 40};
  point.InitialisePoiState();
  PurchaseAreaBehaviour* pad = point.PurchaseArea();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->transform().position(), glm::vec3(4, 0, -1));
  // The text shows what is left to pay, 40 - 10 = 30, and is right at once. The fill is animated,
  // so its 10 / 40 = 0.25 is checked after a step.
  EXPECT_EQ(pad->amountText->text(), "30");
  StepSeconds(0.5f);
  EXPECT_NEAR(pad->fillImage->fillAmount(), 0.25f, 1e-4);

  // Payments add up with the saved part: 10 + 20 = 30 placed, 10 left, and a fill of 30 / 40 =
  // 0.75.
  point.PlaceCurrency(20);
  EXPECT_EQ(pad->amountText->text(), "10");
  StepSeconds(0.5f);
  EXPECT_NEAR(pad->fillImage->fillAmount(), 0.75f, 1e-4);
}

TEST_F(PointTest, PaymentsAreBookedOnlyWhileClosedAndNeverNegative) {
  engine::LogCapture log;
  TestData data;
  TestPoint& point = MakePoint(data);
  point.InitialisePoiState();
  point.SetUnlockState(true);
  // A refused payment changes nothing: the amount stays 0 and does not become -5, and the refusal
  // is logged.
  point.PlaceCurrency(-5);
  EXPECT_EQ(point.PlacedCurrencyAmount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused a payment of -5"));
  point.PlaceCurrency(40);
  point.OnPurchaseCompleted();
  EXPECT_TRUE(point.IsOpen());
  // The point is open by now, so these 7 are not booked and the amount stays at 40, not 47.
  point.PlaceCurrency(7);
  EXPECT_EQ(point.PlacedCurrencyAmount(), 40);
}

TEST_F(PointTest, AFreePointFillsItsPadFull) {
  // With a price of 0 the paid share would be 0 / 0. The pad has to show a full fill instead of an
  // undefined one.
  row.price = 0;
  TestData data;
  TestPoint& point = MakePoint(data);
  point.InitialisePoiState();
  point.SetUnlockState(true);
  StepSeconds(0.5f);
  EXPECT_EQ(point.PurchaseArea()->amountText->text(), "0");
  EXPECT_NEAR(point.PurchaseArea()->fillImage->fillAmount(), 1, 1e-4);
}

TEST_F(PointTest, APointWhoseRowIsGoneStaysClosedThroughPadTouchesAndSaysSoOnce) {
  engine::LogCapture logs;
  TestData data;
  data.State.SetValue(PoiState::Unlocked);
  TestPoint& point = MakePoint(data);
  // This has to come after MakePoint, which sets the row, and before InitialisePoiState, which
  // then meets an unlocked state without a price.
  data.row = nullptr;  // the table changed under the save
  point.InitialisePoiState();
  PurchaseAreaBehaviour* pad = point.PurchaseArea();
  ASSERT_NE(pad, nullptr);

  testing::FakeWallet wallet;
  // More than the usual price of 40, so a lack of money cannot be what keeps the point closed.
  wallet.Set("Coin", 100);
  engine::GameObject& player = Make("Player");
  player.SetTag("Player");
  auto& controller = player.AddComponent<world::PlayerController>();
  controller.walletManager = &wallet;
  auto& body = player.AddComponent<physics::SphereCollider>();
  for (int touch = 0; touch < 3; ++touch) {
    pad->OnTriggerEnter(body);
    // The body stays on the pad long enough for a payment to run if one were allowed.
    StepSeconds(2.0f);
    pad->OnTriggerExit(body);
  }
  EXPECT_FALSE(point.IsOpen());
  point.OnPurchaseCompleted();  // the zone ad button's road
  EXPECT_FALSE(point.IsOpen());
  EXPECT_EQ(journal, std::vector<std::string>{"unlocked"});
  EXPECT_EQ(wallet.Balance("Coin"), 100);
  EXPECT_EQ(pad->amountText->text(), "");
  EXPECT_NEAR(pad->fillImage->fillAmount(), 0, 1e-4);
  int told = 0;
  for (const engine::LogCapture::Entry& entry : logs.Entries())
    told += entry.message.find("has no table row") != std::string::npos ? 1 : 0;
  // Initialisation, three touches and one completion call all meet the missing row, yet the
  // message may appear just once.
  EXPECT_EQ(told, 1);
}

TEST_F(PointTest, APadShowsItsCurrencyIconThenTheAmountOnceTheIconHasLoaded) {
  // Made directly and not through the holder, so that the test can set the asset service before
  // the first Initialise.
  engine::GameObject& padObject = MakePadTemplate("Pad");
  padObject.SetActive(true);
  auto& pad = *padObject.GetComponent<PurchaseAreaBehaviour>();
  testing::FakeAssetService assets;
  async::CompletionSource<render::SpritePtr> first;
  // The fake now leaves the icon request open until the test completes `first`, which lets the
  // state in between be checked.
  assets.pendingIcon = &first;
  pad.assetService = &assets;
  TestData data;
  TestPoint& point = MakePoint(data);
  pad.Initialise(point, false, false);
  EXPECT_EQ(assets.iconsAsked, std::vector<std::string>{"Coin"});
  EXPECT_EQ(pad.amountText->text(), "");
  EXPECT_EQ(pad.currencyImage->sprite, nullptr);
  // Completing the source shows icon and amount together, without any time being stepped.
  first.TrySetResult(render::MakeSprite("Coin icon", 64, 64));
  ASSERT_NE(pad.currencyImage->sprite, nullptr);
  EXPECT_EQ(pad.currencyImage->sprite->name, "Coin icon");
  EXPECT_EQ(pad.amountText->text(), "40");

  // Taken again from its pool before the icon came: the late icon is not shown.
  async::CompletionSource<render::SpritePtr> late;
  assets.pendingIcon = &late;
  pad.Initialise(point, false, false);
  // With no pending source the fake answers from `icon`, so the third Initialise shows the gem
  // while the second one's request is still open. Completing that old request must not replace the
  // newer picture.
  assets.pendingIcon = nullptr;
  assets.icon = render::MakeSprite("Gem icon", 64, 64);
  pad.Initialise(point, false, false);
  late.TrySetResult(render::MakeSprite("Coin icon", 64, 64));
  EXPECT_EQ(pad.currencyImage->sprite->name, "Gem icon");
}

TEST_F(PointTest, AHolderWithoutAWaitingIndicatorTemplateMakesNoPoolAndSaysSo) {
  engine::LogCapture logs;
  EXPECT_EQ(holder->CreateWaitingIndicator(glm::vec3(0)), nullptr);
  // The failure is not remembered: each request returns null and logs its own error, hence the
  // count of 2.
  EXPECT_EQ(holder->CreateWaitingIndicator(glm::vec3(0)), nullptr);
  EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(logs.Contains("No waiting indicator template"));
}

TEST_F(PointTest, TwoEntriesForOneStateFireInOrderAndTheLaterShows) {
  TestData data;
  TestPoint& point = MakePoint(data);
  engine::GameObject& first = Make("First");
  engine::GameObject& second = Make("Second");
  std::vector<std::string> fired;
  // Both entries name Opened. They are applied in list order, so the second entry has the last
  // word on which objects are shown, though both callbacks fire.
  point.objectsActiveByState = {{PoiState::Opened, {&first}, [&] { fired.push_back("first"); }},
                                {PoiState::Opened, {&second}, [&] { fired.push_back("second"); }}};
  point.InitialisePoiState();
  // The point starts out Disabled, which neither entry names, so the objects of both are switched
  // off.
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());

  point.ChangeState(PoiState::Opened);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  // The pop-in animates the first Opened entry's objects.
  EXPECT_EQ(first.transform().localScale(), glm::vec3(0));
  // The pop runs to its end on First although that object was switched off by the second entry.
  StepSeconds(0.5f);
  EXPECT_EQ(first.transform().localScale(), glm::vec3(1));
}

TEST_F(PointTest, APointWithoutRecordStaysWithoutState) {
  // Added without MakePoint, so it has neither record nor row. The journal is attached by hand,
  // because without it an empty journal would prove nothing.
  TestPoint& point = Make("Unbound").AddComponent<TestPoint>();
  point.journal = &journal;
  point.InitialisePoiState();
  point.ChangeState(PoiState::Unlocked);
  point.PlaceCurrency(3);
  point.OnPurchaseCompleted();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(point.IsOpen());
  EXPECT_EQ(point.PurchaseArea(), nullptr);
}

}  // namespace
}  // namespace zorrel::scene::point_test
