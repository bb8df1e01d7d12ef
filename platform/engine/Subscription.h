// A handle on one subscription (an event handler, a signal handler, a hook, a cancellation
// callback). Dropping the handle unsubscribes, so nothing outlives the object that subscribed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace zorrel {

// Whatever hands out subscriptions implements this on a control block that it owns through a
// shared_ptr; the subscription keeps a weak_ptr, so it is safe to drop after its source died.
class SubscriptionSource {
 public:
  virtual ~SubscriptionSource() = default;
  virtual void Unsubscribe(std::uint64_t id) = 0;
};

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<SubscriptionSource> source, std::uint64_t id)
      : source_(std::move(source)), id_(id) {}
  // A subscription that runs `release` once when it is dropped or reset.
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}

  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
      release_ = std::move(other.release_);
      other.release_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now; a second call does nothing. The handle is emptied first: unsubscribing
  // may destroy the handler that owns this very handle.
  void Reset() {
    std::shared_ptr<SubscriptionSource> source = std::exchange(source_, {}).lock();
    const std::uint64_t id = std::exchange(id_, 0);
    std::function<void()> release = std::exchange(release_, nullptr);
    if (source)
      source->Unsubscribe(id);
    if (release)
      release();
  }

  // Keeps the subscription alive until its source goes away (for subscriptions whose source
  // lives no longer than the subscriber, such as an object's own events).
  void Release() {
    source_.reset();
    id_ = 0;
    release_ = nullptr;
  }

  explicit operator bool() const { return !source_.expired() || static_cast<bool>(release_); }

 private:
  std::weak_ptr<SubscriptionSource> source_;
  std::uint64_t id_ = 0;
  std::function<void()> release_;
};

}  // namespace zorrel
