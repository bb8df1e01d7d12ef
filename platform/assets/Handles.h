// Load handles of the addressable asset system: one handle stands for one operation (an asset,
// a scene, a label's locations, a custom operation). It is valid or empty; done or not; it has a
// status, a result, an error text and a completion event that fires once. The untyped handle and
// the typed one share the same operation and convert both ways; converting to the wrong asset
// type is an error.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Event.h"

namespace zorrel::assets {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class InvalidKeyException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The shared state of one operation.
struct Operation {
  std::string debugName;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  bool done = false;
  bool released = false;
  float progress = 0;
  std::any result;  // a std::shared_ptr<T> of the operation's result type
  std::type_index resultType = typeid(void);
  std::string error;
  Event<> completed;
  // Finishes the operation now when the asset system can (a synchronous wait).
  std::function<void()> waitForCompletion;

  void Complete(std::any value, std::type_index type, bool success, std::string errorText);
};

class AsyncOperationHandle {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<Operation> op) : op_(std::move(op)) {}

  bool IsValid() const { return op_ != nullptr && !op_->released; }
  bool IsDone() const { return op_ && op_->done; }
  AsyncOperationStatus Status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
  float PercentComplete() const { return op_ ? op_->progress : 0; }
  const std::string& OperationException() const;
  const std::string& DebugName() const;
  // Raised once when done; at once for a handle that is already done.
  Subscription OnCompleted(std::function<void(AsyncOperationHandle)> handler) const;
  // Finishes a pending operation at once and tells whether it succeeded.
  bool WaitForCompletion() const;
  // Waits until done; fails with the operation's error when it failed.
  async::Task<> Task() const;
  std::any Result() const { return op_ ? op_->result : std::any(); }

  const std::shared_ptr<Operation>& operation() const { return op_; }
  friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
    return a.op_ == b.op_;
  }

 protected:
  std::shared_ptr<Operation> op_;
};

template <class T>
class TypedHandle : public AsyncOperationHandle {
 public:
  TypedHandle() = default;
  explicit TypedHandle(std::shared_ptr<Operation> op) : AsyncOperationHandle(std::move(op)) {}
  // The typed view of an untyped handle; fails when the operation's result is of another type.
  static TypedHandle Convert(const AsyncOperationHandle& handle) {
    if (handle.operation() && handle.operation()->done && handle.operation()->result.has_value() &&
        handle.operation()->resultType != typeid(T)) {
      throw std::runtime_error("Cannot convert the handle of " + handle.DebugName() +
                               " to the asked asset type");
    }
    return TypedHandle(handle.operation());
  }
  std::shared_ptr<T> Result() const {
    if (!op_ || !op_->result.has_value())
      return nullptr;
    if (const auto* value = std::any_cast<std::shared_ptr<T>>(&op_->result))
      return *value;
    return nullptr;
  }
  // The task holds a copy of the handle: the handle it was asked of may go before the load ends
  // (a wait that was cancelled with its owner).
  async::Task<std::shared_ptr<T>> Task() const { return Await(*this); }

 private:
  static async::Task<std::shared_ptr<T>> Await(TypedHandle handle) {
    co_await handle.AsyncOperationHandle::Task();
    co_return handle.Result();
  }

 public:
};

}  // namespace zorrel::assets
