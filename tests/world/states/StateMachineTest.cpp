/*
 * Drives a state machine with three recording behaviours and reads one shared journal, in which
 * behaviour callbacks and change notices land in the order they happen. The fixture registers a, b
 * and c, subscribes to changes and then empties the journal, so a test starts without the lines
 * that registration wrote. Refused changes are checked through the captured log as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "world/states/StateMachineController.h"

namespace zorrel::world {
namespace {

// The numbers matter, as they appear in the journal ("changed 1") and in the log texts. No
// behaviour is registered for 9.
enum class S { Disabled = 0, A = 1, B = 2, C = 3, Missing = 9 };

struct Journal {
  std::vector<std::string> lines;
};

class Probe : public BaseStateBehaviour {
 public:
  Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // Runs inside the activation callback, after its line is journaled, so a test can change state
  // again while the outer SetState is still under way.
  std::function<void()> onActivated;
  void OnStateRegistered() override { journal_.lines.push_back(name_ + ".registered"); }
  void OnStateActivated() override {
    journal_.lines.push_back(name_ + ".activated");
    if (onActivated)
      onActivated();
  }
  void OnStateDisabled() override { journal_.lines.push_back(name_ + ".disabled"); }

 private:
  Journal& journal_;
  std::string name_;
};

class Machine final : public StateMachineController<int, S> {
 public:
  // Must be filled before Initialise, which is when the machine reads it through RegisterStates.
  std::vector<std::pair<BaseStateBehaviour*, S>> toRegister;

 protected:
  void RegisterStates() override {
    for (auto& [behaviour, state] : toRegister)
      RegisterState(behaviour, state);
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    machine.toRegister = {{&a, S::A}, {&b, S::B}, {&c, S::C}};
    machine.Initialise(&owner);
    changes = machine.OnStateChanged().Subscribe(
        [this](S s) { journal.lines.push_back("changed " + std::to_string(static_cast<int>(s))); });
    journal.lines.clear();
  }
  int owner = 0;
  // Declared ahead of the probes, which hold a reference to it and so must be destroyed first.
  Journal journal;
  Probe a{journal, "a"};
  Probe b{journal, "b"};
  Probe c{journal, "c"};
  Machine machine;
  Subscription changes;
  engine::LogCapture log;
};

TEST_F(StateMachineTest, AChangeDisablesTheOldThenTellsSubscribersThenActivatesTheNew) {
  machine.SetState(S::A);
  machine.SetState(S::B);
  // No behaviour was active before A, so the journal opens with the notice and not with a disabled
  // line.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"changed 1", "a.activated", "a.disabled",
                                                     "changed 2", "b.activated"}));
  EXPECT_EQ(machine.PreviousState(), S::A);
  EXPECT_EQ(machine.ActiveStateBehaviour(), &b);
}

TEST_F(StateMachineTest, SettingTheCurrentStateDoesNothing) {
  machine.SetState(S::A);
  journal.lines.clear();
  machine.SetState(S::A);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(StateMachineTest, AnActivationThatMovesOnFinishesInsideTheOuterChange) {
  b.onActivated = [this] { machine.SetState(S::C); };
  machine.SetState(S::B);
  // The inner change to C completes before the outer call for B returns, so the outer one must
  // write no state after activating b, or it would put B back.
  EXPECT_EQ(machine.CurrentState(), S::C);
  EXPECT_EQ(machine.PreviousState(), S::B);
  EXPECT_EQ(machine.ActiveStateBehaviour(), &c);
}

TEST_F(StateMachineTest, ABlockedMachineWarnsAndChangesNothingUntilAllowed) {
  machine.SetState(S::A);
  machine.BlockStateMachine(true);
  machine.SetState(S::B);
  machine.SetState(S::C);
  EXPECT_EQ(machine.CurrentState(), S::A);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_TRUE(log.Contains("State machine is blocked. Can't change state to 2"));
  machine.BlockStateMachine(false);
  machine.SetState(S::B);
  EXPECT_EQ(machine.CurrentState(), S::B);
}

TEST_F(StateMachineTest, AStateWithoutBehaviourIsLoggedAndLeavesTheOldOneInCharge) {
  machine.SetState(S::A);
  journal.lines.clear();
  machine.SetState(S::Missing);
  EXPECT_EQ(machine.CurrentState(), S::A);
  EXPECT_EQ(machine.ActiveStateBehaviour(), &a);
  // An empty journal means the missing behaviour is noticed before a is disabled or subscribers
  // are told.
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no behaviour for state 9"));
}

TEST_F(StateMachineTest, AStateListedTwiceKeepsItsFirstBehaviour) {
  Probe twice{journal, "twice"};
  machine.toRegister.push_back({&twice, S::A});
  machine.Initialise(&owner);
  EXPECT_EQ(machine.GetState(S::A), &a);
  EXPECT_EQ(machine.StatesCount(), 3);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "registered twice"));
}

TEST_F(StateMachineTest, UnInitialiseDisablesEveryBehaviourEvenIdleOnes) {
  machine.SetState(S::B);
  journal.lines.clear();
  machine.UnInitialise();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.disabled", "b.disabled", "c.disabled"}));
  EXPECT_EQ(machine.StatesCount(), 0);
  // The state value outlives the behaviours: B is still reported with none registered, and a
  // second UnInitialise has nothing left to disable.
  EXPECT_EQ(machine.CurrentState(), S::B);
  journal.lines.clear();
  machine.UnInitialise();
  EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
}  // namespace zorrel::world
