// A timeline track that plays named clips on an object's legacy animation player while its
// clip covers the time: a door that swings, a bag that folds, started from the timeline.
#pragma once

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"

namespace zorrel::screens {

class CustomAnimationBehaviour final : public animation::PlayableBehaviour {
 public:
  std::string animationName;
  float startTime = 0;
  animation::WrapMode wrapMode = animation::WrapMode::Once;
  bool crossFade = false;
  float speed = 1;
};

class CustomAnimationClip final : public animation::ClipAsset {
 public:
  std::string animationName;
  float startTime = 0;
  animation::WrapMode wrapMode = animation::WrapMode::Once;
  bool crossFade = false;
  float speed = 1;

  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;
};
ZORREL_REFLECT(CustomAnimationClip, animationName, startTime, wrapMode, crossFade, speed)

class CustomAnimationMixerBehaviour final : public animation::MixerBehaviour {
 public:
  void ProcessFrame(const animation::PlayableBehaviour::Frame& frame,
                    const std::vector<Input>& inputs) override;
};

class CustomAnimationTrack final : public animation::CustomTrackKind {
 public:
  std::unique_ptr<animation::MixerBehaviour> CreateMixer(
      animation::TimelinePlayer& player, animation::TimelineTrack& track) const override;
};

}  // namespace zorrel::screens
