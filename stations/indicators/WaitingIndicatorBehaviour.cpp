#include "stations/indicators/WaitingIndicatorBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<WaitingIndicatorBehaviour>(
         "WaitingIndicatorBehaviour"),
     true);
}  // namespace

void WaitingIndicatorBehaviour::Initialise(float duration, std::function<void()> completeCallback) {
  duration_ = duration;
  remaining_ = duration;
  completeCallback_ = std::move(completeCallback);
  isActive_ = true;
  gameObject().SetActive(true);
}

void WaitingIndicatorBehaviour::Disable() {
  isActive_ = false;
  completeCallback_ = nullptr;
  gameObject().SetActive(false);
}

void WaitingIndicatorBehaviour::Update() {
  if (!isActive_)
    return;
  remaining_ -= engine::Time::deltaTime();
  if (remaining_ > 0)
    return;
  std::function<void()> callback = std::move(completeCallback_);
  Disable();
  if (callback)
    callback();
}

}  // namespace zorrel::stations
