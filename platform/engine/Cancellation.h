// Cancellation: a source that can be cancelled once, and tokens that observe it. Every object
// has one as its Lifetime; subscriptions, tweens, invokes and task waits tied to it never run
// again once it is cancelled.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"

namespace zorrel {

namespace detail {
struct CancellationState {
  bool cancelled = false;
  Event<> onCancelled;
  std::vector<Subscription> owned;  // dropped when cancelled
};
}  // namespace detail

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
      : state_(std::move(state)) {}

  static CancellationToken None() { return {}; }

  bool IsCancelled() const { return state_ && state_->cancelled; }
  bool CanBeCancelled() const { return static_cast<bool>(state_); }

  // Calls `callback` once when the token is cancelled; at once when it already is.
  Subscription OnCancelled(std::function<void()> callback) const {
    if (!state_)
      return {};
    if (state_->cancelled) {
      callback();
      return {};
    }
    return state_->onCancelled.Subscribe(std::move(callback));
  }

  // Keeps `subscription` until the token is cancelled, then drops it (unsubscribing it).
  void Own(Subscription subscription) const {
    if (!state_ || state_->cancelled)
      return;  // dropping it unsubscribes at once
    state_->owned.push_back(std::move(subscription));
  }

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
    return a.state_ == b.state_;
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;
  CancellationSource(CancellationSource&&) noexcept = default;
  CancellationSource& operator=(CancellationSource&&) noexcept = default;
  ~CancellationSource() = default;  // dropping a source does not cancel its tokens

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancelled() const { return state_->cancelled; }

  void Cancel() {
    if (state_->cancelled)
      return;
    auto state = state_;
    state->cancelled = true;
    state->onCancelled.Invoke();
    state->onCancelled.Clear();
    auto owned = std::move(state->owned);
    owned.clear();
  }

  // Cancels the current tokens and starts a fresh, uncancelled lifetime (pooled objects).
  void Renew() {
    Cancel();
    state_ = std::make_shared<detail::CancellationState>();
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace zorrel
