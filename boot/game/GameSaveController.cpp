/*
 * Two triggers end in the same save-all call on the record store: a repeating interval, and a
 * quest update that reports a completion. The second path passes through a timer and then a wait
 * for the end of the frame, and a new completion restarts both stages. Construct has to run before
 * Awake, which subscribes through the stored bus pointer.
 */
#include "boot/game/GameSaveController.h"

#include <fmt/format.h>

#include "data/records/IHandleLocalDataServices.h"
#include "platform/async/Waits.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/rx/Timers.h"
#include "scene/signals/ProjectSignals.h"

namespace zorrel::boot {

namespace {

using progression::Quest::Model::State;

// The token is taken by value, so this wait stays tied to the source it began with even after
// endOfFrame_ is replaced.
async::Task<> SaveAtEndOfFrame(data::IHandleLocalDataServices& records, CancellationToken token) {
  co_await async::WaitForEndOfFrame(token);
  records.SaveAll().Forget();
}

}  // namespace

void GameSaveController::Construct(data::IHandleLocalDataServices& records, di::SignalBus& bus) {
  handleLocalDataServices = &records;
  signalBus = &bus;
}

void GameSaveController::Awake() {
  questUpdated_ = signalBus->Subscribe<scene::QuestUpdateSignal>(
      [this](const scene::QuestUpdateSignal& signal) { OnQuestUpdated(signal); });
  interval_ = rx::Interval(SaveInterval).Subscribe([this](std::int64_t) { SaveAll(); });
}

void GameSaveController::OnDestroy() {
  // The wait and the callbacks use this component or its store pointer, so all of them are stopped
  // here.
  endOfFrame_.Cancel();
  saveTimer.Reset();
  interval_.Reset();
  questUpdated_.Reset();
}

void GameSaveController::OnQuestUpdated(const scene::QuestUpdateSignal& signal) {
  engine::Debug::Log(fmt::format(
      "Quest Updated: {0}, State: {1}, Task: {2}, Task State: {3}, Activated: {4}", signal.QuestId,
      progression::Quest::Model::NameOf(signal.QuestState), signal.TaskId,
      progression::Quest::Model::NameOf(signal.TaskSate), signal.IsActivated ? "True" : "False"));
  if (signal.QuestState != State::Complete && signal.TaskSate != State::Complete)
    return;
  // Replacing the timer cannot stop a save that is already waiting for the end of the frame, so
  // that wait is cancelled through its own source. A new source follows because a cancelled one
  // stays cancelled. Completions at 10 s and 13 s give one save at about 18 s.
  endOfFrame_.Cancel();
  endOfFrame_ = CancellationSource();
  saveTimer = rx::Timer(kDelayedSaveTime).Subscribe([this](std::int64_t) {
    SaveAtEndOfFrame(*handleLocalDataServices, endOfFrame_.Token()).Forget();
  });
}

void GameSaveController::SaveAll() {
  // A failed save is the store's to report; the rhythm goes on.
  handleLocalDataServices->SaveAll().Forget();
}

}  // namespace zorrel::boot
