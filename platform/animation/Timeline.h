// Timelines: authored tracks of clips and markers played against time by a player component.
// Built-in tracks drive bound objects (animation states, object activation, signals that call a
// registered method); custom track types bring their own per-frame behaviours, made fresh from
// their clip templates every time the player builds its graph (a start after a stop).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Messages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::animation {

class TimelinePlayer;
struct TimelineTrack;

// What a clip of a custom track does while it plays.
class PlayableBehaviour {
 public:
  struct Frame {
    double localTime = 0;  // seconds since the clip's start
    double duration = 0;   // the clip's length
    float weight = 0;      // 1 while the clip covers the player's time
    float deltaTime = 0;   // the frame's step, scaled as the player's time moves
    TimelinePlayer* player = nullptr;
    engine::Object* binding = nullptr;  // the object bound to the track, may be null
  };
  virtual ~PlayableBehaviour() = default;
  virtual void OnBehaviourPlay(const Frame&) {}
  virtual void OnBehaviourPause(const Frame&) {}
  virtual void ProcessFrame(const Frame&) {}
};

// The per-track mixer of a custom track: sees every clip's behaviour and weight each frame.
class MixerBehaviour {
 public:
  struct Input {
    PlayableBehaviour* behaviour = nullptr;
    const struct TimelineClip* clip = nullptr;
    float weight = 0;
    double localTime = 0;
  };
  virtual ~MixerBehaviour() = default;
  virtual void ProcessFrame(const PlayableBehaviour::Frame& frame,
                            const std::vector<Input>& inputs) {
    (void)frame;
    (void)inputs;
  }
};

// The authored settings of a clip (its template); custom clip kinds derive from it.
class ClipAsset {
 public:
  virtual ~ClipAsset() = default;
  // A fresh behaviour copied from the template (none for clips that only mark a time).
  virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(TimelinePlayer& /*player*/) const {
    return nullptr;
  }
};

// The clip of an animation track: the animator state it plays.
class AnimationClipAsset final : public ClipAsset {
 public:
  std::string stateName;
};
ZORREL_REFLECT(AnimationClipAsset, stateName)

// The clip of an activation track: its object is active while the clip covers the time.
class ActivationClipAsset final : public ClipAsset {};
ZORREL_REFLECT(ActivationClipAsset)

// A kind of custom track: makes the mixer of one track for the player building its graph.
class CustomTrackKind {
 public:
  virtual ~CustomTrackKind() = default;
  virtual std::unique_ptr<MixerBehaviour> CreateMixer(TimelinePlayer& player,
                                                      TimelineTrack& track) const;
};

struct TimelineClip {
  std::string displayName;
  double start = 0;
  double duration = 1;
  std::shared_ptr<ClipAsset> asset;
  double end() const { return start + duration; }
};

struct TimelineMarker {
  double time = 0;
  std::string method;  // called on the bound object's components when the player passes it
  MessageArgument argument;
};

enum class TrackType { Group, Animation, Activation, Signal, Marker, Custom };

struct TimelineTrack {
  std::string name;
  TrackType type = TrackType::Custom;
  std::string typeName;  // the custom kind's name, for lookups by type
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<TimelineMarker> markers;
  std::vector<std::shared_ptr<TimelineTrack>> children;  // group tracks
  std::shared_ptr<const CustomTrackKind> kind;           // custom tracks
  TimelineTrack* parent = nullptr;

  bool IsMutedInHierarchy() const {
    return muted || (parent != nullptr && parent->IsMutedInHierarchy());
  }
  double end() const;
};

class TimelineAsset {
 public:
  std::vector<std::shared_ptr<TimelineTrack>> rootTracks;

  // Adds a track at the root or under `group`, and links its parent.
  TimelineTrack& AddTrack(std::string name, TrackType type, TimelineTrack* group = nullptr);
  // Every track that produces output (all but groups), nested ones included, in authored order.
  std::vector<TimelineTrack*> GetOutputTracks() const;
  // The same into `out` (cleared first), for callers that keep the vector between frames.
  void GetOutputTracks(std::vector<TimelineTrack*>& out) const;
  double duration() const;
};

enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Paused, Playing };
ZORREL_REFLECT_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual)
ZORREL_REFLECT_ENUM(DirectorWrapMode, Hold, Loop, None)

// An object a document binds to a track of the player's timeline, by the track's name.
struct TimelineBinding {
  std::string track;
  engine::Ref<engine::Object> object;
};

class TimelinePlayer final : public engine::Component {
 public:
  // Documents give it by catalogue key ({ "asset": "Timelines/CountUp" }).
  std::shared_ptr<TimelineAsset> playableAsset;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  bool playOnAwake = false;
  // How fast the player's time runs against its update clock (2: twice as fast).
  float speed = 1;
  // Applied to the tracks of those names when the player wakes; a name no output track has is
  // logged.
  std::vector<TimelineBinding> bindings;

  double time() const { return time_; }
  void SetTime(double time) { time_ = time; }
  double duration() const { return playableAsset ? playableAsset->duration() : 0; }
  PlayState state() const { return state_; }

  void Play();
  void Pause();
  void Resume() { Play(); }
  // Ends playback and drops the graph (behaviours are made anew on the next start); fires
  // `stopped`. The time stays where it is.
  void Stop();
  // Applies the timeline at the current time without playing.
  void Evaluate();

  void SetGenericBinding(const TimelineTrack* track, engine::Object* object);
  engine::Object* GetGenericBinding(const TimelineTrack* track) const;

  EventSink<TimelinePlayer&> stopped() { return stopped_.Sink(); }
  EventSink<TimelinePlayer&> played() { return played_.Sink(); }
  EventSink<TimelinePlayer&> paused() { return paused_.Sink(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct ClipState {
    std::unique_ptr<PlayableBehaviour> behaviour;
    bool playing = false;
  };
  struct TrackGraph {
    TimelineTrack* track = nullptr;
    std::unique_ptr<MixerBehaviour> mixer;
    std::vector<ClipState> clips;
    std::vector<MixerBehaviour::Input> inputs;
  };
  struct Binding {
    const TimelineTrack* track;
    engine::Ref<engine::Object> object;
  };
  void BuildGraph();
  void DestroyGraph();
  void ApplyBindings();
  void Apply(double previous, float deltaTime, bool firing);

  double time_ = 0;
  double lastEvaluated_ = 0;
  PlayState state_ = PlayState::Paused;
  bool graphBuilt_ = false;
  std::vector<TrackGraph> graph_;
  // The asset the graph was built from: its tracks stay alive while the graph points into them,
  // even when another asset is set in the meantime.
  std::shared_ptr<TimelineAsset> graphAsset_;
  std::vector<Binding> bindings_;
  std::vector<TimelineTrack*> outputs_;  // scratch of Apply, kept so a frame allocates nothing
  Event<TimelinePlayer&> stopped_;
  Event<TimelinePlayer&> played_;
  Event<TimelinePlayer&> paused_;
};
ZORREL_REFLECT(TimelinePlayer, (playableAsset, reflect::NotSaved{}), timeUpdateMode,
               extrapolationMode, playOnAwake, speed, (bindings, reflect::NotSaved{}))

}  // namespace zorrel::animation
