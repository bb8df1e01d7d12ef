// A timeline track whose clips call a method of a component on the bound object when they start
// playing: a serving animation that tells its station the food is down. A clip names the method
// as "ComponentType.Method" ("none" for nothing) with its argument as text; only methods their
// component type registered can be called, and the argument must convert to the method's
// parameter. A name or argument that does not resolve is logged once and the clip does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/animation/Messages.h"
#include "platform/animation/Timeline.h"

namespace zorrel::screens {

class EventBehaviour final : public animation::PlayableBehaviour {
 public:
  explicit EventBehaviour(std::optional<animation::BoundMessage> message)
      : message_(std::move(message)) {}
  void OnBehaviourPlay(const Frame& frame) override;

 private:
  std::optional<animation::BoundMessage> message_;
};

class EventClip final : public animation::ClipAsset {
 public:
  std::string method = "none";
  std::string argument;

  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;

 private:
  mutable bool logged_ = false;
};
ZORREL_REFLECT(EventClip, method, argument)

class EventTrack final : public animation::CustomTrackKind {};

}  // namespace zorrel::screens
