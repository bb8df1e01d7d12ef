// The counters of business stations that serve one customer at a time: the food table's serving
// timeline, the packing till's paper bag, and the courier of an online-order station with its
// clips, count-downs and next-order popup.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/di/Container.h"
#include "platform/render/Renderer.h"
#include "scene/spawners/MultipleDemandHumanCustomerSpawner.h"
#include "stations/business/BusinessPackingItem.h"
#include "stations/business/BusinessServeFood.h"
#include "stations/business/BusinessShipperQueue.h"
#include "stations/business/PaperBagBehaviour.h"
#include "stations/orders/OnlineOrderPopups.h"
#include "tests/stations/business/BusinessStationFixture.h"
#include "tests/support/StubScreenManager.h"

namespace zorrel::testing {
namespace {

using animation::TimelinePlayer;
using animation::TrackType;

// Shared by the table, till and courier tests. Each of them builds its own station parts and then
// calls the counter directly, so no customer line is involved.
class CounterTest : public BusinessStationTest {
 protected:
  // A shopper whose body has an animator and an item holder, as the templates give it.
  world::HumanObjectBrain& Seated(glm::vec3 at) {
    world::HumanObjectBrain& shopper = Shopper(at);
    shopper.serverAnimator = &shopper.gameObject().AddComponent<animation::Animator>();
    engine::GameObject& holder = engine::GameObject::Create("Storage");
    // Parented without keeping its world position, then placed by local coordinates, so the holder
    // sits one unit above the shopper wherever the shopper stands.
    holder.transform().SetParent(&shopper.transform(), false);
    holder.transform().SetLocalPosition({0, 1, 0});
    shopper.storageTransform = &holder.transform();
    return shopper;
  }
  // IsDone is asked first, so a task still running gives false and its result is not read. A false
  // here can therefore mean either unfinished or the other answer.
  static bool Answered(async::Task<bool>& task, bool expected) {
    return task.IsDone() && task.GetResult() == expected;
  }
};

// ---- the food table ----

class ServeFoodTest : public CounterTest {
 protected:
  // Sets up a station whose one counter is the food table. The serve time is written after Station
  // has returned, over the base value of 1 that Station gives, and before a customer is treated.
  void Build(float serveSpeed) {
    Station([&](engine::GameObject& object) {
      seat = &engine::GameObject::Create("Seat").transform();
      seat->SetPosition({4, 0, 2});
      auto asset = std::make_shared<animation::TimelineAsset>();
      customerTrack =
          &asset->AddTrack(stations::BusinessServeFood::CUSTOMER_TRACK, TrackType::Animation);
      // The one clip in the asset, from 0 to 2 s, gives the timeline its length. Changing it
      // changes the expected playing speed, which is this length divided by the serve time.
      customerTrack->clips.push_back({"Eat", 0, 2, nullptr});
      // This track has no clips and so adds no length; the test looks at it for its binding to the
      // shopper's item holder.
      storageTrack =
          &asset->AddTrack(stations::BusinessServeFood::CUSTOMER_STORAGE_TRACK, TrackType::Custom);
      timeline = &object.AddComponent<TimelinePlayer>();
      timeline->playableAsset = asset;
      food = &object.AddComponent<stations::BusinessServeFood>();
      food->timelinePlayer = timeline;
      food->characterHolder = seat;
    });
    station->GetStatContainer().SetBaseStatValue(StatType::ServeSpeed, serveSpeed, true);
  }
  engine::Transform* seat = nullptr;
  animation::TimelineTrack* customerTrack = nullptr;
  animation::TimelineTrack* storageTrack = nullptr;
  TimelinePlayer* timeline = nullptr;
  stations::BusinessServeFood* food = nullptr;
};

TEST_F(ServeFoodTest, TheCustomerSitsWhileTheTimelinePlaysStretchedToTheServeTime) {
  Build(3);
  world::HumanObjectBrain& eater = Seated({1, 0, 1});
  world::HumanObjectBrain& other = Seated({2, 0, 1});
  // The task runs up to its first wait inside this call, so the seat, speed and bindings can be
  // checked without a frame passing.
  async::Task<bool> serve = food->TreatCustomer(&eater, {});
  EXPECT_EQ(eater.transform().parent(), seat);
  EXPECT_FLOAT_EQ(timeline->speed, 2.0f / 3) << "a 2 s timeline lasting the 3 s serve time";
  EXPECT_EQ(timeline->GetGenericBinding(customerTrack), eater.serverAnimator);
  EXPECT_EQ(timeline->GetGenericBinding(storageTrack), &eater.storageTransform->gameObject());
  // The refusal is an answer of false that is there at once. It does not queue the second shopper
  // or disturb the first serve, which still ends on time below.
  async::Task<bool> busy = food->TreatCustomer(&other, {});
  EXPECT_TRUE(Answered(busy, false)) << "one customer at a time";

  // The two waits bracket the 3 s serve time: 2.9 s is just short of it and 3.1 s just past it.
  Seconds(2.9f);
  EXPECT_FALSE(serve.IsDone());
  Seconds(0.2f);
  EXPECT_TRUE(Answered(serve, true));
  EXPECT_EQ(eater.transform().parent(), nullptr);
  // The shopper came from (1, 0, 1) and the seat is at (4, 0, 2), so this shows that letting go of
  // the parent keeps the world position instead of restoring the old one.
  EXPECT_LT(glm::length(eater.transform().position() - seat->position()), 1e-4f)
      << "gets up where it sat";
  EXPECT_EQ(food->currentCustomer(), nullptr);
}

TEST_F(ServeFoodTest, ACustomerRecycledWhileItEatsGetsUpAndFreesTheTableAtOnce) {
  Build(1);
  world::HumanObjectBrain& eater = Seated({1, 0, 1});
  async::Task<bool> serve = food->TreatCustomer(&eater, {});
  Seconds(0.3f);
  // No time passes between these two calls and the checks after them, so the serve has to end
  // within the calls themselves and not on a later frame.
  eater.UnInitialise();
  eater.Destroy();
  EXPECT_TRUE(Answered(serve, false));
  EXPECT_NE(eater.transform().parent(), seat);
  // The timeline must stop as well; at 0.3 s of a 1 s serve it would otherwise still be playing
  // for a customer who has left.
  EXPECT_EQ(timeline->state(), animation::PlayState::Paused);
  world::HumanObjectBrain& next = Seated({2, 0, 1});
  async::Task<bool> again = food->TreatCustomer(&next, {});
  EXPECT_FALSE(again.IsDone()) << "the table took the next customer";
}

// ---- the packing till ----

class PackingTest : public CounterTest {
 protected:
  void Build() {
    // The order of the names fixes the indices the tests read: weight 0 is "Open" and weight 1 is
    // "Fold". The mesh has to be in the library before Find is called below.
    render::MeshLibrary::Current().Add({.name = "Bag", .blendShapeNames = {"Open", "Fold"}});
    engine::GameObject& bagTemplate = engine::GameObject::Create("Paper Bag");
    auto& mesh = bagTemplate.AddComponent<render::SkinnedMeshRenderer>();
    mesh.SetSharedMesh(render::MeshLibrary::Current().Find("Bag"));
    bag = &bagTemplate.AddComponent<stations::PaperBagBehaviour>();
    bag->skinnedMesh = &mesh;
    // The template itself stays inactive. The tests look at the copies spawned from it, and the
    // till gets it as its prefab.
    bagTemplate.SetActive(false);
    Station([&](engine::GameObject& object) {
      object.transform().SetPosition({6, 0, 0});
      engine::GameObject& cashier = engine::GameObject::Create("Cashier");
      cashierAnimator = &cashier.AddComponent<animation::Animator>();
      engine::GameObject& bagPlace = engine::GameObject::Create("Bag Place");
      bagPlace.transform().SetPosition({6, 1, 0});
      till = &object.AddComponent<stations::BusinessPackingItem>();
      till->CashierAnimator = cashierAnimator;
      till->PageBagHolder = &bagPlace.transform();
      till->paperBagPrefab = bag;
    });
    // With 3 s of serve time each third lasts 1 s, which the waits in the packing test are
    // reckoned from.
    station->GetStatContainer().SetBaseStatValue(StatType::ServeSpeed, 3, true);
  }
  // Gives the first bag now out of the pool, or null when none is. One customer is served at a
  // time, so the tests expect a single bag.
  stations::PaperBagBehaviour* Spawned() {
    std::vector<stations::PaperBagBehaviour*> out = core::ObjectPoolExtensions::GetSpawned(bag);
    return out.empty() ? nullptr : out.front();
  }
  // The container and the library must stand before pools, whose initialiser takes both; members
  // are initialised in the order they are declared.
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  stations::PaperBagBehaviour* bag = nullptr;
  animation::Animator* cashierAnimator = nullptr;
  stations::BusinessPackingItem* till = nullptr;
};

TEST_F(PackingTest, TheItemsFlyIntoTheBagWhichClosesAndJumpsIntoTheCustomersHands) {
  Build();
  world::HumanObjectBrain& shopper = Seated({2, 0, 0});
  engine::Transform& holder = *shopper.storageTransform;
  // A bag is spawned and the item holder moved into it before this call returns, so both are
  // checked with no wait.
  async::Task<bool> packing = till->TreatCustomer(&shopper, {});
  stations::PaperBagBehaviour* packed = Spawned();
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(holder.parent(), &packed->transform()) << "the holder is in the bag";
  EXPECT_FLOAT_EQ(packed->skinnedMesh->GetBlendShapeWeight(0), 100) << "a bag starts open";

  // Steps of a third of the 3 s serve time; the shrinking starts half a step in.
  Seconds(0.45f);
  // At 0.45 s the shrinking, due at 0.5 s, has not begun, so the scale is still whole.
  EXPECT_NEAR(holder.localScale().x, 1, 1e-4f);
  // Now 1.55 s in: the shrinking that began at 0.5 s is over and the bag is no longer open, while
  // the folding is checked a second later.
  Seconds(1.1f);
  EXPECT_NEAR(holder.localScale().x, 0, 1e-4f);
  EXPECT_NEAR(packed->skinnedMesh->GetBlendShapeWeight(0), 0, 1e-3f);
  Seconds(1.0f);  // 2.55 s: carried to the till and closed
  EXPECT_NEAR(packed->skinnedMesh->GetBlendShapeWeight(1), 100, 1e-3f);
  // The bag already hangs under the shopper before its jump has ended, so it moves along with the
  // customer during the jump.
  EXPECT_EQ(packed->transform().parent(), &shopper.transform());
  EXPECT_FALSE(packing.IsDone());
  // This brings the total to 3.55 s, past the 3 s serve time.
  Seconds(1.0f);  // and jumped into the customer's hands
  EXPECT_TRUE(Answered(packing, true));
  EXPECT_LT(glm::length(packed->transform().localPosition()), 1e-3f);
  EXPECT_EQ(till->currentCustomer(), nullptr);
}

TEST_F(PackingTest, ACustomerRetiredMidPackingFreesTheTillAndTakesItsBagBackToThePool) {
  Build();
  world::HumanObjectBrain& shopper = Seated({2, 0, 0});
  engine::Transform& holder = *shopper.storageTransform;
  async::Task<bool> packing = till->TreatCustomer(&shopper, {});
  // 1.2 s lies inside the shrinking, which starts at 0.5 s and is over by 1.55 s. The assertion
  // below makes sure that there is a reduced scale to put back.
  Seconds(1.2f);
  ASSERT_LT(holder.localScale().x, 1);
  shopper.UnInitialise();
  shopper.Destroy();
  EXPECT_TRUE(Answered(packing, false));
  // The bag must be back in the pool, neither left out nor destroyed: none spawned and one pooled.
  // The last check of this test relies on that one bag.
  EXPECT_EQ(core::ObjectPoolExtensions::CountSpawned(bag), 0);
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(bag), 1);
  EXPECT_EQ(holder.parent(), &shopper.transform()) << "the holder is given back whole";
  EXPECT_FLOAT_EQ(holder.localScale().x, 1);
  // Longer than a whole 3 s serve, so a tween left running would have changed the scale by now.
  Seconds(3.5f);
  EXPECT_FLOAT_EQ(holder.localScale().x, 1) << "no tween of the packing runs on";

  world::HumanObjectBrain& next = Seated({3, 0, 0});
  async::Task<bool> again = till->TreatCustomer(&next, {});
  EXPECT_FALSE(again.IsDone()) << "the till took the next customer";
  // The pooled count falls from 1 to 0, which shows that the returned bag was taken again instead
  // of a new one being made beside it.
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(bag), 0) << "with the pooled bag";
}

// ---- the courier of online orders ----

// The order popup as far as the courier hears it: a claimed order.
class FakeOrderPopup final : public stations::OnlineOrderPopupPresenter {
 public:
  // Static, so a claim can be raised without building a popup. Deriving from the presenter is what
  // gives the test access to the raise.
  static void Claim() { RaiseClaimOnlineOrder(); }
};

// Notes which screens are asked for without opening any. The using line keeps the base's other
// OpenScreen overloads visible, which the override below would otherwise hide.
class RecordingScreens final : public StubScreenManager {
 public:
  using StubScreenManager::OpenScreen;
  // Each call adds a name to opened, but last changes only if the model is a NextOnlineOrderModel:
  // any_cast on a pointer gives null for another type. The task finishes with a null presenter.
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType& type,
                                                     ModelOpening opening) override {
    opened.push_back(type.name);
    if (const auto* model = std::any_cast<stations::NextOnlineOrderModel>(&opening.model))
      last = *model;
    co_return nullptr;
  }
  std::vector<std::string> opened;
  std::optional<stations::NextOnlineOrderModel> last;
};

class ShipperTest : public CounterTest {
 protected:
  // The tests count on these times: 20 s for the courier to wait and 8 s until the next order. The
  // record is filled before it is handed to orderData.
  ShipperTest() {
    order.OnlineOrderCountDown = 20;
    order.OnlineOrderTimeToNext = 8;
    order.OnlineOrderMaxItemDemand = 1;
    orderData.SetBusinessModelRecord(&order);
  }
  // Makes a walking clip of the given length. With arrives set, a marker at its very end reports
  // the arrival; without it the signal track stays empty.
  static std::shared_ptr<animation::TimelineAsset> Clip(double seconds, bool arrives) {
    auto clip = std::make_shared<animation::TimelineAsset>();
    // Added first because Build binds rootTracks.front() to the station. Were the walk track in
    // front, the arrival marker's track would be left unbound.
    animation::TimelineTrack& signals = clip->AddTrack("Signals", TrackType::Signal);
    if (arrives)
      signals.markers.push_back({seconds, "ShipperGoIn", {}});
    // This clip gives the timeline its length, since a marker is a point in time and has no
    // duration.
    clip->AddTrack("Walk", TrackType::Activation).clips.push_back({"Walk", 0, seconds, nullptr});
    return clip;
  }
  void Build() {
    // The courier is a brain of its own, made before the station so that the shipper can be given
    // it while the parts are put together.
    courier = &Standing("Courier", {0, 0, 0}, ObjectState::WaitingForTreatment,
                        [](engine::GameObject&) {});
    Station(
        [&](engine::GameObject& object) {
          timeline = &object.AddComponent<TimelinePlayer>();
          shipper = &object.AddComponent<stations::BusinessShipperQueue>();
          shipper->shipperBrain = courier;
          shipper->timelinePlayer = timeline;
          // 3 s to walk in and 2 s to walk out; the different lengths and separate assets let the
          // tests tell which clip is playing.
          shipper->goInClip = Clip(3, true);
          shipper->goOutClip = Clip(2, false);
          shipper->screenManager = &screens;
          object.AddComponent<stations::BusinessPurchaseObject>();
        },
        &orderData);
    // The go-in clip's signal reaches the station's own components.
    timeline->SetGenericBinding(shipper->goInClip->rootTracks.front().get(),
                                &station->gameObject());
  }
  using State = stations::BusinessShipperQueue::QueueState;

  // Declared before orderData, which is given its address, so the record outlives the data that
  // refers to it.
  scene::OnlineOrderRecord order;
  scene::OnlineOrderModelData orderData;
  world::ObjectBrain* courier = nullptr;
  TimelinePlayer* timeline = nullptr;
  stations::BusinessShipperQueue* shipper = nullptr;
  RecordingScreens screens;
};

TEST_F(ShipperTest, TheCourierComesOnItsClipWaitsItsCountDownLeavesAndComesBack) {
  Build();
  EXPECT_EQ(shipper->currentState(), State::ShipperOut);
  EXPECT_FALSE(shipper->isPlaying()) << "no courier before the station is bought";

  // Opening the station sends the courier off within this call, with no frame in between.
  orderData.State.SetValue(scene::PoiState::Opened);
  EXPECT_TRUE(shipper->isPlaying());
  EXPECT_EQ(timeline->playableAsset, shipper->goInClip);
  EXPECT_FALSE(shipper->PlayShipperGoIn()) << "already on its way";
  // A request to leave is ignored while the courier is still walking in, so it cannot cut the
  // arrival short.
  shipper->PlayShipperGoAway();
  EXPECT_TRUE(shipper->isPlaying()) << "not in yet: it cannot leave";

  Seconds(3.1f);  // the go-in clip's signal at its end
  EXPECT_FALSE(shipper->isPlaying());
  EXPECT_EQ(shipper->currentState(), State::ShipperIn);
  EXPECT_TRUE(shipper->IsCustomerReady().Value());
  // About 0.1 s of the 20 s has already run, because the wait above went 0.1 s past the 3 s clip;
  // the tolerance covers it.
  EXPECT_NEAR(shipper->timeElapse(), 20, 0.2f);
  EXPECT_EQ(shipper->GetNextCustomer(), courier);
  EXPECT_FALSE(shipper->PlayShipperGoIn()) << "in already";
  // The handler is called by hand to imitate a second signal. It must leave the state as it is
  // when the courier is already in.
  shipper->ShipperGoIn();
  EXPECT_EQ(shipper->currentState(), State::ShipperIn) << "a stray arrival signal changes nothing";

  Seconds(20.1f);  // the order ran out
  EXPECT_EQ(shipper->currentState(), State::ShipperOut);
  EXPECT_FALSE(shipper->IsCustomerReady().Value());
  EXPECT_EQ(timeline->playableAsset, shipper->goOutClip);
  // The 8 s run from the moment the courier turns to leave, not from the end of the 2 s go-out
  // clip. Some tenths have passed by now, hence the wider tolerance.
  EXPECT_NEAR(shipper->timeElapse(), 8, 0.3f);
  Seconds(8.1f);  // the time to the next order
  EXPECT_TRUE(shipper->isPlaying());
  EXPECT_EQ(timeline->playableAsset, shipper->goInClip);
  // A little over 1 s into the 3 s go-in clip, so the courier is still on its way.
  Seconds(1);
  EXPECT_LE(shipper->timeElapse(), 0) << "no count-down while it walks in";
}

TEST_F(ShipperTest, AServedCourierLeavesAndAClaimedOrderShowsTheNextForTheQueuesLifetime) {
  Build();
  orderData.State.SetValue(scene::PoiState::Opened);
  Seconds(3.1f);
  ASSERT_EQ(shipper->currentState(), State::ShipperIn);
  // Removing the courier stands for a finished serve: the queue is emptied and the courier leaves
  // at once, well before its 20 s are up.
  shipper->RemoveCustomer(*courier);
  EXPECT_EQ(shipper->currentState(), State::ShipperOut);
  EXPECT_FALSE(shipper->IsCustomerReady().Value());
  EXPECT_EQ(shipper->GetCurrentNumberCustomer(), 0);

  // One second of the 8 s to the next order goes by, so the popup model should show about 7 s
  // left.
  Seconds(1);
  FakeOrderPopup::Claim();
  // Comparing the whole list also shows that one claim opens one screen and nothing else.
  ASSERT_EQ(screens.opened, (std::vector<std::string>{"NextOnlineOrderPopupPresenter"}));
  ASSERT_TRUE(screens.last.has_value());
  EXPECT_EQ(screens.last->queue, shipper);
  EXPECT_EQ(screens.last->data, &orderData);
  EXPECT_NEAR(screens.last->timeElapse, 7, 0.2f);

  // Destruction takes effect as the frame runs, so one frame is stepped before the next claim is
  // raised.
  engine::Object::Destroy(&station->gameObject());
  Seconds(1.0f / 60);
  FakeOrderPopup::Claim();
  EXPECT_EQ(screens.opened.size(), 1u) << "a queue gone hears no more claims";
}

}  // namespace
}  // namespace zorrel::testing
