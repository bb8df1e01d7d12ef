// Keeping many subscriptions together: a screen or a component adds what it subscribes to one
// composite and drops them all at once, or ties them to its object's lifetime.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Subscription.h"

namespace zorrel::rx {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&&) noexcept = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Clear(); }

  // Keeps `subscription`; once disposed, whatever is added is dropped at once.
  void Add(Subscription subscription) {
    if (disposed_)
      return;
    subscriptions_.push_back(std::move(subscription));
  }
  // Drops every subscription held; more can be added afterwards.
  void Clear() {
    auto dropped = std::move(subscriptions_);
    subscriptions_.clear();
    dropped.clear();
  }
  // Drops every subscription held, and every one added from now on.
  void Dispose() {
    disposed_ = true;
    Clear();
  }
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return subscriptions_.size(); }

 private:
  std::vector<Subscription> subscriptions_;
  bool disposed_ = false;
};

// Ties a subscription to a composite, or to a lifetime (dropped when it is cancelled, at once
// when it already is).
inline void AddTo(Subscription subscription, CompositeDisposable& composite) {
  composite.Add(std::move(subscription));
}
inline void AddTo(Subscription subscription, const CancellationToken& lifetime) {
  lifetime.Own(std::move(subscription));
}

}  // namespace zorrel::rx
