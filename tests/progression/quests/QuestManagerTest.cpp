// The quest manager over a run: quests start, their running tasks listen to tracking and run
// their actions, claims pay once, and a later scene's manager finds the saved logs again with
// one hook each, while the first scene's services hear nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"
#include "progression/quests/QuestManager.h"
#include "tests/progression/QuestRecords.h"
#include "tests/progression/QuestScene.h"
#include "tests/progression/TrackingFixture.h"

namespace zorrel::progression {
namespace {

using testing::ActionsSeen;
using testing::MakeQuest;
using testing::Need;
using testing::QuestScene;
using testing::StateShape;
using testing::TaskShape;
using S = QuestState;
using Type = RequirementRecord::Type;
using Strings = std::vector<std::string>;

// An action type with its parameter text. The note is pasted into the JSON as it is, so it must
// hold no quotes or backslashes.
std::pair<std::string, std::string> Act(const std::string& note) {
  return {"TestAction", R"({"Note":")" + note + R"("})"};
}

// A task that waits for (Unlock, id) and runs "<name>-active" and "<name>-complete".
TaskShape Task(const std::string& name, const std::string& id, TrackMode track = TrackMode::Single,
               float value = 1) {
  TaskShape task;
  task.track = track;
  StateShape active;
  active.state = S::Active;
  active.actions = {Act(name + "-active")};
  StateShape complete;
  complete.needs = {Need{Type::Unlock, id, value}};
  complete.actions = {Act(name + "-complete")};
  // Tests below change states[0] as the Active state and states[1] as the Complete one, so this
  // order has to stay.
  task.states = {active, complete};
  task.rewards = {{"Coin", 50}, {"Gem", 1}};
  return task;
}

// Scenes built here share the fixture's economy, totals and journal, so a second Scene() stands
// for a later scene of the same run; a test that puts a new journal in place makes it a later run.
class QuestManagerTest : public testing::TrackingFixture {
 protected:
  QuestManagerTest() { ActionsSeen().clear(); }
  std::unique_ptr<QuestScene> Scene() {
    return std::make_unique<QuestScene>(economy, saved, journal);
  }
  // Number of subscribers for one type and id. It uses find and not the index operator, so that
  // asking does not create empty entries in the registry under test.
  static std::size_t Listening(TrackingService::Registry& registry, Type type,
                               const std::string& id) {
    auto byType = registry.find(type);
    if (byType == registry.end())
      return 0;
    auto byId = byType->second.find(id);
    return byId == byType->second.end() ? 0 : byId->second.size();
  }
  std::shared_ptr<QuestJournal> journal = std::make_shared<QuestJournal>();
};

TEST_F(QuestManagerTest, AQuestUnlockedByDefaultStartsListensAndRunsItsActiveActions) {
  // The record is declared before the scene and so outlives the services and logs that use it; the
  // other tests keep the same order.
  const QuestRecord record =
      MakeQuest("Main", UnlockMode::Claim, {Task("t1", "A"), Task("t2", "B")});
  auto scene = Scene();
  scene->manager.LoadQuest(record);
  QuestLog* log = scene->manager.GetQuestLogById("Main");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->QuestState, S::Active);
  EXPECT_EQ(log->TaskLogs[0].TaskState, S::Active);
  EXPECT_EQ(log->TaskLogs[1].TaskState, S::InActive);
  // A Single task is listed in questObserversDict; Total tasks are looked for in
  // inventoryObserversDict further down.
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "A"), 1u);
  EXPECT_EQ(ActionsSeen(), (Strings{"run t1-active 0 0"}));

  // The counter completes task 1: its Complete actions replace the Active ones.
  scene->tracking.UpdateRequirement("A", 1, Type::Unlock);
  EXPECT_EQ(log->TaskLogs[0].TaskState, S::Complete);
  EXPECT_EQ(ActionsSeen(),
            (Strings{"run t1-active 0 0", "dispose t1-active", "run t1-complete 0 0"}));
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "A"), 0u);
  // True although nothing has been claimed yet: task 1 is Complete and its reward is still
  // waiting.
  EXPECT_TRUE(scene->manager.HasClaimedTask(*log));

  // A quest never started: found by record, not by id, until it is unlocked.
  const QuestRecord later = MakeQuest("Later", UnlockMode::All, {Task("l1", "C")}, false);
  scene->manager.LoadQuest(later);
  QuestLog* waiting = scene->manager.GetQuestLogByRecord(later);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->QuestState, S::InActive);
  EXPECT_EQ(scene->manager.GetQuestLogById("Later"), nullptr);
  scene->manager.UnlockQuestByLog(waiting);
  // The log is looked up again by id instead of through the earlier pointer, since the unlock is
  // what makes it findable that way.
  ASSERT_NE(scene->manager.GetQuestLogById("Later"), nullptr);
  EXPECT_EQ(scene->manager.GetQuestLogById("Later")->TaskLogs[0].TaskState, S::Active);
}

TEST_F(QuestManagerTest, AClaimPaysTheRewardTimesTheMultiplierOnce) {
  const QuestRecord record =
      MakeQuest("Main", UnlockMode::Claim, {Task("t1", "A"), Task("t2", "B")});
  auto scene = Scene();
  scene->manager.LoadQuest(record);
  QuestLog& log = *scene->manager.GetQuestLogById("Main");
  TaskLog& first = log.TaskLogs[0];
  scene->manager.ClaimRewardWithAnimation(first, nullptr, 2);  // not Complete yet
  EXPECT_TRUE(scene->assets.paid.empty());
  // Balances are read just before the payment, so the checks do not depend on what the economy
  // starts with.
  const int coins = economy.Balance("Coin");
  const int gems = economy.Balance("Gem");
  scene->tracking.UpdateRequirement("A", 1, Type::Unlock);
  scene->manager.ClaimRewardWithAnimation(first, nullptr, 2);
  scene->manager.ClaimRewardWithAnimation(first, nullptr, 2);  // a double tap
  // Two entries and not four: the first claim pays 50 x 2 = 100 Coin and 1 x 2 = 2 Gem and leaves
  // the task ClaimedReward, so the second call finds nothing to claim.
  ASSERT_EQ(scene->assets.paid.size(), 2u);
  EXPECT_EQ(scene->assets.paid[0].AssetId, "Coin");
  EXPECT_EQ(scene->assets.paid[0].Amount, 100);
  EXPECT_EQ(scene->assets.paid[1].AssetId, "Gem");
  EXPECT_EQ(scene->assets.paid[1].Amount, 2);
  EXPECT_EQ(scene->assets.paid[1].AssetType, "Currency");
  EXPECT_EQ(economy.Balance("Coin"), coins + 100);
  EXPECT_EQ(economy.Balance("Gem"), gems + 2);
  EXPECT_EQ(first.TaskState, S::ClaimedReward);
  // In Claim mode it is the claim, not the completion, that counts as progress and starts task 2.
  EXPECT_EQ(log.QuestProgress, 1);
  EXPECT_EQ(log.TaskLogs[1].TaskState, S::Active);
}

TEST_F(QuestManagerTest, ALaterSceneFindsTheSavedLogWithOneHookAndTheFirstHearsNothing) {
  const QuestRecord record =
      MakeQuest("Main", UnlockMode::Automatic,
                {Task("t1", "A", TrackMode::Total, 3), Task("t2", "B", TrackMode::Single, 2)});
  auto first = Scene();
  first->manager.LoadQuest(record);
  first->tracking.UpdateRequirement("A", 1, Type::Unlock);
  // The text is taken while the first scene still runs, with t1 Active and its total at 1 of 3.
  const std::string text = serial::ToJsonText(*journal);
  first.reset();  // the first scene's services go

  // The next run reads the journal back; its totals were saved meanwhile.
  journal = std::make_shared<QuestJournal>(serial::FromJsonText<QuestJournal>(text));
  // Drops what the first scene ran and disposed, including anything from its teardown.
  ActionsSeen().clear();
  auto second = Scene();
  second->manager.LoadQuest(record);
  second->manager.LoadQuest(record);  // a second level-view load in the same scene
  QuestLog& log = *second->manager.GetQuestLogById("Main");
  EXPECT_EQ(log.TaskLogs[0].FindStateLog(S::Complete)->RequirementLogs[0].RequirementProgress, 1)
      << "the saved total was pushed at once";
  // One subscriber after two loads: the second load must not register the same requirement again.
  EXPECT_EQ(Listening(second->tracking.inventoryObserversDict, Type::Unlock, "A"), 1u);
  int updates = 0;
  const Subscription counting =
      log.OnUpdatedTask().Subscribe([&](QuestLog&, TaskLog&, S) { ++updates; });
  // The loads ran t1's Active actions; from here on the list shows just what the next update
  // causes.
  ActionsSeen().clear();

  // Two more: the Total task meets 3 and the quest moves on once, running t2's actions once.
  second->tracking.UpdateRequirement("A", 2, Type::Unlock);
  EXPECT_EQ(log.TaskLogs[0].TaskState, S::Complete);
  EXPECT_EQ(log.TaskLogs[1].TaskState, S::Active);
  // One event for task 1 becoming Complete and one for task 2 becoming Active. A hook left over
  // from an earlier load would raise the number.
  EXPECT_EQ(updates, 2);
  // The saved total 1 plus 2 meets the target 3. The manager disposes the running actions before
  // it runs the next ones, so t1's Complete actions last just until t2 starts within the same
  // call.
  EXPECT_EQ(ActionsSeen(), (Strings{"dispose t1-active", "run t1-complete 0 0",
                                    "dispose t1-complete", "run t2-active 0 0"}));
  EXPECT_EQ(Listening(second->tracking.questObserversDict, Type::Unlock, "B"), 1u);
}

TEST_F(QuestManagerTest, ATotalTaskMetByTheSavedTotalsCompletesInsideItsRegistration) {
  // Stored before the scene exists: 5 is already past the target of 3, so the push made on
  // registration completes the task during LoadQuest, without any update.
  saved->GetRequirement("A", Type::Unlock).RequirementValue = 5;
  const QuestRecord record =
      MakeQuest("Main", UnlockMode::Claim, {Task("t1", "A", TrackMode::Total, 3)});
  auto scene = Scene();
  scene->manager.LoadQuest(record);
  QuestLog& log = *scene->manager.GetQuestLogById("Main");
  EXPECT_EQ(log.TaskLogs[0].TaskState, S::Complete);
  EXPECT_EQ(log.QuestState, S::Complete);
  // The nested Complete registration runs its actions first; the outer Active one then disposes
  // them and runs its own, which are left running.
  EXPECT_EQ(ActionsSeen(),
            (Strings{"run t1-complete 0 0", "dispose t1-complete", "run t1-active 0 0"}));
  // The requirement completes while it is being registered, and must still not remain in the
  // registry afterwards.
  EXPECT_EQ(Listening(scene->tracking.inventoryObserversDict, Type::Unlock, "A"), 0u);
}

TEST_F(QuestManagerTest, RemovingAnAllModeQuestLeavesNoSubscriberInTracking) {
  // d1 and d3 both wait for A, so one id has two subscribers and the removal has to take out both.
  const QuestRecord record =
      MakeQuest("Daily", UnlockMode::All, {Task("d1", "A"), Task("d2", "B"), Task("d3", "A")});
  auto scene = Scene();
  scene->manager.LoadQuest(record);
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "A"), 2u);
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "B"), 1u);
  ActionsSeen().clear();
  scene->manager.RemoveInProgressQuestLog("Daily");
  EXPECT_EQ(scene->manager.GetQuestLogById("Daily"), nullptr);
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "A"), 0u);
  EXPECT_EQ(Listening(scene->tracking.questObserversDict, Type::Unlock, "B"), 0u);
  // The three tasks started one after another and each start disposed the actions of the one
  // before, so d3's are the ones still running at the removal.
  EXPECT_EQ(ActionsSeen(), (Strings{"dispose d3-active"})) << "the list held the last ones run";
  // Counting on: nothing is reached (the sanitizers would see a freed log).
  scene->tracking.UpdateRequirement("A", 1, Type::Unlock);
  scene->tracking.UpdateRequirement("B", 1, Type::Unlock);
}

TEST_F(QuestManagerTest, AnUnknownOrBrokenActionIsLoggedAndTheChainGoesOn) {
  TaskShape first = Task("t1", "A");
  // Three ways to fail in one list: a type without a handler, an action that throws while running,
  // and parameters that cannot be read. Each must be logged without stopping the next.
  first.states[0].actions = {{"NoSuchAction", "{}"}, Act("throw"), {"TestAction", "not json"}};
  const QuestRecord record = MakeQuest("Main", UnlockMode::Automatic, {first, Task("t2", "B")});
  // Opened before the scene, because the failures are logged during LoadQuest.
  engine::LogCapture log;
  auto scene = Scene();
  scene->manager.LoadQuest(record);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "Cannot find handler for task action type NoSuchAction"));
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "the action broke"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "Encounter problems try parsing:\n"
                           "zorrel.progression.testing.TestAction : not json"));
  scene->tracking.UpdateRequirement("A", 1, Type::Unlock);
  QuestLog& quest = *scene->manager.GetQuestLogById("Main");
  EXPECT_EQ(quest.TaskLogs[0].TaskState, S::Complete);
  EXPECT_EQ(quest.TaskLogs[1].TaskState, S::Active);
  // The action that threw is still kept and disposed later. The one with unreadable parameters
  // never reached its own Execute, so its note is still "unparsed". The unknown type left no
  // handler, hence no line. Task 1 then completes and task 2 starts as usual.
  EXPECT_EQ(ActionsSeen(),
            (Strings{"run throw 0 0", "dispose throw", "dispose unparsed", "run t1-complete 0 0",
                     "dispose t1-complete", "run t2-active 0 0"}));
}

TEST_F(QuestManagerTest, ASavedLogWhoseTableChangedLoadsRepairedAndPlaysOn) {
  const QuestRecord before =
      MakeQuest("Main", UnlockMode::Automatic, {Task("t1", "A"), Task("t2", "B")});
  {
    auto scene = Scene();
    scene->manager.LoadQuest(before);
    scene->tracking.UpdateRequirement("A", 1, Type::Unlock);
  }
  // This local hides the fixture's saved; Scene() still uses the fixture's totals, while this is
  // the journal as JSON.
  serial::Json saved = serial::ToJson(*journal);
  serial::Json& tasks = saved["InProgressQuestLogs"]["Main"]["TaskLogs"];
  // Damages the save by hand: neither 0 nor 99 is the id of a task in the tables, and 7 is a state
  // that cannot be kept. Task 1's own state stays Complete, so the repair can be seen to preserve
  // it.
  tasks[0]["TaskId"] = 0;
  tasks[1]["TaskId"] = 99;
  tasks[1]["TaskState"] = 7;
  const std::string text = saved.dump();

  struct Case {
    const char* what;
    QuestRecord record;
    std::size_t tasks;
  };
  TaskShape widened = Task("t2", "B");
  // The save has one requirement log for t2's Complete state, and the new table now asks for two.
  widened.states[1].needs.push_back(Need{Type::Unlock, "C", 1});
  std::vector<Case> cases;
  cases.push_back(
      {"a task added, a row added",
       MakeQuest("Main", UnlockMode::Automatic, {Task("t1", "A"), widened, Task("t3", "D")}), 3});
  cases.push_back(
      {"a task removed", MakeQuest("Main", UnlockMode::Automatic, {Task("t1", "A")}), 1});
  // The list is full before the first load, so the records no longer move in memory while a scene
  // uses them.
  for (Case& c : cases) {
    // Read afresh from the same damaged text, so that the repairs of one case do not reach the
    // next.
    journal = std::make_shared<QuestJournal>(serial::FromJsonText<QuestJournal>(text));
    engine::LogCapture log;
    auto scene = Scene();
    scene->manager.LoadQuest(c.record);
    // One warning for the whole quest, however many things were repaired, and it names the quest.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Main")) << c.what;
    QuestLog& quest = *scene->manager.GetQuestLogById("Main");
    ASSERT_EQ(quest.TaskLogs.size(), c.tasks) << c.what;
    // The id comes back from the task's place in the table: the first task is 1, whatever the save
    // said.
    EXPECT_EQ(quest.TaskLogs[0].TaskId, 1) << c.what;
    EXPECT_EQ(quest.TaskLogs[0].TaskState, S::Complete) << c.what;
    // A shorter table must not leave more progress than tasks: with one task the limit is 1.
    EXPECT_LE(quest.QuestProgress, static_cast<int>(c.tasks)) << c.what;
    if (c.tasks == 1)
      continue;
    // The running quest's current task, left InActive by the bad state, was started again.
    EXPECT_EQ(quest.TaskLogs[1].TaskId, 2);
    EXPECT_EQ(quest.TaskLogs[1].TaskState, S::Active);
    scene->tracking.UpdateRequirement("B", 1, Type::Unlock);
    EXPECT_EQ(quest.TaskLogs[1].TaskState, S::Active) << "C is still needed";
    // C is the need added by the new table. Meeting it completes t2, which in Automatic mode
    // starts t3, the task the save knew nothing of; D then completes that last task and with it
    // the quest.
    scene->tracking.UpdateRequirement("C", 1, Type::Unlock);
    EXPECT_EQ(quest.TaskLogs[2].TaskState, S::Active);
    scene->tracking.UpdateRequirement("D", 1, Type::Unlock);
    EXPECT_EQ(quest.QuestState, S::Complete);
  }
}

}  // namespace
}  // namespace zorrel::progression
