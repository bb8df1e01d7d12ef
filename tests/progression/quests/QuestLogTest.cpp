// The quest model: counters complete requirements, requirements complete task states, tasks move
// their quest by its unlock mode, all inside the call that delivered the value; and saved logs
// found again carry each hook once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/blueprint/BlueprintErrors.h"
#include "platform/serial/Json.h"
#include "progression/quests/QuestJournal.h"
#include "progression/quests/QuestLog.h"
#include "tests/progression/QuestRecords.h"

namespace zorrel::progression {
namespace {

using testing::MakeQuest;
using testing::TaskOn;
using Mode = IQuestSubscriber::UpdateMode;
using S = QuestState;

std::string Name(S state) {
  return std::string(Quest::Model::NameOf(state));
}

// Every callback a quest raises, as text in the order raised.
class Recorder {
 public:
  // The callbacks hold this, so a Recorder must stay where it was built. They note the state
  // passed with the event, not the one stored in the task: in a nested cascade the two differ, and
  // a late "task1 Active" can arrive when task 1 is already Complete.
  explicit Recorder(QuestLog& log) {
    hooks_.push_back(log.OnUpdatedTask().Subscribe([this](QuestLog&, TaskLog& task, S state) {
      seen.push_back(fmt::format("task{} {}", task.TaskId, Name(state)));
    }));
    hooks_.push_back(log.OnUpdatedQuest().Subscribe(
        [this](QuestLog&, S state) { seen.push_back("quest " + Name(state)); }));
  }
  // Hands over the list and leaves an empty one, so the next call returns just what was raised in
  // between.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
  std::vector<std::string> seen;

 private:
  // Declared after seen, so the subscriptions are destroyed before the list their callbacks write
  // to.
  std::vector<Subscription> hooks_;
};

// What the quest manager's claim does to the model.
void Claim(TaskLog& task) {
  // The ASSERT leaves this helper alone, not the calling test, so a claim made too early changes
  // nothing and the caller's own checks go on. The new state is stored before it is raised, so
  // that subscribers reading the task already find ClaimedReward.
  ASSERT_EQ(task.TaskState, S::Complete);
  task.TaskState = S::ClaimedReward;
  task.RaiseChangedState(S::ClaimedReward);
}

// Feeds the first requirement of the task's Complete state, as tracking would. The task must have
// a Complete state log with at least one requirement, since the lookup result is used unchecked.
void Count(TaskLog& task, int value = 1) {
  task.FindStateLog(S::Complete)->RequirementLogs.at(0).UpdateRequirementValue(value, Mode::Added);
}

TEST(RequirementLogTest, TheTargetsSignPicksTheUpdatesAndAbsoluteValuesComplete) {
  struct Case {
    float target;
    std::vector<std::pair<int, Mode>> updates;
    int progress;
    S state;
  };
  // With target -3 the +1 is ignored, so +1, -1, -1 ends at -2 and stays Active, while three times
  // -1 reaches -3 and completes. Target 0 is met by an update of 0. A Total replaces the progress
  // instead of adding to it: 4 then 2 leaves 2. The two last rows have targets beyond the int
  // range: the sum stops at the largest or smallest int instead of wrapping round, and the
  // requirement stays Active.
  const Case cases[] = {
      {-3, {{1, Mode::Added}, {-1, Mode::Added}, {-1, Mode::Added}}, -2, S::Active},
      {-3, {{-1, Mode::Added}, {-1, Mode::Added}, {-1, Mode::Added}}, -3, S::Complete},
      {0, {{0, Mode::Added}}, 0, S::Complete},
      {5, {{4, Mode::Total}, {2, Mode::Total}}, 2, S::Active},    // a lower total lowers it
      {5, {{6, Mode::Total}, {1, Mode::Total}}, 1, S::Complete},  // Complete stays
      {1e10f, {{2147483647, Mode::Added}, {2147483647, Mode::Added}}, 2147483647, S::Active},
      {-1e10f, {{-2147483647 - 1, Mode::Added}, {-5, Mode::Added}}, -2147483647 - 1, S::Active},
  };
  for (const Case& c : cases) {
    RequirementRecord record;
    record.RequirementValue = c.target;
    RequirementLog log;
    // The log keeps a plain pointer to the record, so the record is declared first and outlives
    // it.
    log.RequirementRecord = &record;
    std::vector<int> heard;
    int completed = 0;
    int removed = 0;
    const Subscription a =
        log.OnUpdateRequirementValue().Subscribe([&](int v) { heard.push_back(v); });
    const Subscription b = log.OnCompleted().Subscribe([&] { ++completed; });
    const Subscription d = log.OnRemove().Subscribe([&] { ++removed; });
    for (const auto& [value, mode] : c.updates)
      log.UpdateRequirementValue(value, mode);
    EXPECT_EQ(log.RequirementProgress, c.progress) << c.target;
    EXPECT_EQ(log.RequirementState, c.state) << c.target;
    // In the {5, 6 then 1} row the second update arrives after completion; the count must still be
    // 1, so completion is raised once and not again for later values.
    EXPECT_EQ(completed, c.state == S::Complete ? 1 : 0) << c.target;
    EXPECT_EQ(removed, completed) << "a completed requirement leaves the registries once";
  }
}

// Two tasks, each completing on its own counter; claims as the manager makes them.
TEST(QuestLogTest, EachUnlockModeMovesTasksAndTheQuestInItsOwnOrder) {
  // One action and what must hold right after it: the events it raised, in order, then the quest's
  // progress and state and the states of both tasks.
  struct Step {
    const char* what;  // "unlock", "complete1", "claim1", ...
    std::vector<std::string> seen;
    int progress;
    S quest;
    S task1, task2;
  };
  struct Case {
    UnlockMode mode;
    std::vector<Step> steps;
  };
  // Claim: progress counts claims, and task 2 starts when task 1 is claimed; the quest is Complete
  // once task 2 completes, with progress still 1. Automatic: progress counts completions and task
  // 2 starts as soon as task 1 completes; a claim also moves the quest to ClaimedReward, and the
  // last claim brings it back to Complete in the same call. All: both tasks start at the unlock,
  // progress counts completions, and claims leave the quest alone.
  const std::vector<Case> cases{
      {UnlockMode::Claim,
       {{"unlock", {"quest Active", "task1 Active"}, 0, S::Active, S::Active, S::InActive},
        {"complete1", {"task1 Complete"}, 0, S::Active, S::Complete, S::InActive},
        {"claim1",
         {"task1 ClaimedReward", "task2 Active"},
         1,
         S::Active,
         S::ClaimedReward,
         S::Active},
        {"complete2",
         {"task2 Complete", "quest Complete"},
         1,
         S::Complete,
         S::ClaimedReward,
         S::Complete},
        {"claim2", {"task2 ClaimedReward"}, 2, S::Complete, S::ClaimedReward, S::ClaimedReward}}},
      {UnlockMode::Automatic,
       {{"unlock", {"quest Active", "task1 Active"}, 0, S::Active, S::Active, S::InActive},
        {"complete1", {"task1 Complete", "task2 Active"}, 1, S::Active, S::Complete, S::Active},
        {"claim1",
         {"task1 ClaimedReward", "quest ClaimedReward"},
         1,
         S::ClaimedReward,
         S::ClaimedReward,
         S::Active},
        {"complete2",
         {"task2 Complete", "quest Complete"},
         2,
         S::Complete,
         S::ClaimedReward,
         S::Complete},
        {"claim2",
         {"task2 ClaimedReward", "quest ClaimedReward", "quest Complete"},
         2,
         S::Complete,
         S::ClaimedReward,
         S::ClaimedReward}}},
      {UnlockMode::All,
       {{"unlock",
         {"quest Active", "task1 Active", "task2 Active"},
         0,
         S::Active,
         S::Active,
         S::Active},
        {"complete1", {"task1 Complete"}, 1, S::Active, S::Complete, S::Active},
        {"claim1", {"task1 ClaimedReward"}, 1, S::Active, S::ClaimedReward, S::Active},
        {"complete2",
         {"task2 Complete", "quest Complete"},
         2,
         S::Complete,
         S::ClaimedReward,
         S::Complete},
        {"claim2", {"task2 ClaimedReward"}, 2, S::Complete, S::ClaimedReward, S::ClaimedReward}}},
  };
  for (const Case& c : cases) {
    const QuestRecord record = MakeQuest("Q", c.mode, {TaskOn("A"), TaskOn("B")});
    QuestLog log;
    log.Init(record);
    // Subscribed before the unlock, so that the first step's "quest Active" is heard.
    Recorder recorder(log);
    for (const Step& step : c.steps) {
      const std::string what = step.what;
      if (what == "unlock")
        log.UnlockQuest();
      else if (what == "complete1")
        Count(log.TaskLogs[0]);
      else if (what == "complete2")
        Count(log.TaskLogs[1]);
      else if (what == "claim1")
        Claim(log.TaskLogs[0]);
      else
        Claim(log.TaskLogs[1]);
      const std::string label = fmt::format("mode {} {}", int(c.mode), what);
      EXPECT_EQ(recorder.Take(), step.seen) << label;
      EXPECT_EQ(log.QuestProgress, step.progress) << label;
      EXPECT_EQ(log.QuestState, step.quest) << label;
      EXPECT_EQ(log.TaskLogs[0].TaskState, step.task1) << label;
      EXPECT_EQ(log.TaskLogs[1].TaskState, step.task2) << label;
    }
    // With both tasks claimed there is no current task left, so one lookup gives null and the
    // other falls back to the last task.
    if (c.mode == UnlockMode::Claim) {
      EXPECT_EQ(log.GetCurrentTask(), nullptr);
      EXPECT_EQ(log.GetCurrentTaskOrLastTask(), &log.TaskLogs[1]);
    }
  }
}

TEST(QuestLogTest, TasksWithoutACompleteRecordCompleteInOneNestedCascade) {
  // The first two tasks have no states at all, so nothing holds them back: starting task 1
  // completes it on the spot, which starts task 2, which completes and starts task 3. That one
  // waits for Z and ends the chain.
  const QuestRecord record = MakeQuest("Q", UnlockMode::Automatic,
                                       {testing::TaskShape{}, testing::TaskShape{}, TaskOn("Z")});
  QuestLog log;
  log.Init(record);
  Recorder recorder(log);
  log.UnlockQuest();
  // Each task's Complete arrives before its own Active, and the outer Actives after the inner.
  EXPECT_EQ(recorder.Take(),
            (std::vector<std::string>{"quest Active", "task1 Complete", "task2 Complete",
                                      "task3 Active", "task2 Active", "task1 Active"}));
  EXPECT_EQ(log.QuestProgress, 2);
  // The last event heard for task 1 was Active, yet its stored state is Complete: the outer event
  // is raised late and does not set the state back.
  EXPECT_EQ(log.TaskLogs[0].TaskState, S::Complete);
  EXPECT_EQ(log.TaskLogs[2].TaskState, S::Active);

  // A Complete record without requirements blocks its state.
  testing::TaskShape blocking;
  blocking.states.emplace_back();  // a Complete record without requirements
  const QuestRecord blocked = MakeQuest("B", UnlockMode::Automatic, {blocking});
  QuestLog waiting;
  waiting.Init(blocked);
  waiting.UnlockQuest();
  EXPECT_EQ(waiting.TaskLogs[0].TaskState, S::Active);
}

TEST(QuestLogTest, ARecordWithoutTasksIsRefusedByName) {
  const QuestRecord empty = MakeQuest("Hollow", UnlockMode::Claim, {});
  QuestLog log;
  try {
    log.Init(empty);
    // Reached when Init did not throw; the name in the message is what leads a reader to the bad
    // record.
    FAIL() << "a quest without tasks was built";
  } catch (const data::InvalidDataError& error) {
    EXPECT_NE(std::string(error.what()).find("Hollow"), std::string::npos) << error.what();
  }
}

TEST(QuestJournalTest, ASavedJournalLoadedTwiceCarriesEachHookOnce) {
  const QuestRecord record = MakeQuest("Q", UnlockMode::Claim, {TaskOn("A"), TaskOn("B")});
  QuestJournal journal;
  QuestLog& fresh = journal.InProgressQuestLogs["Q"];
  fresh.Init(record);
  fresh.UnlockQuest();
  const std::string text = serial::ToJsonText(journal);
  // The exact text fixes the save format: member names, their order, states as numbers but the
  // TaskStateLogs keys as names. Targets and requirement ids are not saved, so a loaded log has to
  // be joined to its records again before it can count. A requirement is already Active (1) in
  // task 2, which is still InActive (0).
  EXPECT_EQ(text,
            R"({"CompletedQuestLogs":{},"InProgressQuestLogs":{"Q":{"QuestId":"Q","QuestState":1,)"
            R"("QuestProgress":0,"TaskLogs":[{"TaskId":1,"TaskState":1,"TaskStateLogs":)"
            R"({"Complete":{"IsMetAllRequirement":false,"TaskStateProgress":0,"RequirementLogs":)"
            R"([{"RequirementState":1,"RequirementProgress":0}]}}},{"TaskId":2,"TaskState":0,)"
            R"("TaskStateLogs":{"Complete":{"IsMetAllRequirement":false,"TaskStateProgress":0,)"
            R"("RequirementLogs":[{"RequirementState":1,"RequirementProgress":0}]}}}]}}})");

  auto loaded = serial::FromJsonText<QuestJournal>(text);
  QuestLog& log = loaded.InProgressQuestLogs.at("Q");
  // Two rounds, because a second load must replace the hooks of the first and not add to them.
  // Each round goes from the quest down to its tasks, their state logs and the requirement
  // records.
  for (int load = 0; load < 2; ++load) {
    log.Load(record);
    for (std::size_t t = 0; t < log.TaskLogs.size(); ++t) {
      TaskLog& task = log.TaskLogs[t];
      task.Load(record.TaskRecords[t]);
      for (auto& [state, stateLog] : task.TaskStateLogs) {
        // The lookup gives a pointer that is used unchecked: each saved state must exist in the
        // record, which holds here because the text was written from the same record.
        const TaskStateRecord& stateRecord =
            *record.TaskRecords[t].TaskStateRecords.TryGetValue(state);
        stateLog.Load(stateRecord);
        for (std::size_t r = 0; r < stateLog.RequirementLogs.size(); ++r)
          stateLog.RequirementLogs[r].RequirementRecord = &stateRecord.RequirementRecords[r];
      }
    }
  }
  Recorder recorder(log);
  // One count climbs from requirement to state log to task to quest. A doubled hook would show as
  // a second "task1 Complete" or a TaskStateProgress of 2.
  Count(log.TaskLogs[0]);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"task1 Complete"});
  EXPECT_EQ(log.TaskLogs[0].FindStateLog(S::Complete)->TaskStateProgress, 1);
}

}  // namespace
}  // namespace zorrel::progression
