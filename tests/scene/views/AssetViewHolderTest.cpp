// The view holder of a run: one at a time, its pools of shared views, and the pads' ad triggers
// it hands out, which offer their point on the HUD's zone ad button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/template/pools/Pool.h"
#include "core/template/ui/UIController.h"
#include "economy/hud/UIGame.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scene/points/PurchaseAreaAdTrigger.h"
#include "scene/tables/TableZoneAdButtonBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "tests/scene/points/PointFixture.h"

namespace zorrel::scene::point_test {
namespace {

// The HUD's button, telling what it was asked to do.
class RecordingButton final : public TableZoneAdButtonBehaviour {
 public:
  // Calls in the order they came, with the point's object name after each offer, so that one
  // comparison checks both their number and their sequence.
  std::vector<std::string> calls;
  // Notes the call and then runs the real behaviour, so the tests can also check the button's
  // active state and its point.
  void Initialise(BasePoiObject& point) override {
    calls.push_back("offer " + point.gameObject().name());
    TableZoneAdButtonBehaviour::Initialise(point);
  }
  void Hide() override {
    calls.push_back("hide");
    TableZoneAdButtonBehaviour::Hide();
  }
};

// Builds the HUD that a pad's trigger needs: a controller with one page, and on that page the
// recording button. The tests hand the button to no trigger, so an offer that reaches it has come
// by way of the HUD.
class AssetViewHolderTest : public PointFixture {
 protected:
  AssetViewHolderTest() {
    engine::GameObject& ui = Make("UIController");
    ui.AddComponent<ui::RectTransform>();
    ui.AddComponent<ui::Canvas>();
    auto& controller = ui.AddComponent<core::UIController>();
    engine::GameObject& page = Make("UIGame", ui);
    page.AddComponent<ui::RectTransform>();
    page.AddComponent<ui::Canvas>();
    auto& hud = page.AddComponent<economy::UIGame>();
    engine::GameObject& buttonObject = Make("Zone Ad Button", page);
    // The button starts hidden, so finding it active later means that an offer showed it.
    buttonObject.SetActive(false);
    button = &buttonObject.AddComponent<RecordingButton>();
    hud.tableZoneAdButtonBehaviour = button;
    controller.pages = {&hud};
    // Comes last, once the page is listed and knows its button.
    controller.Initialise();
  }
  // Templates are inactive, so a view that comes out active was activated on its way out of the
  // pool.
  static engine::GameObject& Template(std::string_view name) {
    engine::GameObject& made = engine::GameObject::Create(name);
    made.SetActive(false);
    return made;
  }
  static engine::GameObject& TriggerTemplate() {
    engine::GameObject& trigger = Template("AdTrigger");
    trigger.AddComponent<physics::BoxCollider>().SetTrigger(true);
    trigger.AddComponent<PurchaseAreaAdTrigger>();
    return trigger;
  }
  // The tag is what sets one actor apart from another here; the colliders are alike.
  physics::Collider& Actor(std::string_view tag) {
    engine::GameObject& actor = Make(tag);
    actor.SetTag(tag);
    return actor.AddComponent<physics::SphereCollider>();
  }

  RecordingButton* button = nullptr;
};

// The fixture's holder is there first and stays the current one. The newcomer warns and destroys
// itself, and a new holder can take the place only after the first has been destroyed.
TEST_F(AssetViewHolderTest, ASecondHolderDestroysItselfAndTheNextTakesOverOnceTheFirstIsGone) {
  engine::LogCapture log;
  engine::GameObject& second = Make("Second Views");
  second.AddComponent<AssetViewHolder>();
  // A Ref reads as null once its object is destroyed, whereas a plain pointer could not be checked
  // after the step.
  engine::Ref<engine::GameObject> secondRef = &second;
  Step();
  EXPECT_EQ(secondRef.Get(), nullptr);
  EXPECT_EQ(AssetViewHolder::Current(), holder);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "second view holder"));

  engine::Object::Destroy(&holder->gameObject());
  Step();
  EXPECT_EQ(AssetViewHolder::Current(), nullptr);
  EXPECT_EQ(AssetViewHolder::CreateTablePurchaseZone(), nullptr) << "its statics answer none";
  auto& next = Make("Next Views").AddComponent<AssetViewHolder>();
  EXPECT_EQ(AssetViewHolder::Current(), &next);
}

// Each shared view comes from a pool over its template, activated; without a template there is
// none, and the holder says which.
TEST_F(AssetViewHolderTest, EachSharedViewComesActivatedFromItsPoolAndGoesBackOnUnload) {
  // One row per kind of view: the holder's template slot as a pointer to member, the component the
  // template must carry, and the static call that hands the view out. This lets the same steps run
  // for all four.
  struct Case {
    const char* what;
    engine::GameObject* AssetViewHolder::*slot;
    std::function<void(engine::GameObject&)> equip;
    std::function<engine::Component*()> create;
  };
  const Case cases[] = {
      {"table-area pad", &AssetViewHolder::tableAreaPurchaseZoneObject,
       [](engine::GameObject& t) { t.AddComponent<PurchaseAreaBehaviour>(); },
       [] { return AssetViewHolder::CreateTableAreaPurchaseZone(); }},
      {"table-zone ad button", &AssetViewHolder::tableAreaAdButtonObject,
       [](engine::GameObject& t) { t.AddComponent<TableZoneAdButtonBehaviour>(); },
       [] { return AssetViewHolder::CreateTableZoneAdButton(); }},
      {"pad ad trigger", &AssetViewHolder::purchaseAreaAdTriggerObject,
       [](engine::GameObject& t) { t.AddComponent<PurchaseAreaAdTrigger>(); },
       [] { return AssetViewHolder::CreatePurchaseAreaAdTrigger(); }},
      {"waiting indicator", &AssetViewHolder::waitingIndicatorObject,
       [](engine::GameObject& t) {
         t.AddComponent<ui::RectTransform>();
         t.AddComponent<stations::WaitingIndicatorBehaviour>();
       },
       [] { return AssetViewHolder::CreateWaitingIndicator(glm::vec3(2, 0, 1)); }},
  };
  // This pass runs before any slot is filled. Each case has its own log capture, so an error from
  // an earlier kind cannot pass for this one's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    EXPECT_EQ(c.create(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("No ") + c.what + " template"));
  }
  std::vector<engine::Ref<engine::GameObject>> taken;
  for (const Case& c : cases) {
    engine::GameObject& made = Template(c.what);
    c.equip(made);
    holder->*c.slot = &made;
  }
  holder->Initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Component* view = c.create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->transform().parent(), &holder->transform());
    taken.emplace_back(&view->gameObject());
  }
  // The waiting indicator is the last case, so the last view taken is the one created at (2, 0,
  // 1).
  EXPECT_EQ(taken.back()->transform().position(), glm::vec3(2, 0, 1));
  // Unload deactivates the views and does not destroy them; the references are still followed
  // afterwards.
  holder->Unload();
  for (const auto& view : taken)
    EXPECT_FALSE(view->activeSelf());
}

TEST_F(AssetViewHolderTest, WithoutATemplateTheStorageHoldersAreTheHoldersOwnTaggedStorage) {
  // Neither object is returned before the next is taken, so the pool has to make a second one.
  engine::GameObject* first = holder->StorageHolderPool().GetPooledObject(true);
  engine::GameObject* second = holder->StorageHolderPool().GetPooledObject(true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second) << "the pool grows on demand";
  for (engine::GameObject* taken : {first, second}) {
    EXPECT_TRUE(taken->CompareTag("Storage"));
    // Searching backwards from position 0 tests for a prefix, which leaves room for a suffix on
    // the name.
    EXPECT_EQ(taken->name().rfind("Storage Holder", 0), 0u) << taken->name();
  }
  EXPECT_EQ(holder->StorageHolderPool().Name(), "StorageHolder");
}

TEST_F(AssetViewHolderTest, APadThatAllowsAdsOffersItsPointWhileThePlayerStandsInItsTrigger) {
  holder->purchaseAreaAdTriggerObject = &TriggerTemplate();
  TestData data;
  TestPoint& point = MakePoint(data, "Table Group");
  PurchaseAreaBehaviour* pad = AssetViewHolder::CreateTablePurchaseZone();
  ASSERT_NE(pad, nullptr);
  pad->TransformInitialise({3, 0, 1}, glm::quat(1, 0, 0, 0), {115, 90}, 0.06f, 4.5f);
  // The last argument allows ads; with false, as further down, the pad has no trigger.
  pad->Initialise(point, false, true);
  PurchaseAreaAdTrigger* trigger = pad->purchaseAreaAdTrigger.Get();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->gameObject().activeSelf());
  EXPECT_EQ(trigger->transform().position(), glm::vec3(3, 0, 1));
  EXPECT_EQ(trigger->PoiObject(), &point);
  EXPECT_TRUE(trigger->IsActive());

  physics::Collider& player = Actor("Player");
  // The visitor's entry must leave no trace: an offer made for it would appear as an extra entry
  // in the list of calls checked below.
  trigger->OnTriggerEnter(Actor("Visitor"));
  trigger->OnTriggerEnter(player);
  EXPECT_TRUE(button->IsActive());
  EXPECT_EQ(button->PoiObject(), &point);
  trigger->OnTriggerExit(player);
  EXPECT_FALSE(button->gameObject().activeSelf());

  // A blocked pad's ring offers nothing until it is unblocked.
  pad->SetBlockState(true);
  // While the pad is blocked, neither entering nor leaving reaches the button, so this pair adds
  // no offer and no hide.
  trigger->OnTriggerEnter(player);
  trigger->OnTriggerExit(player);
  pad->SetBlockState(false);
  trigger->OnTriggerEnter(player);
  // The first offer and hide are from before the block, the second offer from after it.
  EXPECT_EQ(button->calls,
            (std::vector<std::string>{"offer Table Group", "hide", "offer Table Group"}));

  // Taken again for a point without ads, the pad lets its trigger go; a hidden pad hides it.
  pad->Initialise(point, false, false);
  EXPECT_EQ(pad->purchaseAreaAdTrigger.Get(), nullptr);
  // The released trigger is deactivated and not destroyed, so the plain pointer can still be used
  // here and compared when the pad takes a trigger again.
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  pad->Initialise(point, false, true);
  ASSERT_NE(pad->purchaseAreaAdTrigger.Get(), nullptr);
  EXPECT_EQ(pad->purchaseAreaAdTrigger.Get(), trigger) << "the freed trigger is taken again";
  pad->Disable();
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  EXPECT_EQ(pad->purchaseAreaAdTrigger.Get(), nullptr) << "it is the pool's again";
}

// The trigger template is set, so a missing trigger means that the point's pad did not ask for one
// and not that none could be made.
TEST_F(AssetViewHolderTest, APointsOwnPadNeverBringsATrigger) {
  holder->purchaseAreaAdTriggerObject = &TriggerTemplate();
  TestData data;
  TestPoint& point = MakePoint(data);
  point.InitialisePoiState();
  point.SetUnlockState(true);
  ASSERT_NE(point.PurchaseArea(), nullptr);
  EXPECT_EQ(point.PurchaseArea()->purchaseAreaAdTrigger.Get(), nullptr);
}

}  // namespace
}  // namespace zorrel::scene::point_test
