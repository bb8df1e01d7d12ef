// One list of callbacks of the in-object bus: subscription order, a dispatch walks the
// callbacks present when it began, and a callback may (un)subscribe anyone during it. Handles
// are Subscriptions on a control block the list owns, so a handle outliving the list is inert.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Subscription.h"

namespace zorrel::world {

template <class... Args>
class SignalList {
 public:
  using Callback = std::function<void(Args...)>;

  SignalList() : state_(std::make_shared<State>()) {}

  Subscription Add(Callback callback) {
    const std::uint64_t id = ++state_->nextId;
    state_->slots.push_back(Slot{id, std::make_shared<Callback>(std::move(callback))});
    return Subscription(std::weak_ptr<SubscriptionSource>(state_), id);
  }

  // A callback that throws stops the rest of the dispatch and reaches the sender; the list is
  // left consistent.
  void Invoke(Args... args) {
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->slots.size();
    Depth depth{*state};
    for (std::size_t i = 0; i < count; ++i) {
      // Held by a copy of the pointer (no allocation), so a callback that unsubscribes itself
      // runs to its end.
      std::shared_ptr<Callback> callback = state->slots[i].callback;
      if (callback)
        (*callback)(args...);
    }
  }

  // Drops every callback; the handles given so far become inert, as ids are never reused. The
  // storage is kept for the callbacks to come. Inside a dispatch of this list the list starts
  // over on new storage, and the running dispatch goes on over the callbacks it began with.
  void Reset() {
    if (state_->depth > 0) {
      state_ = std::make_shared<State>();
      return;
    }
    State& state = *state_;
    Depth depth{state};  // a callback's destruction may unsubscribe others: the list stays put
    for (std::size_t i = 0; i < state.slots.size(); ++i) {
      std::shared_ptr<Callback> dead = std::move(state.slots[i].callback);
      state.dirty = true;
    }
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& slot : state_->slots)
      n += slot.callback ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<Callback> callback;
  };
  struct State final : SubscriptionSource {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int depth = 0;
    bool dirty = false;
    void Unsubscribe(std::uint64_t id) override {
      for (auto& slot : slots) {
        if (slot.id == id) {
          slot.callback.reset();
          dirty = true;
          break;
        }
      }
      Compact();
    }
    void Compact() {
      if (depth != 0 || !dirty)
        return;
      std::erase_if(slots, [](const Slot& slot) { return !slot.callback; });
      dirty = false;
    }
  };
  struct Depth {
    State& state;
    explicit Depth(State& s) : state(s) { ++state.depth; }
    ~Depth() {
      --state.depth;
      state.Compact();
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace zorrel::world
