// Cancellation: a source that can be cancelled once, and tokens that observe it. Every object
// has one as its Lifetime; subscriptions, tweens, invokes and task waits tied to it never run
// again once it is cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Event.h"
#include "platform/engine/IntrusiveList.h"
#include "platform/engine/Subscription.h"

namespace zorrel {

namespace detail {

struct CancellationState;

// One callback waiting for a cancellation, in the state's list in the order of registration.
struct CancellationLink {
  CancellationLink* prev = nullptr;
  CancellationLink* next = nullptr;
  void (*callback)(void*) = nullptr;
  void* context = nullptr;
  // Keeps the state alive while a caller-owned link waits in its list; empty for held ones.
  std::shared_ptr<CancellationState> keep;
  // A callback the state holds itself (given as a std::function); 0 for a caller-owned link.
  std::uint64_t heldId = 0;
};

struct HeldCancellationCallback final : CancellationLink {
  std::function<void()> function;
};

struct CancellationState final : SubscriptionSource, IntrusiveList<CancellationLink> {
  bool cancelled = false;
  std::uint64_t nextId = 0;
  std::vector<Subscription> owned;  // dropped when cancelled

  CancellationState() = default;
  CancellationState(const CancellationState&) = delete;
  CancellationState& operator=(const CancellationState&) = delete;
  ~CancellationState() override {
    // Only held callbacks can still be linked: a caller-owned link keeps the state alive.
    while (head != nullptr) {
      CancellationLink* link = head;
      Unlink(*link);
      delete static_cast<HeldCancellationCallback*>(link);
    }
  }

  // A held callback's subscription was dropped before the cancellation.
  void Unsubscribe(std::uint64_t id) override {
    for (CancellationLink* link = head; link != nullptr; link = link->next) {
      if (link->heldId == id) {
        Unlink(*link);
        // Destroyed after unlinking: its captures may unsubscribe more.
        delete static_cast<HeldCancellationCallback*>(link);
        return;
      }
    }
  }

  // Runs every callback in registration order. One unlinked while earlier ones run is skipped;
  // held callbacks are destroyed only once all have run, as their captures may own
  // subscriptions to the callbacks after them.
  void Cancel() {
    cancelled = true;
    CancellationLink* ran = nullptr;  // the held callbacks that ran, chained through `next`
    CancellationLink* ranTail = nullptr;
    while (head != nullptr) {
      CancellationLink& link = *head;
      Unlink(link);
      void (*callback)(void*) = link.callback;
      void* context = link.context;
      if (link.heldId != 0) {
        (ranTail != nullptr ? ranTail->next : ran) = &link;
        ranTail = &link;
      }
      // A caller's link may be gone once its callback returns: it is emptied first.
      std::shared_ptr<CancellationState> keep = std::move(link.keep);
      callback(context);
    }
    while (ran != nullptr) {
      CancellationLink* held = ran;
      ran = held->next;
      delete static_cast<HeldCancellationCallback*>(held);
    }
    auto dropped = std::move(owned);
    dropped.clear();
  }
};

// Every pooled object renews its lifetime when it goes back to its pool: its states come from
// pooled blocks, so a warm game recycles without the heap.
inline std::shared_ptr<CancellationState> MakeCancellationState() {
  return std::allocate_shared<CancellationState>(PooledAllocator<CancellationState>{});
}

}  // namespace detail

// A caller-owned registration for a cancellation callback: it lives where the caller keeps it
// (a coroutine frame, a member), so registering allocates nothing. Destroying or resetting it
// before the cancellation unregisters the callback.
class CancellationRegistration : private detail::CancellationLink {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Reset(); }

  // Unregisters now; a second call, or one after the callback ran, does nothing.
  void Reset() noexcept {
    if (std::shared_ptr<detail::CancellationState> state = std::move(keep))
      state->Unlink(*this);
  }
  bool IsRegistered() const { return keep != nullptr; }

 private:
  friend class CancellationToken;
};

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
    auto* held = new detail::HeldCancellationCallback();
    held->function = std::move(callback);
    held->heldId = ++state_->nextId;
    held->context = &held->function;
    held->callback = [](void* function) { (*static_cast<std::function<void()>*>(function))(); };
    state_->PushBack(*held);
    return Subscription(std::weak_ptr<SubscriptionSource>(state_), held->heldId);
  }

  // Calls `callback(context)` once when the token is cancelled, at once when it already is,
  // unless `registration` is reset or destroyed first. A registration still waiting on another
  // token is moved over. Allocates nothing.
  void OnCancelled(CancellationRegistration& registration, void (*callback)(void*),
                   void* context) const {
    registration.Reset();
    if (!state_)
      return;
    if (state_->cancelled) {
      callback(context);
      return;
    }
    registration.callback = callback;
    registration.context = context;
    registration.keep = state_;
    state_->PushBack(registration);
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
  CancellationSource() : state_(detail::MakeCancellationState()) {}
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
    state->Cancel();
  }

  // Cancels the current tokens and starts a fresh, uncancelled lifetime (pooled objects).
  void Renew() {
    Cancel();
    state_ = detail::MakeCancellationState();
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace zorrel
