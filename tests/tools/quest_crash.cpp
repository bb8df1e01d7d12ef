// Plays a long quest whose every task completes on one counted event and pays 1 Gem when
// claimed, claiming each task as it completes and saving every record between claims, into the
// preference file named on the command line, printing a line after each save-all, until it is
// killed. The quest crash test kills it at random moments and checks the records left on disk.
#include <memory>

#include "progression/quests/QuestJournal.h"
#include "progression/tracking/TrackingServiceData.h"
#include "tests/progression/QuestRecords.h"
#include "tests/progression/QuestScene.h"
#include "tests/support/CrashTool.h"

int main(int argc, char** argv) {
  using namespace zorrel;
  using progression::QuestJournal;
  using progression::QuestLog;
  using progression::QuestRecord;
  using progression::QuestState;
  using progression::RequirementRecord;
  using progression::TaskLog;
  using progression::TrackingServiceData;
  using progression::UnlockMode;
  const char* preferenceFile =
      zorrel::testing::CrashTool::PreferenceFile(argc, argv, "quest_crash");
  if (preferenceFile == nullptr)
    return 2;
  zorrel::testing::CrashTool tool(preferenceFile);
  auto& store = tool.store();
  auto wallet = std::dynamic_pointer_cast<economy::WalletData>(
      store.Load(reflect::TypeOf<economy::WalletData>()).GetResult());
  auto journal = std::dynamic_pointer_cast<QuestJournal>(
      store.Load(reflect::TypeOf<QuestJournal>()).GetResult());
  auto totals = std::dynamic_pointer_cast<TrackingServiceData>(
      store.Load(reflect::TypeOf<TrackingServiceData>()).GetResult());
  economy::testing::Economy economy(economy::testing::kResourceCsv, wallet);

  std::vector<progression::testing::TaskShape> tasks(2000, progression::testing::TaskOn("Step"));
  for (auto& task : tasks)
    task.rewards = {{"Gem", 1}};
  const QuestRecord record = progression::testing::MakeQuest("Long", UnlockMode::Claim, tasks);
  progression::testing::QuestScene scene(economy, totals, journal);
  scene.manager.LoadQuest(record);
  QuestLog& log = *scene.manager.GetQuestLogById("Long");
  for (int round = 0;; ++round) {
    TaskLog* task = log.GetCurrentTask();
    if (task == nullptr)
      return 0;
    if (task->TaskState == QuestState::Active)
      scene.tracking.UpdateRequirement("Step", 1, RequirementRecord::Type::Unlock);
    scene.manager.ClaimRewardWithAnimation(*task, nullptr, 1);
    tool.SaveAll(round);
  }
}
