/*
 * Starts named animations on the bound player from timeline clips. CreateBehaviour copies a clip's
 * settings into a behaviour, and the track's mixer reads them back each frame for the inputs that
 * carry weight.
 */
#include "screens/timeline/CustomAnimationTrack.h"

#include "screens/timeline/TimelineCurve.h"

namespace zorrel::screens {

std::unique_ptr<animation::PlayableBehaviour> CustomAnimationClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  auto behaviour = std::make_unique<CustomAnimationBehaviour>();
  behaviour->animationName = animationName;
  behaviour->startTime = startTime;
  behaviour->wrapMode = wrapMode;
  behaviour->crossFade = crossFade;
  behaviour->speed = speed;
  return behaviour;
}

std::unique_ptr<animation::MixerBehaviour> CustomAnimationTrack::CreateMixer(
    animation::TimelinePlayer&, animation::TimelineTrack&) const {
  return std::make_unique<CustomAnimationMixerBehaviour>();
}

void CustomAnimationMixerBehaviour::ProcessFrame(const animation::PlayableBehaviour::Frame& frame,
                                                 const std::vector<Input>& inputs) {
  animation::Animation* player = BoundAs<animation::Animation>(frame.binding);
  if (player == nullptr)
    return;
  for (const Input& input : inputs) {
    const auto* clip = dynamic_cast<const CustomAnimationBehaviour*>(input.behaviour);
    if (input.weight <= 0 || clip == nullptr)
      continue;
    player->SetEnabled(true);
    animation::Animation::State* state = (*player)[clip->animationName];
    // This runs every frame, so a clip that already plays must be left alone; otherwise its time
    // would be set back to startTime each frame and it would never advance. An unknown name is
    // skipped too.
    if (state == nullptr || player->IsPlaying(clip->animationName))
      continue;
    state->time = clip->startTime;
    state->wrapMode = clip->wrapMode;
    // Both stop every other state of the player.
    if (clip->crossFade) {
      player->CrossFade(clip->animationName, 0.5f);
    } else {
      player->Play(clip->animationName);
    }
    // Speed is set only when the clip is started, like the time and wrap mode above.
    state->speed = clip->speed;
  }
}

}  // namespace zorrel::screens
