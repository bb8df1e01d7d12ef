/*
 * Checks the life of a brain: the order in which it starts and stops its parts, how controllers
 * are looked up, how copies go through the pool, and how stats are stored and announced. Probe
 * controllers, states and attachables write lines into a shared journal, and the tests compare
 * that journal with the expected order. An actor is configured while inactive, then activated,
 * then initialised; UnInitialise ends the life and Destroy gives the object back. The later tests
 * use StatContainer on its own, without a brain.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/reflect/Reflect.h"
#include "scene/views/EmojiController.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::world {
namespace {

// Points at the journal of the running ObjectBrainTest and is null otherwise. Note drops its line
// when it is null, so an object that reports outside a test does no harm.
std::vector<std::string>* g_journal = nullptr;
void Note(std::string line) {
  if (g_journal != nullptr)
    g_journal->push_back(std::move(line));
}

// Two empty interfaces that serve purely as keys for looking up controllers.
class IFirst : public IObjectController {};
class ISecond : public IObjectController {};

// A controller that writes what the brain does to it.
class Probe : public BaseInitObjectController<ObjectBrain>, public IComponentListener {
 public:
  std::string label = "probe";
  Subscription heard;
  void RegisterEvent(IObjectObserver& observer) override {
    Note(label + ".register");
    // The subscription is stored in a member, so the probe holds on to it for as long as it is
    // subscribed. The handler takes no argument because the signal carries nothing the probe
    // needs.
    heard = observer.Subscribe<StopMovementSignal>(
        std::function<void()>([this] { Note(label + ".heard"); }));
  }
  void OnInitialized() override { Note(label + ".initialized"); }
  void Uninitialize() override { Note(label + ".uninitialize"); }

 protected:
  void Initialize() override {
    // Writes "with brain" when both the machine and the brain are set, which proves that the
    // machine is built before controllers are initialised.
    Note(label + ".initialize " +
         (StateMachineController() != nullptr && ObjectBrain() != nullptr ? "with brain" : "-"));
  }
};

// One controller offered under two interfaces, so a lookup by either must lead to the same object.
class TwoFaces : public BaseInitObjectController<ObjectBrain>, public IFirst, public ISecond {
 public:
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    AddControllerInterfaces<IFirst, ISecond>(out);
  }
};
// Claims an interface that TwoFaces offers as well, to provoke the duplicate when both sit on one
// actor.
class AlsoFirst : public BaseInitObjectController<ObjectBrain>, public IFirst {
 public:
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    AddControllerInterfaces<IFirst>(out);
  }
};

class Attachable : public IAttachableObjectBrain {
 public:
  void OnObjectBrainInitialised(ObjectBrain&) override { Note("attachable.initialised"); }
  void OnObjectBrainUninitialised(ObjectBrain&) override { Note("attachable.uninitialised"); }
};

class WaitingBehaviour : public BaseObjectStateBehaviour {
 public:
  void OnStateActivated() override { Note("waiting.activated"); }
  void OnStateDisabled() override { Note("waiting.disabled"); }
  // Not written to the journal, as a line for each frame would blur the order of the other calls.
  void Tick() override { ++ticks; }
  int ticks = 0;
};

}  // namespace

// Counts the stat handler, so a life that piles up handlers shows. Declared outside the file's
// anonymous namespace: its declaration names it by namespace.
class CountingHumanBrain : public HumanObjectBrain {
 public:
  int handled = 0;

 protected:
  void StatContainer_OnStatChanged(StatDataElement& element) override {
    ++handled;
    // The base handler carries a worker's stat over to the resulting one, such as
    // NurseItemCarryCapacity to ItemCarryCapacity. Without this call the counter would work but
    // the results would stay at their old values.
    HumanObjectBrain::StatContainer_OnStatChanged(element);
  }
};
ZORREL_REFLECT_CLASS(CountingHumanBrain, (reflect::Base<HumanObjectBrain>))

namespace {

// Copies of a template carry the fields its types registered.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<CountingHumanBrain>(), true);

// Watches its brain's recycle from the moment its object is put away: a watch taken while the
// pool takes the copy back belongs to the life that is ending.
class LateWatcher : public engine::Component {
 public:
  int told = 0;
  Subscription watch;
  // Runs each time the object is switched off, which includes its way back to the pool. Storing
  // into the same member replaces the watch taken before.
  void OnDisable() override {
    if (auto* brain = GetComponent<ObjectBrain>())
      watch = brain->OnRecycle().Subscribe([this](ObjectBrain&) { ++told; });
  }
};

class ObjectBrainTest : public ::testing::Test {
 protected:
  // The journal is hooked up for the length of one test and unhooked at its end, so that no later
  // call writes into a destroyed vector.
  ObjectBrainTest() { g_journal = &journal; }
  ~ObjectBrainTest() override { g_journal = nullptr; }

  // An inactive object, so the brain wakes (and clones its stats) once configured.
  template <class Brain = ObjectBrain>
  Brain& MakeActor(engine::GameObject& object) {
    object.SetActive(false);
    Brain& brain = object.AddComponent<Brain>();
    brain.statContainer.stats = {{StatType::MovementSpeed, 2, 0},
                                 {StatType::NurseItemCarryCapacity, 3, 0},
                                 {StatType::ItemCarryCapacity, 3, 0}};
    return brain;
  }

  // Declared before the host, which keeps a pointer to it. Members are destroyed in reverse order,
  // so the clock outlives the host.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  std::vector<std::string> journal;
};

TEST_F(ObjectBrainTest, InitialiseSubscribesThenBuildsTheMachineThenInitialisesThenEnters) {
  engine::GameObject& actor = engine::GameObject::Create("Nurse");
  ObjectBrain& brain = MakeActor(actor);
  auto waiting = std::make_unique<WaitingBehaviour>();
  // The pointer is taken before ownership moves to the brain, as the test still needs to read the
  // tick count.
  WaitingBehaviour* behaviour = waiting.get();
  brain.mainProcessStates.push_back({ObjectState::Waiting, std::move(waiting)});
  brain.defaultState = ObjectState::Waiting;
  actor.AddComponent<Probe>();
  Attachable attachable;
  // Attached before Initialise so that it hears the start of the life as well as its end.
  AttachToObjectBrain(attachable, brain);
  actor.SetActive(true);

  brain.Initialise();
  // Controllers subscribe before any of them is initialised, and the default state is entered when
  // all that is done, so a state can rely on ready controllers. Attachables are told last.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.register", "probe.initialize with brain",
                                               "probe.initialized", "waiting.activated",
                                               "attachable.initialised"}));
  EXPECT_TRUE(brain.IsAlive());
  EXPECT_EQ(brain.GetObjectStateMachineController().CurrentState(), ObjectState::Waiting);
  host.Step(1.0f / 60);
  EXPECT_EQ(behaviour->ticks, 1);

  journal.clear();
  brain.UnInitialise();
  // The state is left first, while the controllers it may use are still working; then the
  // controllers end, and the attachables hear of it last.
  EXPECT_EQ(journal, (std::vector<std::string>{"waiting.disabled", "probe.uninitialize",
                                               "attachable.uninitialised"}));
  // A retired brain counts as busy.
  EXPECT_TRUE(brain.IsBusy());
  journal.clear();
  brain.UnInitialise();  // retiring twice is harmless
  // The probe subscribed to this signal, but its life has ended, so nothing may reach the journal.
  brain.Dispatch<StopMovementSignal>();
  EXPECT_TRUE(journal.empty());
}

// A life that ended in its default state, blocked, with a listener on its machine: the next
// life enters the default state anew, unblocked, and tells nobody of the last life.
TEST_F(ObjectBrainTest, EachLifeStartsWithAMachineAsNew) {
  engine::GameObject& actor = engine::GameObject::Create("Nurse");
  ObjectBrain& brain = MakeActor(actor);
  brain.mainProcessStates.push_back({ObjectState::Waiting, std::make_unique<WaitingBehaviour>()});
  brain.mainProcessStates.push_back(
      {ObjectState::Leaving, std::make_unique<DoNothingStateBehaviour>()});
  brain.defaultState = ObjectState::Waiting;
  actor.SetActive(true);
  brain.Initialise();
  ObjectStateMachineController& machine = brain.GetObjectStateMachineController();
  int heard = 0;
  Subscription listener = machine.OnStateChanged().Subscribe([&heard](ObjectState) { ++heard; });
  machine.SetState(ObjectState::Leaving);
  // Going back to Waiting makes the last state equal to the default one. A machine that still
  // believed it was in Waiting would have no change to make in the next life and would not
  // activate the state.
  machine.SetState(ObjectState::Waiting);
  machine.BlockStateMachine(true);
  EXPECT_EQ(heard, 2);
  brain.UnInitialise();

  journal.clear();
  brain.Initialise();
  // The state is entered again even though the machine was blocked when the last life ended.
  EXPECT_EQ(journal, (std::vector<std::string>{"waiting.activated"}));
  EXPECT_EQ(machine.CurrentState(), ObjectState::Waiting);
  EXPECT_EQ(machine.PreviousState(), ObjectState::Disabled);
  EXPECT_FALSE(machine.IsBlocked());
  // Still 2 and not 4: initialising again does not add the same states a second time.
  EXPECT_EQ(machine.StatesCount(), 2);
  machine.SetState(ObjectState::Leaving);
  EXPECT_EQ(machine.CurrentState(), ObjectState::Leaving);
  // The listener belongs to the first life. The second life enters a state and changes it once,
  // and the count stays where it was.
  EXPECT_EQ(heard, 2);
  brain.UnInitialise();
}

TEST_F(ObjectBrainTest, AnActorWithoutStatesIdlesInDisabled) {
  engine::GameObject& actor = engine::GameObject::Create("Crate");
  ObjectBrain& brain = MakeActor(actor);
  actor.SetActive(true);
  brain.Initialise();
  host.Step(1.0f / 60);
  EXPECT_EQ(brain.GetObjectStateMachineController().CurrentState(), ObjectState::Disabled);
  // The brain supplies a behaviour for Disabled by itself, so an actor with no listed states can
  // still be stepped.
  EXPECT_NE(brain.GetObjectStateMachineController().ActiveStateBehaviour(), nullptr);
  brain.UnInitialise();
}

TEST_F(ObjectBrainTest, DuplicatesAreLoggedAndTheFirstIsKept) {
  engine::GameObject& actor = engine::GameObject::Create("Nurse");
  ObjectBrain& brain = MakeActor(actor);
  // The order of adding decides which one is kept: the probe labelled one is registered and the
  // probe labelled two is the duplicate.
  actor.AddComponent<Probe>().label = "one";
  actor.AddComponent<Probe>().label = "two";
  TwoFaces& faces = actor.AddComponent<TwoFaces>();
  actor.AddComponent<AlsoFirst>();
  actor.SetActive(true);
  brain.Initialise();

  // The second probe is neither initialised nor registered, yet hears OnInitialized.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "two.initialize with brain"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "two.initialized"), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Duplicate controller type"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Duplicate controller interface"));
  // Found under its class and under both interfaces; the later IFirst did not displace it.
  IFirst* first = nullptr;
  ISecond* second = nullptr;
  TwoFaces* byClass = nullptr;
  EXPECT_TRUE(brain.TryGetController(first));
  EXPECT_TRUE(brain.TryGetController(second));
  EXPECT_TRUE(brain.TryGetController(byClass));
  // AlsoFirst was added later and offers IFirst too, so finding TwoFaces here shows that the first
  // owner keeps the interface.
  EXPECT_EQ(dynamic_cast<TwoFaces*>(first), &faces);
  EXPECT_EQ(byClass, &faces);
  AlsoFirst* later = nullptr;
  EXPECT_TRUE(brain.TryGetController(later));  // registered under its own class
  IObjectController* generic = nullptr;
  // The common base interface is not a key. No controller is registered under it, so a lookup by
  // it fails although several controllers derive from it.
  EXPECT_FALSE(brain.TryGetController(generic));
}

TEST_F(ObjectBrainTest, FiveLivesFromThePoolEachStartFreshWithOneHandlerPerChange) {
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  engine::GameObject& prefab = engine::GameObject::Create("NursePrefab");
  CountingHumanBrain& prefabBrain = MakeActor<CountingHumanBrain>(prefab);
  prefab.AddComponent<Probe>();
  (void)prefabBrain;
  core::ObjectPoolExtensions::CreatePool(&prefab);

  for (int life = 0; life < 5; ++life) {
    engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(&prefab);
    ASSERT_NE(copy, nullptr);
    auto* brain = copy->GetComponent<CountingHumanBrain>();
    // The counter is a plain field of a copy that is used again, so it is set back before each
    // life.
    brain->handled = 0;
    brain->Initialise();
    StatContainer& stats = brain->GetStatContainer();
    // The life before left this stat at 5 or more. Reading 3 shows that the template value was
    // restored.
    EXPECT_EQ(stats.GetStatValue(StatType::NurseItemCarryCapacity), 3) << life;
    EXPECT_EQ(stats.GetStatValue(StatType::ItemCarryCapacity), 3) << life;

    stats.SetBaseStatValue(StatType::NurseItemCarryCapacity, 5 + life, false);
    // Life 0 writes 5 and life 4 writes 9, each with a single call of the handler. If handlers
    // piled up, the second life would already count 2. The carry-over to ItemCarryCapacity does
    // not add a call either.
    EXPECT_EQ(brain->handled, 1) << life;
    EXPECT_EQ(stats.GetStatValue(StatType::ItemCarryCapacity), 5 + life) << life;

    journal.clear();
    brain->Dispatch<StopMovementSignal>();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.heard"})) << life;

    int recycled = 0;
    Subscription told = brain->OnRecycle().Subscribe([&](ObjectBrain&) { ++recycled; });
    brain->UnInitialise();
    brain->Destroy();
    // The second call finds the copy already given back: the watcher is still told once and the
    // pool holds one copy, not two.
    brain->Destroy();  // once per life
    EXPECT_EQ(recycled, 1);
    EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(&prefab), 1);
  }
}

TEST_F(ObjectBrainTest, DestroyTellsOnceWhileOutThenPoolsTheCopyAndForgetsEveryWatcher) {
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  engine::GameObject& prefab = engine::GameObject::Create("ShopperPrefab");
  MakeActor(prefab);
  prefab.AddComponent<LateWatcher>();
  core::ObjectPoolExtensions::CreatePool(&prefab);

  // Spawned and given up before it was ever initialised: it goes back all the same.
  engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(&prefab);
  auto* brain = copy->GetComponent<ObjectBrain>();
  auto* late = copy->GetComponent<LateWatcher>();
  int told = 0;
  int outWhenTold = 0;
  Subscription watch = brain->OnRecycle().Subscribe([&](ObjectBrain&) {
    ++told;
    // Counts the copies that are out at the moment of telling. A result of 1 means that watchers
    // are told before the pool takes the copy back, while the object can still be used.
    outWhenTold += core::ObjectPoolExtensions::CountSpawned(&prefab);
  });
  brain->Destroy();
  brain->Destroy();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(outWhenTold, 1);
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(&prefab), 1);

  // Its next life ends without a word to the watchers of the last one, the late one included.
  ASSERT_EQ(core::ObjectPoolExtensions::Spawn(&prefab), copy);
  brain->Initialise();
  brain->UnInitialise();
  brain->Destroy();
  EXPECT_EQ(told, 1);
  // LateWatcher subscribes as its object is switched off, after the recycle has been announced.
  // Its watch must be cleared with the others, or the end of the second life would be reported to
  // it.
  EXPECT_EQ(late->told, 0);
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(&prefab), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(StatContainer, WritesNotifyUnlessSilentAndAbsentStatsAreLoggedNotAdded) {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  StatContainer stats;
  stats.stats = {{StatType::MovementSpeed, 2, 0}};
  // The clone is taken before Initialise, in the order an actor goes through when it wakes and is
  // then initialised.
  stats.CloneStats();
  stats.Initialise(nullptr);
  int base = 0;
  int any = 0;
  Subscription b = stats.OnBaseStatChanged().Subscribe([&](StatDataElement&) { ++base; });
  Subscription a = stats.OnStatChanged().Subscribe([&](StatDataElement&) { ++any; });

  // The last argument makes the write silent: the value changes to 4 and neither event is raised.
  stats.SetBaseStatValue(StatType::MovementSpeed, 4, true);
  EXPECT_EQ(stats.GetStatValue(StatType::MovementSpeed), 4);
  EXPECT_EQ(base + any, 0);
  stats.SetBaseStatValue(StatType::MovementSpeed, 5, false);
  stats.AddAddedStatValue(StatType::MovementSpeed, 1);
  stats.SetAddedStatValue(StatType::MovementSpeed, 2, true);
  // The base of 5 plus an added value of 2 gives 7. SetAddedStatValue replaces the 1 added before
  // it, where adding would have given 8.
  EXPECT_EQ(stats.GetStatValue(StatType::MovementSpeed), 7);
  EXPECT_EQ(base, 1);
  // The loud base write raises both events and the added value raises the general one, so base is
  // 1 and any is 2. The silent writes count for neither.
  EXPECT_EQ(any, 2);

  // An absent stat reads as 0, so a caller that must tell absent from zero has to use GetStat or
  // HasStat.
  EXPECT_EQ(stats.GetStatValue(StatType::Health), 0);
  EXPECT_EQ(stats.GetStat(StatType::Health), nullptr);
  stats.SetBaseStatValue(StatType::Health, 9, false);
  stats.AddAddedStatValue(StatType::Health, 9);
  EXPECT_FALSE(stats.HasStat(StatType::Health));
  // One error for each of the two writes to the absent stat; reading it logged none.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  // This is the call that may create a stat; the plain setter above refuses to.
  stats.SetOrAddBaseStatValue(StatType::Health, 9, true);
  EXPECT_EQ(stats.GetStatValue(StatType::Health), 9);
}

TEST(StatContainer, AddStatDataOnAPresentTypeKeepsTheElementViewsHold) {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  StatContainer stats;
  stats.stats = {{StatType::ProductionSpeed, 1, 0}};
  stats.Initialise(nullptr);
  // A view keeps such a pointer, so the element must stay where it is when its stat is added
  // again.
  StatDataElement* held = stats.GetStat(StatType::ProductionSpeed);
  stats.AddAddedStatValue(StatType::ProductionSpeed, 3);
  int notified = 0;
  Subscription s = stats.OnStatChanged().Subscribe([&](StatDataElement&) { ++notified; });
  stats.AddStatData(StatType::ProductionSpeed, 6);
  EXPECT_EQ(stats.GetStat(StatType::ProductionSpeed), held);
  EXPECT_EQ(held->BaseValue, 6);
  // Adding the type again sets the base to 6 and drops the added 3, so the stat reads 6 and not 9.
  // Both changes are announced together, with one notification.
  EXPECT_EQ(held->AddedValue, 0);
  EXPECT_EQ(notified, 1);
}

TEST(StatContainer, ANewLifeRestoresTheTemplateValuesAndKeepsStatsAddedOnTheWay) {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  StatContainer stats;
  stats.stats = {{StatType::MovementSpeed, 2, 0}, {StatType::ItemCarryCapacity, 3, 0}};
  stats.CloneStats();
  stats.Initialise(nullptr);
  stats.SetBaseStatValue(StatType::ItemCarryCapacity, 8, false);  // an upgrade
  stats.AddAddedStatValue(StatType::MovementSpeed, 1);            // a booster
  stats.AddStatData(StatType::OutputAmount, 4);
  // The second call stands for the next life. The upgrade from 3 to 8 and the added 1 are undone,
  // while OutputAmount, which the template does not have, keeps its 4.
  stats.Initialise(nullptr);
  EXPECT_EQ(stats.GetStatValue(StatType::ItemCarryCapacity), 3);
  EXPECT_EQ(stats.GetStatValue(StatType::MovementSpeed), 2);
  EXPECT_EQ(stats.GetStatValue(StatType::OutputAmount), 4);
}

TEST(HumanObjectBrain, AHiredHumanTakesThePerksOfWorkers) {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  auto& brain = engine::GameObject::Create("Nurse").AddComponent<HumanObjectBrain>();
  testing::RecordingUpgrades upgrades;
  brain.InitialiseUpgrade(upgrades);
  // A plain human is registered once, as a worker. The brain has not been initialised here, so
  // taking perks does not depend on a running life.
  ASSERT_EQ(upgrades.targets.size(), 1u);
  EXPECT_EQ(upgrades.targets[0].first, &brain);
  EXPECT_EQ(upgrades.targets[0].second, scene::TargetType::Worker);
}

}  // namespace
}  // namespace zorrel::world
