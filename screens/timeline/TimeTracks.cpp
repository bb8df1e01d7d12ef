/*
 * Changes the game's time scale and moves the timeline's own position from clips. The time-scale
 * behaviour acts by itself each frame. The time machine works through its mixer: CreateMixer
 * collects the marker positions up front, then ProcessFrame goes over the weighted inputs and
 * carries out their jumps on the director.
 */
#include "screens/timeline/TimeTracks.h"

#include <typeinfo>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace zorrel::screens {

void TimeScaleBehaviour::ProcessFrame(const Frame&) {
  // The scale is one global value written again each frame, so other code that sets it while the
  // clip plays is overridden.
  engine::Time::SetTimeScale(timeScale);
}

void TimeScaleBehaviour::OnBehaviourPause(const Frame&) {
  engine::Time::SetTimeScale(1);
}

std::unique_ptr<animation::PlayableBehaviour> TimeScaleClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  auto behaviour = std::make_unique<TimeScaleBehaviour>();
  behaviour->timeScale = timeScale;
  return behaviour;
}

std::unique_ptr<animation::PlayableBehaviour> TimeMachineClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  // The behaviour keeps a plain pointer to this clip, so the clip must outlive it.
  auto behaviour = std::make_unique<TimeMachineBehaviour>(this);
  behaviour->action = action;
  behaviour->condition = condition;
  behaviour->markerToJumpTo = markerToJumpTo;
  behaviour->markerLabel = markerLabel;
  behaviour->timeToJumpTo = timeToJumpTo;
  return behaviour;
}

std::unique_ptr<animation::MixerBehaviour> TimeMachineTrack::CreateMixer(
    animation::TimelinePlayer& player, animation::TimelineTrack& track) const {
  auto mixer = std::make_unique<TimeMachineMixerBehaviour>();
  mixer->director = &player;
  for (const animation::TimelineClip& clip : track.clips) {
    const auto* machine = dynamic_cast<const TimeMachineClip*>(clip.asset.get());
    // Only Marker clips become jump targets, and their condition is not looked at. emplace keeps
    // an existing entry: with the same label at 2 s and 5 s, jumps go to 2 s.
    if (machine != nullptr && machine->action == TimeMachineBehaviour::TimeMachineAction::Marker)
      mixer->markerClips.emplace(machine->markerLabel, clip.start);
  }
  return mixer;
}

void TimeMachineMixerBehaviour::ProcessFrame(const animation::PlayableBehaviour::Frame&,
                                             const std::vector<Input>& inputs) {
  // CreateMixer sets the director; a mixer made any other way has none and does nothing.
  if (director == nullptr)
    return;
  using Action = TimeMachineBehaviour::TimeMachineAction;
  for (const Input& input : inputs) {
    // The behaviour is final: its exact type says what a cast search would.
    auto* behaviour =
        input.behaviour != nullptr && typeid(*input.behaviour) == typeid(TimeMachineBehaviour)
            ? static_cast<TimeMachineBehaviour*>(input.behaviour)
            : nullptr;
    if (input.weight <= 0 || behaviour == nullptr || behaviour->clipExecuted ||
        !behaviour->ConditionMet())
      continue;
    switch (behaviour->action) {
      case Action::JumpToTime:
        // Not marked done: the jump repeats whenever the clip is reached again.
        director->SetTime(behaviour->timeToJumpTo);
        break;
      case Action::JumpToMarker: {
        auto marker = markerClips.find(behaviour->markerToJumpTo);
        if (marker != markerClips.end()) {
          // The jump lands on the start of the marker's clip, as the track had it when the mixer
          // was made.
          director->SetTime(marker->second);
        } else if (const TimeMachineClip* clip = behaviour->clip();
                   clip != nullptr && !clip->missingMarkerLogged_) {
          clip->missingMarkerLogged_ = true;
          engine::Debug::LogError(fmt::format(
              "[TimeMachine] {} jumps to the marker '{}', which its track does not have",
              director->gameObject().name(), behaviour->markerToJumpTo));
        }
        break;
      }
      case Action::Pause:
        behaviour->clipExecuted = true;
        break;
      case Action::Marker:
        // A marker does nothing when reached; its start is already in markerClips.
        break;
    }
  }
}

}  // namespace zorrel::screens
