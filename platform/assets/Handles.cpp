/*
 * Records an operation's outcome once and passes it to callbacks and waiting coroutines through
 * one completion event. Callers that arrive after completion get the stored outcome without
 * subscribing. On an empty handle a callback is never called, while awaiting the task throws.
 */
#include "platform/assets/Handles.h"

namespace zorrel::assets {
namespace {
const std::string kEmpty;
}

void Operation::Complete(std::any value, std::type_index type, bool success,
                         std::string errorText) {
  if (done)
    return;
  result = std::move(value);
  resultType = type;
  status = success ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
  error = std::move(errorText);
  progress = 1;
  done = true;
  // Listeners run inside this call and read the operation through their handles, so its fields are
  // set first.
  completed.Invoke();
  completed.Clear();
}

const std::string& AsyncOperationHandle::OperationException() const {
  return op_ ? op_->error : kEmpty;
}
const std::string& AsyncOperationHandle::DebugName() const {
  return op_ ? op_->debugName : kEmpty;
}

Subscription AsyncOperationHandle::OnCompleted(
    std::function<void(AsyncOperationHandle)> handler) const {
  if (!op_)
    return {};
  if (op_->done) {
    handler(*this);
    return {};
  }
  // The operation's own event stores this listener; a shared pointer here would form a cycle that
  // keeps a pending operation alive.
  return op_->completed.Subscribe(
      [handler = std::move(handler), op = std::weak_ptr<Operation>(op_)] {
        if (auto alive = op.lock())
          handler(AsyncOperationHandle(alive));
      });
}

bool AsyncOperationHandle::WaitForCompletion() const {
  if (!op_)
    return false;
  if (!op_->done && op_->waitForCompletion)
    op_->waitForCompletion();
  return op_->done && op_->status == AsyncOperationStatus::Succeeded;
}

async::Task<> AsyncOperationHandle::Task() const {
  if (!op_)
    throw std::runtime_error("The load handle is empty");
  // The handle may be gone once the coroutine resumes, so the code after the wait uses only this
  // copy.
  std::shared_ptr<Operation> op = op_;
  if (!op->done) {
    // The listener alone holds the source: when the operation drops its listeners unfinished
    // (the run ended with the load pending), the source goes and this wait ends with Canceled.
    auto source = std::make_shared<async::CompletionSource<>>();
    // The awaiter shares the source's state, which lets the source itself move into the listener.
    auto finished = source->Wait({});
    Subscription sub =
        op->completed.Subscribe([source = std::move(source)] { source->TrySetResult(); });
    co_await finished;
  }
  if (op->status == AsyncOperationStatus::Failed)
    throw std::runtime_error(op->error);
}

}  // namespace zorrel::assets
