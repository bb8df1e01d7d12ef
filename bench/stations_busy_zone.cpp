// Cost of a busy zone's stations per frame: 10 queue tables, each with 3 shoppers in its line
// and its spawner looping (full, so it only waits and checks), the heads served one carrot per
// half second; 10 selling stations, each with 2 shoppers in its line, served from their stock a
// carrot per serve time and charged onto their stacks; 10 dispensers with the player in their
// zones, their pick-up loops running. Served shoppers go back to the end of their line with a new
// list, and tables and stocks are topped up as they run low. The floor is the same objects with
// the tables, stations, spawners and dispensers switched off. Reports the extra cost per frame,
// per actor, per queued shopper and per table, the heap allocations of frames in which nothing
// is handed over, served or laid down, and the allocations per served shopper over 10,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/engine_allocations.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/navigation/Navigation.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/business/BusinessChargeItem.h"
#include "stations/business/BusinessCustomerQueue.h"
#include "stations/business/BusinessDeliveryItem.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/dispensers/WasteDispenser.h"
#include "stations/flow/ItemStorageTank.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/ItemCarryController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"
#include "world/player/PlayerController.h"

namespace {

using namespace zorrel;
using world::ObjectState;

constexpr int kTables = 10;
constexpr int kPerLine = 3;
constexpr int kStations = 10;
constexpr int kPerStation = 2;
constexpr int kDispensers = 10;
constexpr int kShoppers = kTables * kPerLine + kStations * kPerStation;
constexpr int kActors = kShoppers + kTables + kStations + kDispensers;
constexpr float kFrame = 1.0f / 60.0f;

// The player's stack as far as a table sees it: cases handed over top first.
class Hands final : public engine::Component, public world::IItemCarrying {
 public:
  std::vector<std::unique_ptr<world::ItemStorageCase>> items;
  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return items;
  }
  bool HasItem(const std::string&) const override { return !items.empty(); }
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> item) override {
    items.push_back(std::move(item));
  }
  bool RemoveItem(const std::string& type) override {
    std::unique_ptr<world::ItemStorageCase> out;
    return RemoveItem(type, out);
  }
  bool RemoveItem(const std::string&, std::unique_ptr<world::ItemStorageCase>& out) override {
    if (items.empty())
      return false;
    out = std::move(items.back());
    items.pop_back();
    return true;
  }
  bool HasFreeSpace() const override { return true; }
  int GetRemainingCapacity() const override { return 99; }
  float GetPickupDuration() const override { return 0; }
};

struct Line {
  stations::QueueTableController* table = nullptr;
  scene::HumanCustomerSpawner* spawner = nullptr;
  std::vector<world::HumanObjectBrain*> shoppers;
  std::unique_ptr<scene::QueueTableData> data;
};

struct Stall {
  stations::BusinessModelBrain* brain = nullptr;
  stations::BusinessItemStorage* storage = nullptr;
  stations::BusinessCustomerQueue* queue = nullptr;
  scene::MoneyStackBehaviour* stack = nullptr;
  std::vector<world::HumanObjectBrain*> shoppers;
  std::unique_ptr<scene::BusinessModelData> data;
};

struct World {
  engine::FakeClock clock;
  engine::Host host{{.seed = 7, .clock = &clock}};
  scene::Zone* zone = nullptr;
  scene::QueueTableRecord row;
  scene::ItemRecord carrot;
  scene::ItemReplacementRecord look;
  scene::BusinessModelRecord stallRow;
  std::vector<Line> lines;
  std::vector<Stall> stalls;
  std::vector<stations::WasteDispenser*> piles;
  Hands* player = nullptr;
  world::PlayerController* playerController = nullptr;
  // Frames in which something was handed over, served or laid on a table.
  bool eventful = false;
  // The player tops the tables and stocks up; without, the lines wait at empty ones.
  bool refill = true;
  // Shoppers served to the end and sent back to their line.
  long served = 0;

  World() {
    // An empty scene container: the money stacks ask it for their services and find none.
    engine::GameObject::Create("Context").AddComponent<di::SceneContext>();
    auto& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {120, 120};
    floor.AddComponent<navigation::NavMeshSurface>().BuildNavMesh();
    zone = &engine::GameObject::Create("Zone").AddComponent<scene::Zone>();
    carrot.ItemType = "Carrot";
    look.ModelHeight = 0.4f;
    look.Cost.Amount = 4;
    auto& playerObject = engine::GameObject::Create("Player");
    player = &playerObject.AddComponent<Hands>();
    playerController = &playerObject.AddComponent<world::PlayerController>();
    stallRow.BusinessIsPermanentOpened = true;
    stallRow.MaxQueuingCustomers = kPerStation;
    for (int i = 0; i < kTables; ++i)
      lines.push_back(MakeLine(glm::vec3(-45.0f + 10.0f * static_cast<float>(i), 0, -20)));
    for (int i = 0; i < kStations; ++i)
      stalls.push_back(MakeStall(glm::vec3(-45.0f + 10.0f * static_cast<float>(i), 0, 20)));
    for (int i = 0; i < kDispensers; ++i) {
      auto& pile = engine::GameObject::Create("Pile").AddComponent<stations::WasteDispenser>();
      pile.transform().SetPosition(glm::vec3(-45.0f + 10.0f * static_cast<float>(i), 0, 0));
      pile.Initialise();
      piles.push_back(&pile);
    }
    for (Line& line : lines) {
      for (int slot = 0; slot < kPerLine; ++slot) {
        auto& shopper = Shopper(line.table->GetQueuePosition(slot));
        line.shoppers.push_back(&shopper);
        Want(shopper);
        line.table->EnqueueCustomer(shopper);
      }
    }
    for (Stall& stall : stalls) {
      for (int slot = 0; slot < kPerStation; ++slot) {
        auto& shopper = Shopper(stall.queue->GetQueuePosition(slot));
        stall.shoppers.push_back(&shopper);
        Want(shopper);
        stall.queue->AddNewCustomer(shopper);
      }
    }
  }

  Stall MakeStall(glm::vec3 at) {
    Stall stall;
    auto& object = engine::GameObject::Create("Stall");
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<stations::BusinessModelBrain>();
    brain.statContainer.stats = {{world::StatType::Capacity, 6, 0},
                                 {world::StatType::ServeSpeed, 1, 0}};
    brain.mainProcessStates.push_back(
        {ObjectState::WaitingForTreatment, std::make_unique<world::DoNothingStateBehaviour>()});
    brain.defaultState = ObjectState::WaitingForTreatment;
    auto& tankObject = engine::GameObject::Create("Tank");
    tankObject.transform().SetParent(&object.transform(), false);
    auto& tank = tankObject.AddComponent<stations::ItemStorageTank>();
    tank.fixedRows = 2;
    tank.fixedColumns = 3;
    auto& storage = object.AddComponent<stations::BusinessItemStorage>();
    storage.allowedItem = "Carrot";
    storage.itemStorageTank = &tank;
    auto& queue = object.AddComponent<stations::BusinessCustomerQueue>();
    queue.SpaceBetweenCustomers = 2;
    object.AddComponent<stations::BusinessDeliveryItem>();
    auto& till = object.AddComponent<stations::BusinessChargeItem>();
    stall.stack = &engine::GameObject::Create("Stack").AddComponent<scene::MoneyStackBehaviour>();
    till.moneyStackBehaviour = stall.stack;
    object.AddComponent<stations::BusinessPurchaseObject>();
    stall.data = std::make_unique<scene::BusinessModelData>();
    stall.data->SetBusinessModelRecord(&stallRow);
    object.SetActive(true);
    brain.BindData(*stall.data);
    brain.Initialise(zone);
    stall.brain = &brain;
    stall.storage = &storage;
    stall.queue = &queue;
    return stall;
  }

  Line MakeLine(glm::vec3 at) {
    Line line;
    auto& object = engine::GameObject::Create("Queue Table");
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<world::ObjectBrain>();
    auto& table = object.AddComponent<stations::QueueTableController>();
    auto& tankObject = engine::GameObject::Create("Tank");
    tankObject.transform().SetParent(&object.transform(), false);
    auto& tank = tankObject.AddComponent<stations::ItemStorageTank>();
    tank.fixedRows = 2;
    tank.fixedColumns = 2;
    auto& point = engine::GameObject::Create("Queue Point");
    point.transform().SetPosition(at + glm::vec3(0, 0, 3));
    auto& spawner =
        engine::GameObject::Create("Spawner").AddComponent<scene::HumanCustomerSpawner>();
    // Full: the loop waits and checks, and never spawns.
    spawner.currentWaitingCustomer = kPerLine;
    auto& purchase =
        engine::GameObject::Create("Point").AddComponent<stations::QueueTablePurchaseObject>();
    table.allowedItem = "Carrot";
    table.itemStorageTank = &tank;
    table.QueuePoint = &point.transform();
    table.QueueAxis = {0, 0, 1};
    table.SpaceBetweenCustomers = 2;
    table.humanCustomerSpawner = &spawner;
    table.queueTablePurchaseObject = &purchase;
    table.moneyStackBehaviour =
        &engine::GameObject::Create("Stack").AddComponent<scene::MoneyStackBehaviour>();
    row.MaxQueuingCustomers = kPerLine;
    line.data = std::make_unique<scene::QueueTableData>();
    line.data->QueueTableRecord = &row;
    line.data->State.SetValue(scene::PoiState::Opened);
    table.BindData(*zone, *line.data);
    spawner.maxWaitingCustomer = kPerLine;
    object.SetActive(true);
    brain.Initialise(zone);
    line.table = &table;
    line.spawner = &spawner;
    return line;
  }

  world::HumanObjectBrain& Shopper(glm::vec3 at) {
    auto& object = engine::GameObject::Create("Shopper");
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<world::HumanObjectBrain>();
    brain.statContainer.stats = {{world::StatType::MovementSpeed, 5, 0},
                                 {world::StatType::ItemCarryCapacity, 3, 0}};
    for (ObjectState state : {ObjectState::GoToStore, ObjectState::Waiting,
                              ObjectState::WaitingForTreatment, ObjectState::Treated})
      brain.mainProcessStates.push_back(
          {state, std::make_unique<world::DoNothingStateBehaviour>()});
    brain.defaultState = ObjectState::GoToStore;
    auto& agent = object.AddComponent<navigation::NavMeshAgent>();
    agent.stoppingDistance = 0.1f;
    agent.acceleration = 50;
    object.AddComponent<world::MovementController>();
    object.AddComponent<world::ItemCarryController>();
    object.AddComponent<stations::MultipleItemsDemandController>();
    object.SetActive(true);
    brain.Initialise(zone);
    return brain;
  }

  static void Want(world::ObjectBrain& shopper) {
    shopper.GetComponent<stations::MultipleItemsDemandController>()->SetInputRequirements(
        std::make_shared<world::RequirementMap>(world::RequirementMap{{"Carrot", 2}}));
  }

  // A case over a used-up view and holder when there is one, as the item pools would give.
  std::unique_ptr<world::ItemStorageCase> Carrot() {
    engine::GameObject* view = nullptr;
    engine::GameObject* holder = nullptr;
    if (!usedUp.empty()) {
      std::tie(view, holder) = usedUp.back();
      usedUp.pop_back();
      view->SetActive(true);
      holder->SetActive(true);
    } else {
      view = &engine::GameObject::Create("Carrot");
      holder = &engine::GameObject::Create("Holder");
    }
    return std::make_unique<world::ItemStorageCase>(view, "Carrot", &carrot, &look, holder);
  }
  std::vector<std::pair<engine::GameObject*, engine::GameObject*>> usedUp;

  // Empties a served shopper's hands into the used-up views and holders and sends it back to
  // `at` with a new list; answers whether it was served.
  bool Recycle(world::HumanObjectBrain& shopper, glm::vec3 at) {
    if (shopper.GetObjectStateMachineController().CurrentState() != ObjectState::Treated)
      return false;
    eventful = true;
    ++served;
    auto* hands = shopper.GetComponent<world::ItemCarryController>();
    while (!hands->CarryingItemsList().empty()) {
      std::unique_ptr<world::ItemStorageCase> item;
      hands->RemoveItem("Carrot", item);
      item->Reset();
      usedUp.emplace_back(item->ItemObject(), item->StorageObject());
    }
    shopper.UnInitialise();
    shopper.GetComponent<navigation::NavMeshAgent>()->Warp(at);
    shopper.Initialise(zone);
    Want(shopper);
    return true;
  }

  // What a pool and the player would do: served shoppers come back at the end of the line with
  // a new list and empty hands, and tables and stocks running low get four more carrots.
  void Tend() {
    for (Line& line : lines) {
      for (world::HumanObjectBrain* shopper : line.shoppers) {
        if (Recycle(*shopper, line.table->GetQueuePosition(line.table->QueueLength())))
          line.table->EnqueueCustomer(*shopper);
      }
      if (refill && line.table->isActiveAndEnabled() &&
          line.table->CarryingItemsList().size() + line.table->CasesInFlight() < 2) {
        eventful = true;
        for (int i = 0; i < 4; ++i)
          player->items.push_back(Carrot());
        line.table->TreatRequirement(*player);
      }
    }
    for (Stall& stall : stalls) {
      for (world::HumanObjectBrain* shopper : stall.shoppers) {
        if (Recycle(*shopper,
                    stall.queue->GetQueuePosition(stall.queue->GetCurrentNumberCustomer())))
          stall.queue->AddNewCustomer(*shopper);
      }
      if (refill && stall.brain->isActiveAndEnabled() &&
          stall.storage->CurrentItemCount() + stall.storage->ItemsInFlight() < 2) {
        eventful = true;
        for (int i = 0; i < 4; ++i)
          player->items.push_back(Carrot());
        stall.storage->TreatAllRequirements(*player);
      }
    }
  }

  // What changes when a stall hands over, serves, charges, takes stock or turns ready.
  std::uint64_t StallMarks() const {
    // Wraps on purpose: only a change matters.
    std::uint64_t marks = 0;
    auto mark = [&marks](long value) { marks = marks * 31 + static_cast<std::uint64_t>(value); };
    for (const Stall& stall : stalls) {
      mark(stall.storage->CurrentItemCount());
      mark(stall.storage->ItemsInFlight());
      mark(stall.queue->GetCurrentNumberCustomer());
      mark(stall.stack->CollectedMoney());
      mark((stall.brain->IsServing() ? 1 : 0) +
           (stall.storage->IsBusinessInputReady().Value() ? 2 : 0) +
           (stall.queue->IsCustomerReady().Value() ? 4 : 0));
    }
    return marks;
  }

  float DeliveryTimes() const {
    float sum = 0;
    for (const Line& line : lines)
      sum += line.table->NextDeliveryTime();
    return sum;
  }

  void Frame() {
    eventful = false;
    const float before = DeliveryTimes();
    const std::uint64_t marks = StallMarks();
    clock.Advance(kFrame);
    host.Step(kFrame);
    eventful = eventful || DeliveryTimes() != before || StallMarks() != marks;
    Tend();
  }

  void SetStations(bool enabled) {
    for (Line& line : lines) {
      line.table->SetEnabled(enabled);
      line.spawner->SetEnabled(enabled);
      if (!enabled)
        line.spawner->DisableAutoSpawn();
    }
    for (Stall& stall : stalls) {
      for (engine::Component* part : std::initializer_list<engine::Component*>{
               stall.brain, stall.storage, stall.queue,
               stall.brain->GetComponent<stations::BusinessDeliveryItem>(),
               stall.brain->GetComponent<stations::BusinessChargeItem>()})
        part->SetEnabled(enabled);
    }
    // Switched off, the dispensers never see the player come in.
    for (stations::WasteDispenser* pile : piles) {
      pile->SetEnabled(enabled);
      if (enabled)
        pile->OnZoneEnter(*playerController);  // an empty pile: its loop looks for an item
    }
  }
};

double g_stationsFrameUs = 0;
double g_idleFrameUs = 0;

enum class Mode { Serving, Idle, Off };

void Run(benchmark::State& state, Mode mode) {
  World world;
  const bool stations = mode != Mode::Off;
  world.SetStations(stations);
  world.refill = mode == Mode::Serving;
  for (int i = 0; i < 600; ++i)  // ten seconds to settle into serving
    world.Frame();
  long quietAllocations = 0;
  long quietFrames = 0;
  long frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const long before = bench::Allocations();
    world.Frame();
    if (!world.eventful) {
      quietAllocations += bench::Allocations() - before;
      ++quietFrames;
    }
    ++frames;
  }
  const double frameUs =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(frames);
  state.counters["quiet allocs/frame"] = benchmark::Counter(
      quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                      : 0.0);
  state.counters["quiet frames %"] =
      benchmark::Counter(100.0 * static_cast<double>(quietFrames) / static_cast<double>(frames));
  if (mode == Mode::Serving) {
    g_stationsFrameUs = frameUs;
    return;
  }
  if (mode == Mode::Idle) {
    g_idleFrameUs = frameUs;
    return;
  }
  // Run after the stations' benchmarks: their extra cost over this floor. Serving includes
  // what the hand-overs set going (flights, shoppers moving up one slot and their walks).
  const double extra = g_stationsFrameUs - frameUs;
  state.counters["stations us/frame"] = benchmark::Counter(g_stationsFrameUs);
  state.counters["extra us/frame"] = benchmark::Counter(extra);
  state.counters["us/actor"] = benchmark::Counter(extra / kActors);
  state.counters["us/queued shopper"] = benchmark::Counter(extra / kShoppers);
  state.counters["us/table"] = benchmark::Counter(extra / (kTables + kStations));
  state.counters["idle us/table"] =
      benchmark::Counter((g_idleFrameUs - frameUs) / (kTables + kStations));
}

// Serves 10,000 shoppers and compares the heap allocations per served shopper of the first and
// the last thousand: a cost that grows with the shoppers served shows as a rising figure.
void BM_BusyZoneAllocationsPerServed(benchmark::State& state) {
  constexpr long kServed = 10000;
  constexpr long kBlock = 1000;
  for (auto _ : state) {
    World world;
    world.SetStations(true);
    long blockStart = bench::Allocations();
    long nextBlock = kBlock;
    double first = 0;
    double last = 0;
    while (world.served < kServed) {
      world.Frame();
      if (world.served >= nextBlock) {
        const double perServed =
            static_cast<double>(bench::Allocations() - blockStart) / static_cast<double>(kBlock);
        if (nextBlock == kBlock)
          first = perServed;
        last = perServed;
        blockStart = bench::Allocations();
        nextBlock += kBlock;
      }
    }
    state.counters["allocs/served first 1k"] = benchmark::Counter(first);
    state.counters["allocs/served last 1k"] = benchmark::Counter(last);
    state.counters["game s for 10k"] =
        benchmark::Counter(static_cast<double>(engine::Time::time()));
  }
}

void BM_BusyZoneStations(benchmark::State& state) {
  Run(state, Mode::Serving);
}
// The lines wait at empty tables: what the tables and spawners cost by themselves.
void BM_BusyZoneStationsIdle(benchmark::State& state) {
  Run(state, Mode::Idle);
}
void BM_BusyZoneStationsOffFloor(benchmark::State& state) {
  Run(state, Mode::Off);
}
BENCHMARK(BM_BusyZoneStations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyZoneStationsIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyZoneStationsOffFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyZoneAllocationsPerServed)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
