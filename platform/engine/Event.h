// A multicast event: handlers run in subscription order. A dispatch walks the handlers present
// when it starts; one unsubscribed during the dispatch is skipped if not reached yet, one added
// during it runs from the next dispatch. Dispatching allocates nothing: a handler is held
// shared, so one that unsubscribes itself keeps running to its end without being copied. A
// handler may own subscriptions (even its own): it is destroyed only once the event is done
// with its list. The owner keeps the Event and alone fires or clears it; everyone else gets its
// EventSink, which subscribes and nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Subscription.h"

namespace zorrel {

template <class... Args>
class EventSink;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  Subscription Subscribe(Handler handler) {
    const std::uint64_t id = ++state_->nextId;
    state_->slots.push_back(Slot{id, std::make_shared<const Handler>(std::move(handler))});
    return Subscription(std::weak_ptr<SubscriptionSource>(state_), id);
  }

  void Invoke(Args... args) {
    // Keep the state alive even if a handler destroys the event's owner.
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->slots.size();
    ++state->depth;
    for (std::size_t i = 0; i < count; ++i) {
      if (state->slots[i].handler) {
        std::shared_ptr<const Handler> handler = state->slots[i].handler;
        (*handler)(args...);
      }
    }
    if (--state->depth == 0) {
      state->Compact();
    }
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  // The subscribe side, for the owner to hand out.
  EventSink<Args...> Sink() { return EventSink<Args...>(*this); }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& slot : state_->slots)
      n += slot.handler ? 1 : 0;
    return n;
  }
  bool HasSubscribers() const { return Count() > 0; }
  // Drops every handler (their subscriptions become empty).
  void Clear() {
    std::shared_ptr<State> state = state_;
    ++state->depth;  // a handler's destruction may unsubscribe others: the list stays put
    for (std::size_t i = 0; i < state->slots.size(); ++i) {
      std::shared_ptr<const Handler> dead = std::move(state->slots[i].handler);
      state->dirty = true;
    }
    if (--state->depth == 0)
      state->Compact();
  }

 private:
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<const Handler> handler;
  };
  struct State final : SubscriptionSource {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int depth = 0;
    bool dirty = false;
    void Unsubscribe(std::uint64_t id) override {
      // Destroyed last: its captures may unsubscribe more.
      std::shared_ptr<const Handler> dead;
      for (auto& slot : slots) {
        if (slot.id == id) {
          dead = std::move(slot.handler);
          dirty = true;
          break;
        }
      }
      if (depth == 0)
        Compact();
    }
    void Compact() {
      if (!dirty)
        return;
      std::erase_if(slots, [](const Slot& slot) { return !slot.handler; });
      dirty = false;
    }
  };
  std::shared_ptr<State> state_;
};

// What an event's owner hands to everyone else: subscribing and reading how many listen, but
// neither firing nor dropping others' handlers. It points at the event and owns nothing, so it
// is taken where it is used, not kept past the event's owner; the subscriptions it gives are
// safe to keep and drop at any time, as the event's own are.
template <class... Args>
class EventSink {
 public:
  using Handler = typename Event<Args...>::Handler;

  explicit EventSink(Event<Args...>& event) : event_(&event) {}

  Subscription Subscribe(Handler handler) const { return event_->Subscribe(std::move(handler)); }
  std::size_t Count() const { return event_->Count(); }
  bool HasSubscribers() const { return event_->HasSubscribers(); }

 private:
  Event<Args...>* event_;
};

}  // namespace zorrel
