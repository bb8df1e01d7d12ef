/*
 * Runs one queued action through a fixed course: Execute announces it, waits out a delay if there
 * is one and runs Action; Complete raises the completion event and then disposes. The flags
 * isDisposed_ and isCompleting_ make late or repeated calls do nothing. A pooled action starts
 * over in OnSpawned, which clears those flags.
 */
#include "screens/queue/BaseQueueAction.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/async/Task.h"
#include "platform/engine/Debug.h"
#include "platform/rx/Timers.h"

namespace zorrel::screens {

BaseQueueAction::BaseQueueAction(std::string actionId, std::string location) {
  Reset(std::move(actionId), std::move(location));
}

BaseQueueAction::~BaseQueueAction() {
  lifetime_.Cancel();
}

void BaseQueueAction::Reset(std::string actionId, std::string location) {
  actionId_ = std::move(actionId);
  location_ = std::move(location);
  dependActions_.clear();
  state_.reset();
  delay_ = -1;
  isExecuting_ = false;
  isDisposed_ = false;
  isCompleting_ = false;
}

void BaseQueueAction::OnSpawned(di::PoolHandle handle, std::string actionId, std::string location) {
  pool = handle;
  lifetime_.Renew();
  Reset(std::move(actionId), std::move(location));
}

void BaseQueueAction::OnDespawned() {
  pool = {};
}

BaseQueueAction& BaseQueueAction::SetState(std::any state) {
  state_ = std::move(state);
  return *this;
}

BaseQueueAction& BaseQueueAction::SetDelay(float delay) {
  delay_ = delay;
  return *this;
}

BaseQueueAction& BaseQueueAction::SetDependActions(std::vector<std::string> dependActions) {
  dependActions_ = std::move(dependActions);
  return *this;
}

void BaseQueueAction::Execute() {
  if (isDisposed_)
    return;
  onExecute_.Invoke(*this);
  // A handler of the event just raised may have disposed the action.
  if (isDisposed_)
    return;
  isExecuting_ = true;
  // The default of -1 and a delay of 0 both start the work at once; 0.5 goes through the timer,
  // with isExecuting_ already true while it waits.
  if (delay_ > 0) {
    delayTimer_ =
        rx::Timer(delay_, rx::TimeKind::UnscaledDeltaTime).Subscribe([this](std::int64_t) {
          RunAction();
        });
    return;
  }
  RunAction();
}

void BaseQueueAction::RunAction() {
  try {
    Action();
  } catch (const async::Canceled&) {
    // Cancellation is not a failure: it passes on to the caller without a log entry or a
    // completion.
    throw;
  } catch (const std::exception& error) {
    Fail(error.what());
  } catch (...) {
    Fail("unknown error");
  }
}

void BaseQueueAction::Action() {
  onStart_.Invoke(*this);
}

void BaseQueueAction::Fail(const char* what) {
  engine::Debug::LogError(fmt::format("[GameQueueAction] {0} failed: {1}", actionId_, what));
  Complete();
}

void BaseQueueAction::Complete() {
  if (isDisposed_ || isCompleting_)
    return;
  isCompleting_ = true;
  // A completion handler may drop the last owner of the action.
  std::shared_ptr<BaseQueueAction> keep = weak_from_this().lock();
  // Raised ahead of Dispose, which clears the handlers.
  onComplete_.Invoke(*this);
  Dispose();
}

void BaseQueueAction::Dispose() {
  if (isDisposed_)
    return;
  // Set before the clean-up, so a Dispose called again from within it returns at the top.
  isDisposed_ = true;
  isExecuting_ = false;
  delayTimer_.Reset();
  onExecute_.Clear();
  onStart_.Clear();
  onComplete_.Clear();
  lifetime_.Renew();
  // The handle is emptied before the despawn, and no member is touched after it, since the object
  // then belongs to the pool again.
  if (pool)
    std::exchange(pool, {}).Despawn();
}

}  // namespace zorrel::screens
