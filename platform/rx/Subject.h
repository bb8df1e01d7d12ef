// A stream the game pushes values into by hand; its subscribers get each value in subscription
// order (a subscriber added while a value is delivered gets the next one).
#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/rx/Observable.h"

namespace zorrel::rx {

template <class T>
class Subject {
 public:
  Subject() : event_(std::make_shared<Event<const T&>>()) {}

  void OnNext(const T& value) { event_->Invoke(value); }
  Subscription Subscribe(typename Observable<T>::Observer observer) const {
    return event_->Subscribe(std::move(observer));
  }
  bool HasObservers() const { return event_->HasSubscribers(); }

  // The stream, without the right to push into it; it stops emitting once the subject is gone.
  Observable<T> AsObservable() const {
    return Observable<T>([weak = std::weak_ptr<Event<const T&>>(event_)](
                             typename Observable<T>::Observer observer) -> Subscription {
      auto event = weak.lock();
      if (!event)
        return {};
      return event->Subscribe(std::move(observer));
    });
  }

 private:
  std::shared_ptr<Event<const T&>> event_;
};

}  // namespace zorrel::rx
