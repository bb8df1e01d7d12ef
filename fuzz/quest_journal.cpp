// Feeds outside input to the quest engine's readers: a saved quest journal, repaired against a
// fixed table and then played (every requirement counted until the quests end), and a task
// action's parameter text. The first byte picks which one; the rest is the input. A bad journal
// may fail its read with an error; once read, repair must leave a log that plays without a
// crash, and a parameter text never throws out of the action.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"
#include "progression/actions/BaseTaskActionHandler.h"
#include "progression/quests/QuestJournal.h"
#include "progression/quests/QuestLogRepair.h"

namespace zorrel::progression::fuzzing {

enum class Side { Left = 0, Right = 1 };
ZORREL_REFLECT_ENUM(Side, Left, Right)

struct Parameters : ITaskActionData {
  std::string Text;
  int Count = 0;
  fuzzing::Side Side = fuzzing::Side::Left;
  std::vector<float> Weights;
};
ZORREL_REFLECT(Parameters, Text, Count, Side, Weights)

class Handler final : public BaseTaskActionHandler<Parameters> {
 public:
  void Dispose() override {}

 protected:
  void Execute(const Parameters& parameters) override { ran += parameters.Count; }

 public:
  long ran = 0;
};

// Three tasks, the second with two requirements of opposite signs and no Complete record after.
QuestRecord MakeRecord(UnlockMode mode) {
  QuestRecord quest;
  quest.QuestId = "Q";
  quest.UnlockMode = mode;
  for (int t = 1; t <= 3; ++t) {
    TaskRecord& task = quest.TaskRecords.emplace_back();
    task.TaskIndex = t;
    if (t == 3)
      continue;
    for (auto state : {Quest::Model::State::Complete, Quest::Model::State::ClaimedReward}) {
      TaskStateRecord& record = task.TaskStateRecords.try_emplace(state).first->second;
      record.StateType = state;
      RequirementRecord& up = record.RequirementRecords.emplace_back();
      up.RequirementId = "A";
      up.RequirementValue = 2;
      if (t == 2) {
        RequirementRecord& down = record.RequirementRecords.emplace_back();
        down.RequirementId = "B";
        down.RequirementValue = -1;
      }
    }
  }
  return quest;
}

void PlayJournal(std::string_view text, UnlockMode mode) {
  QuestJournal journal;
  try {
    serial::FromJson(serial::ParseJson(text, "fuzz journal"), journal);
  } catch (const std::exception&) {
    return;
  }
  const QuestRecord record = MakeRecord(mode);
  for (auto& [id, log] : journal.InProgressQuestLogs) {
    RepairQuestLog(log, record);
    AttachQuestLog(log, record);
    if (RepairQuestLog(log, record))
      __builtin_trap();  // a repaired log matches its record
    log.UnlockQuest();
    for (int round = 0; round < 8; ++round) {
      for (TaskLog& task : log.TaskLogs) {
        for (auto& [state, stateLog] : task.TaskStateLogs) {
          for (RequirementLog& requirement : stateLog.RequirementLogs)
            requirement.UpdateRequirementValue(round % 2 == 0 ? 1 : -1,
                                               IQuestSubscriber::UpdateMode::Added);
        }
        if (task.TaskState == Quest::Model::State::Complete) {
          task.TaskState = Quest::Model::State::ClaimedReward;
          task.RaiseChangedState(Quest::Model::State::ClaimedReward);
        }
      }
      (void)log.GetCurrentTaskOrLastTask();
      (void)log.GetCurrentTask();
    }
  }
  (void)serial::ToJsonText(journal);
}

}  // namespace zorrel::progression::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorrel::progression;
  static const bool quiet = (zorrel::engine::Debug::SetSink([](auto, auto) {}), true);
  (void)quiet;
  if (size == 0)
    return 0;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 4 == 3) {
    fuzzing::Handler handler;
    static_cast<ITaskActionHandler&>(handler).Execute(std::string(body));
  } else {
    fuzzing::PlayJournal(body, static_cast<UnlockMode>(data[0] % 4));
  }
  return 0;
}
