// Timeline tracks that act on time itself: a time-scale track that slows or speeds the whole
// game while its clip plays (a slow-motion reward), a time-machine track of named markers and
// jumps (a serving animation that loops on its middle part), and a marker track whose clips
// only name positions for playing and jumping by name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/animation/Timeline.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::screens {

class TimeScaleBehaviour final : public animation::PlayableBehaviour {
 public:
  float timeScale = 1;
  void ProcessFrame(const Frame& frame) override;
  // Left, stopped or destroyed: the game runs at normal speed again (1, not what it was before).
  void OnBehaviourPause(const Frame& frame) override;
};

class TimeScaleClip final : public animation::ClipAsset {
 public:
  float timeScale = 1;
  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;
};
ZORREL_REFLECT(TimeScaleClip, timeScale)

class TimeScaleTrack final : public animation::CustomTrackKind {};

class TimeMachineClip;

class TimeMachineBehaviour final : public animation::PlayableBehaviour {
 public:
  enum class TimeMachineAction { Marker = 0, JumpToTime = 1, JumpToMarker = 2, Pause = 3 };
  enum class Condition { Always = 0, Never = 1 };

  explicit TimeMachineBehaviour(const TimeMachineClip* clip = nullptr) : clip_(clip) {}
  TimeMachineAction action = TimeMachineAction::Marker;
  Condition condition = Condition::Always;
  std::string markerToJumpTo;
  std::string markerLabel;
  float timeToJumpTo = 0;
  bool clipExecuted = false;

  bool ConditionMet() const { return condition == Condition::Always; }
  // The clip it was made from (for its log-once flag), or null.
  const TimeMachineClip* clip() const { return clip_; }

 private:
  const TimeMachineClip* clip_;
};
ZORREL_REFLECT_ENUM(TimeMachineBehaviour::TimeMachineAction, Marker, JumpToTime, JumpToMarker,
                    Pause)
ZORREL_REFLECT_ENUM(TimeMachineBehaviour::Condition, Always, Never)

class TimeMachineClip final : public animation::ClipAsset {
 public:
  TimeMachineBehaviour::TimeMachineAction action = TimeMachineBehaviour::TimeMachineAction::Marker;
  TimeMachineBehaviour::Condition condition = TimeMachineBehaviour::Condition::Always;
  std::string markerToJumpTo;
  std::string markerLabel;
  float timeToJumpTo = 0;

  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;

 private:
  friend class TimeMachineMixerBehaviour;
  // A jump to a label the track lacks is said once per clip, not once a frame.
  mutable bool missingMarkerLogged_ = false;
};
ZORREL_REFLECT(TimeMachineClip, action, condition, markerToJumpTo, markerLabel, timeToJumpTo)

class TimeMachineMixerBehaviour final : public animation::MixerBehaviour {
 public:
  // The label of each `Marker` clip of the track to its start; the first clip of a label wins.
  std::unordered_map<std::string, double> markerClips;
  animation::TimelinePlayer* director = nullptr;

  void ProcessFrame(const animation::PlayableBehaviour::Frame& frame,
                    const std::vector<Input>& inputs) override;
};

class TimeMachineTrack final : public animation::CustomTrackKind {
 public:
  std::unique_ptr<animation::MixerBehaviour> CreateMixer(
      animation::TimelinePlayer& player, animation::TimelineTrack& track) const override;
};

class MarkerClip final : public animation::ClipAsset {};
ZORREL_REFLECT(MarkerClip)

class MarkerTrack final : public animation::CustomTrackKind {};

}  // namespace zorrel::screens
