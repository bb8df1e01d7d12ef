/*
 * Resolves a clip's method name and argument once, when its behaviour is made, and calls the
 * result on the bound object when the clip starts to play.
 */
#include "screens/timeline/EventTrack.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::screens {

std::unique_ptr<animation::PlayableBehaviour> EventClip::CreateBehaviour(
    animation::TimelinePlayer& player) const {
  if (method.empty() || method == "none")
    return std::make_unique<EventBehaviour>(std::nullopt);
  std::string error;
  std::optional<animation::BoundMessage> message =
      animation::MessageRegistry::Resolve(method, argument, error);
  // The flag sits on the clip, not the behaviour, so making another behaviour does not log again.
  if (!message && !logged_) {
    logged_ = true;
    engine::Debug::LogError(fmt::format("[EventTrack] {} cannot call {}: {}",
                                        player.gameObject().name(), method, error));
  }
  return std::make_unique<EventBehaviour>(std::move(message));
}

void EventBehaviour::OnBehaviourPlay(const Frame& frame) {
  if (!message_)
    return;
  // The binding may be the object itself or one of its components, in which case the component's
  // owner receives the call.
  engine::GameObject* object = dynamic_cast<engine::GameObject*>(frame.binding);
  if (auto* component = dynamic_cast<engine::Component*>(frame.binding))
    object = &component->gameObject();
  if (object != nullptr)
    message_->Call(*object);
}

}  // namespace zorrel::screens
