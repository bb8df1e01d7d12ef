// Cost of a busy zone's stations per frame: 10 queue tables, each with 5 shoppers in its line
// and its spawner looping (full, so it only waits and checks), the heads served one carrot per
// half second, served shoppers going back to the end of the line with a new list and the tables
// topped up as they run low; and, as the floor, the same objects with the tables and spawners
// switched off. Reports the extra cost per queued shopper and per table, and the heap
// allocations of frames in which nothing is handed over, served or laid on a table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/engine_allocations.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/navigation/Navigation.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/flow/ItemStorageTank.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/ItemCarryController.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"

namespace {

using namespace zorrel;
using world::ObjectState;

constexpr int kTables = 10;
constexpr int kPerLine = 5;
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

struct World {
  engine::FakeClock clock;
  engine::Host host{{.seed = 7, .clock = &clock}};
  scene::Zone* zone = nullptr;
  scene::QueueTableRecord row;
  scene::ItemRecord carrot;
  scene::ItemReplacementRecord look;
  std::vector<Line> lines;
  Hands* player = nullptr;
  // Frames in which something was handed over, served or laid on a table.
  bool eventful = false;
  // The player tops the tables up; without, the lines wait at empty tables.
  bool refill = true;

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
    player = &engine::GameObject::Create("Player").AddComponent<Hands>();
    for (int i = 0; i < kTables; ++i)
      lines.push_back(MakeLine(glm::vec3(-45.0f + 10.0f * static_cast<float>(i), 0, -20)));
    for (Line& line : lines) {
      for (int slot = 0; slot < kPerLine; ++slot) {
        auto& shopper = Shopper(line.table->GetQueuePosition(slot));
        line.shoppers.push_back(&shopper);
        Want(shopper);
        line.table->EnqueueCustomer(shopper);
      }
    }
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

  // What a pool and the player would do: served shoppers come back at the end of the line with
  // a new list and empty hands, and tables running low get four more carrots.
  void Tend() {
    for (Line& line : lines) {
      for (world::HumanObjectBrain* shopper : line.shoppers) {
        if (shopper->GetObjectStateMachineController().CurrentState() != ObjectState::Treated)
          continue;
        eventful = true;
        auto* hands = shopper->GetComponent<world::ItemCarryController>();
        while (!hands->CarryingItemsList().empty()) {
          std::unique_ptr<world::ItemStorageCase> item;
          hands->RemoveItem("Carrot", item);
          item->Reset();
          usedUp.emplace_back(item->ItemObject(), item->StorageObject());
        }
        shopper->UnInitialise();
        shopper->GetComponent<navigation::NavMeshAgent>()->Warp(
            line.table->GetQueuePosition(line.table->QueueLength()));
        shopper->Initialise(zone);
        Want(*shopper);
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
    clock.Advance(kFrame);
    host.Step(kFrame);
    eventful = eventful || DeliveryTimes() != before;
    Tend();
  }

  void SetStations(bool enabled) {
    for (Line& line : lines) {
      line.table->SetEnabled(enabled);
      line.spawner->SetEnabled(enabled);
      if (!enabled)
        line.spawner->DisableAutoSpawn();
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
  state.counters["us/queued shopper"] = benchmark::Counter(extra / (kTables * kPerLine));
  state.counters["us/table"] = benchmark::Counter(extra / kTables);
  state.counters["idle us/table"] = benchmark::Counter((g_idleFrameUs - frameUs) / kTables);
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

}  // namespace
