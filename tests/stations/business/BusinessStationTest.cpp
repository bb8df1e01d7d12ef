// Business stations: the serve loop over its two readiness flags, the line of shoppers, the
// storage's timed hand-over, the delivery and the charge, the cashier's standing area and the
// purchase, hire and upgrade points.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/async/CompletionSource.h"
#include "tests/stations/business/BusinessStationFixture.h"
#include "tests/support/world/HandsAnimator.h"
#include "tests/support/world/WorldFakes.h"
#include "world/carrying/ItemCarryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerGraphics.h"

namespace zorrel::testing {
namespace {

// An input side and a processor whose answers the test gives.
class FakeInput final : public world::BaseInitObjectController<BusinessModelBrain>,
                        public stations::IBusinessInputController {
 public:
  rx::ReactiveProperty<bool> ready{false};
  const rx::ReactiveProperty<bool>& IsBusinessInputReady() const override { return ready; }
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<stations::IBusinessInputController>(out);
  }
};
class FakeProcessor final : public world::BaseInitObjectController<BusinessModelBrain>,
                            public stations::IBusinessProcessor {
 public:
  int treats = 0;
  // Outlives the processor, which goes with its station.
  bool* cancelled = nullptr;
  // Every serve's answer, kept for the whole test: one is answered while the next is asked.
  std::vector<std::unique_ptr<async::CompletionSource<bool>>> answers;
  async::CompletionSource<bool>& Pending() { return *answers.back(); }
  bool AcceptCustomerDemand(world::ObjectBrain*) override { return true; }
  async::Task<bool> TreatCustomer(world::ObjectBrain*, CancellationToken token) override {
    ++treats;
    auto* source = answers.emplace_back(std::make_unique<async::CompletionSource<bool>>()).get();
    Subscription onCancel = token.OnCancelled([this, source] {
      if (cancelled != nullptr)
        *cancelled = true;
      source->TrySetResult(false);
    });
    co_return co_await *source;
  }
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<stations::IBusinessProcessor>(out);
  }
};

// ---- the serve loop ----

class ServeLoopTest : public BusinessStationTest {
 protected:
  void Build() {
    Station([this](engine::GameObject& object) {
      input = &object.AddComponent<FakeInput>();
      queue = &object.AddComponent<stations::BusinessCustomerQueue>();
      processor = &object.AddComponent<FakeProcessor>();
      processor->cancelled = &cancelled;
    });
    head = &Shopper(queue->GetQueuePosition(0));
    Want(*head, {{"Carrot", 1}});
  }
  FakeInput* input = nullptr;
  bool cancelled = false;
  FakeProcessor* processor = nullptr;
  world::HumanObjectBrain* head = nullptr;
};

TEST_F(ServeLoopTest, AServeStartsOnlyWhenBothFlagsHold) {
  struct Case {
    bool input;
    bool customer;
    int treats;
  };
  for (const Case& c :
       {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.input << c.customer);
    Build();
    input->ready.SetValue(c.input);
    if (c.customer)
      queue->AddNewCustomer(*head);  // on its slot already: ready at once
    Seconds(0.2f);
    EXPECT_EQ(processor->treats, c.treats);
    engine::Object::Destroy(&station->gameObject());
    engine::Object::Destroy(&head->gameObject());
    Seconds(1.0f / 60);
  }
}

TEST_F(ServeLoopTest, AReportOrADirectServeDuringAServeIsCheckedAgainWhenItEnds) {
  Build();
  input->ready.SetValue(true);
  queue->AddNewCustomer(*head);
  ASSERT_EQ(processor->treats, 1);
  // A flag report and a direct serve while the first is awaited: neither starts a second.
  input->ready.SetValue(false);
  input->ready.SetValue(true);
  station->ServeCurrentCustomer();
  EXPECT_EQ(processor->treats, 1);
  EXPECT_TRUE(station->IsServing());
  processor->Pending().TrySetResult(false);
  EXPECT_EQ(processor->treats, 2) << "looked at once more when the serve ended";
  processor->Pending().TrySetResult(false);
  Seconds(0.5f);
  EXPECT_EQ(processor->treats, 2) << "a serve that handed nothing waits for the next report";
}

TEST_F(ServeLoopTest, DestroyingTheStationCancelsTheServeInProgress) {
  Build();
  input->ready.SetValue(true);
  queue->AddNewCustomer(*head);
  ASSERT_EQ(processor->treats, 1);
  engine::Object::Destroy(&station->gameObject());
  Seconds(1.0f / 60);
  EXPECT_TRUE(cancelled);
}

TEST_F(ServeLoopTest, AFoodTableLeavesWasteAfterEachChargeAndServesAgainOnceCleared) {
  stations::BusinessFoodTable* table = nullptr;
  stations::WasteDispenser* waste = nullptr;
  Station([&](engine::GameObject& object) {
    waste = &engine::GameObject::Create("Waste").AddComponent<stations::WasteDispenser>();
    table = &object.AddComponent<stations::BusinessFoodTable>();
    table->wasteDispenser = waste;
    stack = &engine::GameObject::Create("Stack").AddComponent<scene::MoneyStackBehaviour>();
    table->moneyStackBehaviour = stack;
    queue = &object.AddComponent<stations::BusinessCustomerQueue>();
    queue->SpaceBetweenCustomers = 2;
    processor = &object.AddComponent<FakeProcessor>();
  });
  EXPECT_TRUE(table->IsBusinessInputReady().Value()) << "a clean table";
  auto& first = Shopper(queue->GetQueuePosition(0));
  auto& second = Shopper(queue->GetQueuePosition(1));
  queue->AddNewCustomer(first);
  queue->AddNewCustomer(second);
  ASSERT_EQ(processor->treats, 1);
  first.GetComponent<world::ItemCarryController>()->AddItemStorageCase(Case("Carrot", 5));
  processor->Pending().TrySetResult(true);
  EXPECT_EQ(stack->CollectedMoney(), 5);
  EXPECT_EQ(Carried(first), 0) << "it lets go of what it ate";
  EXPECT_EQ(waste->RemainingItems.Value(), 1);
  EXPECT_FALSE(table->IsBusinessInputReady().Value());
  Seconds(2);  // the second walks up and waits at the head
  EXPECT_TRUE(queue->IsCustomerReady().Value());
  EXPECT_EQ(processor->treats, 1) << "not before the waste is cleared";
  waste->RemainingItems.SetValue(0);
  EXPECT_EQ(processor->treats, 2);
}

// ---- serving and charging ----

TEST_F(BusinessStationTest, TwoOfOneIdAreServedInTwoServesAndChargedOnce) {
  SellingStation();
  Stock(5);
  ASSERT_TRUE(storage->IsBusinessInputReady().Value());
  auto& shopper = Shopper(queue->GetQueuePosition(0));
  Want(shopper, {{"Carrot", 2}});
  queue->AddNewCustomer(shopper);
  EXPECT_EQ(Carried(shopper), 1) << "the first at once";
  Seconds(1.0f);
  EXPECT_EQ(Carried(shopper), 1) << "one per serve, the serve time after it";
  Seconds(0.1f);
  EXPECT_EQ(Carried(shopper), 2) << "served again the next frame";
  Seconds(1.0f);
  EXPECT_EQ(stack->CollectedMoney(), 8);
  EXPECT_EQ(StateOf(shopper), ObjectState::Treated);
  EXPECT_EQ(queue->GetCurrentNumberCustomer(), 0);
  EXPECT_EQ(storage->CurrentItemCount(), 3);
  EXPECT_EQ(data.StorageData.CurrentOutputItems, 3);
  // Charged again (another till): nothing more, each item is paid once.
  till->Charge(shopper);
  EXPECT_EQ(stack->CollectedMoney(), 8);
}

TEST_F(BusinessStationTest, AShopperWhoseDemandTakesNoSingleItemsIsNotServedEveryFrame) {
  SellingStation();
  Stock(2);
  // A demand towards carriers only: the item handed goes back to the stock.
  auto& stuck = Standing(
      "Stuck", queue->GetQueuePosition(0), ObjectState::Waiting, [](engine::GameObject& object) {
        object.AddComponent<stations::QueueTableController>().allowedItem = "Carrot";
      });
  engine::LogCapture log;
  queue->AddNewCustomer(stuck);
  Seconds(3);
  EXPECT_EQ(Logged(log, "does not take single items"), 1) << "one serve, then it waits";
  EXPECT_EQ(queue->GetCurrentNumberCustomer(), 1);
}

TEST_F(BusinessStationTest, TheTillRefusesNegativeMoney) {
  SellingStation();
  engine::LogCapture log;
  till->AddMoney(-5);
  till->AddMoney(7);
  EXPECT_EQ(stack->CollectedMoney(), 7);
  EXPECT_EQ(Logged(log, "refused -5"), 1);
}

// ---- the line ----

TEST_F(BusinessStationTest, TheLineMovesUpAndLetsGoOfTheCustomerGivenOrRecycled) {
  SellingStation();
  std::vector<world::HumanObjectBrain*> shoppers;
  for (int i = 0; i < 3; ++i) {
    shoppers.push_back(&Shopper({10, 0, 10.0f + i}));
    queue->AddNewCustomer(*shoppers.back());
  }
  EXPECT_FALSE(queue->IsCustomerReady().Value()) << "the head is still walking";
  Seconds(6);
  EXPECT_TRUE(queue->IsCustomerReady().Value());
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(glm::length(shoppers[i]->transform().position() - queue->GetQueuePosition(i)), 0.05f);
  EXPECT_EQ(StateOf(*shoppers[0]), ObjectState::WaitingForTreatment);
  EXPECT_EQ(StateOf(*shoppers[1]), ObjectState::Waiting);

  // The second, not the head, is let go: the head stays, the third moves up.
  queue->RemoveCustomer(*shoppers[1]);
  EXPECT_EQ(queue->CustomerAt(0), shoppers[0]);
  EXPECT_EQ(queue->CustomerAt(1), shoppers[2]);
  EXPECT_TRUE(queue->IsCustomerReady().Value());
  // The head recycled: it leaves the line, and the next one walks up before it is ready.
  shoppers[0]->Destroy();
  EXPECT_EQ(queue->CustomerAt(0), shoppers[2]);
  EXPECT_FALSE(queue->IsCustomerReady().Value());
  Seconds(3);
  EXPECT_TRUE(queue->IsCustomerReady().Value());
  EXPECT_EQ(StateOf(*shoppers[2]), ObjectState::WaitingForTreatment);
}

// ---- the storage ----

TEST_F(BusinessStationTest, AHandOverTakesItemsEverFasterAndIsReadyItsWaitAfter) {
  SellingStation();
  for (int i = 0; i < 4; ++i)
    player->items.push_back(Case("Carrot", 4));
  std::vector<float> taken;
  const float start = engine::Time::time();
  storage->TreatRequirement(*player);
  // The first at once.
  std::size_t held = player->items.size();
  ASSERT_EQ(held, 3u);
  taken.push_back(0);
  float readyAt = -1;
  for (int frame = 0; frame < 180; ++frame) {
    Seconds(1.0f / 60);
    if (player->items.size() < held) {
      held = player->items.size();
      taken.push_back(engine::Time::time() - start);
    }
    if (readyAt < 0 && storage->IsBusinessInputReady().Value())
      readyAt = engine::Time::time() - start;
  }
  ASSERT_EQ(taken.size(), 4u);
  const float expected[] = {0, 0.5f, 0.875f, 1.15625f};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(taken[i], expected[i], 1.5f / 60) << "item " << i;
  // The step after the last item finds none: 0.7 s after it the storage is ready.
  // A delayed call started from another's completion counts the frame it was started in, so the
  // chain's last two waits each end up to a frame early.
  EXPECT_NEAR(readyAt, 1.15625f + 0.2109375f + 0.7f, 3.5f / 60);
  EXPECT_EQ(storage->CurrentItemCount(), 4);
}

TEST_F(BusinessStationTest, FlyingItemsCountTowardsTheCapacityAndAFullStorageTakesNothing) {
  SellingStation();
  for (int i = 0; i < 9; ++i)
    player->items.push_back(Case("Carrot", 4));
  storage->TreatAllRequirements(*player);
  EXPECT_EQ(storage->ItemsInFlight(), 6) << "the capacity, all in the air";
  EXPECT_EQ(player->items.size(), 3u);
  EXPECT_EQ(data.StorageData.CurrentOutputItems, 6) << "saved while still flying";
  Seconds(1);
  EXPECT_EQ(storage->CurrentItemCount(), 6);
  EXPECT_TRUE(storage->IsTreated());
  EXPECT_FALSE(storage->IsMeetRequire(*player));
  storage->TreatRequirement(*player);
  EXPECT_EQ(player->items.size(), 3u) << "the carrier keeps its items";
}

// ---- the standing area ----

TEST_F(BusinessStationTest, TheAreaCountsHumansNotCollidersAndStaysReadyOnceHired) {
  stations::BusinessStandingInArea* area = nullptr;
  Station([&](engine::GameObject& object) {
    object.AddComponent<physics::BoxCollider>().SetTrigger(true);
    area = &object.AddComponent<stations::BusinessStandingInArea>();
    object.AddComponent<stations::BusinessCustomerQueue>();
  });
  engine::GameObject& human = engine::GameObject::Create("Cashier");
  human.AddComponent<world::HumanObjectBrain>();
  auto& body = human.AddComponent<physics::SphereCollider>();
  auto& hands = human.AddComponent<physics::CapsuleCollider>();
  area->OnTriggerEnter(body);
  area->OnTriggerEnter(hands);
  EXPECT_EQ(area->humanInAreaCount(), 1);
  area->OnTriggerExit(hands);
  EXPECT_TRUE(area->IsBusinessInputReady().Value()) << "one collider of it is still inside";
  area->OnTriggerExit(body);
  EXPECT_FALSE(area->IsBusinessInputReady().Value());

  // Hired while a human stands there: when it leaves, the counter stays ready.
  area->OnTriggerEnter(body);
  data.HireData.State.SetValue(scene::PoiState::Opened);
  area->OnTriggerExit(body);
  EXPECT_EQ(area->humanInAreaCount(), 1);
  EXPECT_TRUE(area->IsBusinessInputReady().Value()) << "ready for good once hired";
}

TEST_F(BusinessStationTest, ThePlayersExitEndsTheCheckoutPoseAlsoWhenHiredWhileInside) {
  stations::BusinessStandingInArea* area = nullptr;
  Station([&](engine::GameObject& object) {
    object.AddComponent<physics::BoxCollider>().SetTrigger(true);
    area = &object.AddComponent<stations::BusinessStandingInArea>();
    object.AddComponent<stations::BusinessCustomerQueue>();
  });
  engine::GameObject& model = engine::GameObject::Create("Skin");
  model.SetActive(false);
  model.AddComponent<animation::Animator>().controller = HandsController();
  model.AddComponent<world::PlayerGraphics>().storageTransform = &model.transform();
  model.AddComponent<world::PlayerAnimationHandler>();
  FakeSkinManager skins;
  skins.selected = &model;
  // Away from the counter: only the trigger calls the test makes reach the area.
  engine::GameObject& cashier = engine::GameObject::Create("Cashier");
  cashier.SetActive(false);
  cashier.transform().SetPosition({30, 0, 30});
  auto& human = cashier.AddComponent<world::HumanObjectBrain>();
  cashier.AddComponent<world::PlayerController>().skinManager = &skins;
  cashier.AddComponent<world::ItemCarryController>();
  auto& body = cashier.AddComponent<physics::CapsuleCollider>();
  cashier.SetActive(true);
  human.Initialise();
  world::PlayerGraphics* graphics = cashier.GetComponent<world::PlayerController>()->Graphics();
  ASSERT_NE(graphics, nullptr);

  area->OnTriggerEnter(body);
  Seconds(0.5f);
  EXPECT_EQ(graphics->CurrentState(), world::AnimationState::Checkout);
  EXPECT_TRUE(human.IsEnableHands());
  // A cashier is hired while the player stands at the counter, then the player walks off.
  data.HireData.State.SetValue(scene::PoiState::Opened);
  area->OnTriggerExit(body);
  Seconds(0.5f);
  EXPECT_FALSE(human.IsEnableHands()) << "the checkout pose ends with the exit";
  EXPECT_TRUE(area->IsBusinessInputReady().Value()) << "the hired cashier serves on";
}

// ---- the points ----

TEST_F(BusinessStationTest, TheUpgradeAppliesAtLoadAndAtPurchaseOnce) {
  engine::GameObject* hireObject = nullptr;
  stations::BusinessUpgradeObject* upgrade = nullptr;
  auto build = [&](engine::GameObject& object) {
    engine::GameObject& hireChild = engine::GameObject::Create("Hire");
    hireChild.transform().SetParent(&object.transform(), false);
    engine::GameObject& upgradeChild = engine::GameObject::Create("Upgrade");
    upgradeChild.transform().SetParent(&object.transform(), false);
    upgrade = &upgradeChild.AddComponent<stations::BusinessUpgradeObject>();
    hireChild.AddComponent<stations::BusinessHireObject>().businessUpgradeObject = upgrade;
    hireObject = &hireChild;
    storage = &object.AddComponent<stations::BusinessItemStorage>();
    storage->allowedItem = "Carrot";
  };
  // Offered already: the hub and the hire point both initialise the upgrade point, which
  // makes its pad once (none can be made here, which the log tells each time it is tried).
  data.UpgradeData.State.SetValue(scene::PoiState::Unlocked);
  engine::LogCapture log;
  Station(build);
  EXPECT_EQ(Logged(log, "Upgrade got no purchase pad"), 1);
  EXPECT_EQ(storage->MaxCapacity(), 6);
  // Bought: the row's values replace the base stats.
  data.UpgradeData.PlacedCurrencyAmount = 50;
  upgrade->OnPurchaseCompleted();
  EXPECT_EQ(storage->MaxCapacity(), 12);
  EXPECT_FLOAT_EQ(station->GetStatContainer().GetStatValue(StatType::ServeSpeed), 0.5f);
  // Loaded again as bought: applied again, from the template values.
  engine::Object::Destroy(&station->gameObject());
  Seconds(1.0f / 60);
  Station(build);
  EXPECT_EQ(storage->MaxCapacity(), 12);
  (void)hireObject;
}

TEST_F(BusinessStationTest, AMissingStatIsSkippedAndAStationWithoutUpgradeRowStaysClosed) {
  row.UpgradeRecords[0].StatTypeToValue.try_emplace(StatType::Health, 5.0f);
  data.UpgradeData.State.SetValue(scene::PoiState::Opened);
  stations::BusinessUpgradeObject* upgrade = nullptr;
  engine::LogCapture log;
  Station([&](engine::GameObject& object) {
    upgrade = &object.AddComponent<stations::BusinessUpgradeObject>();
  });
  EXPECT_FLOAT_EQ(station->GetStatContainer().GetStatValue(StatType::Capacity), 12);
  EXPECT_FLOAT_EQ(station->GetStatContainer().GetStatValue(StatType::ServeSpeed), 0.5f);
  EXPECT_GE(Logged(log, "Health"), 1);

  scene::BusinessModelRecord bare;
  scene::BusinessModelData other;
  other.SetBusinessModelRecord(&bare);
  upgrade->BindData(other.UpgradeData);
  upgrade->InitialisePoiState();
  upgrade->SetUnlockState(true);
  upgrade->UpgradeStat();
  EXPECT_EQ(other.UpgradeData.State.Value(), scene::PoiState::Disabled);
  EXPECT_EQ(Logged(log, "has no upgrade row"), 1);
}

}  // namespace
}  // namespace zorrel::testing
