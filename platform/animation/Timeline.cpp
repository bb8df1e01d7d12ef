/*
 * Plays a timeline asset against scene objects. Update moves the time on and hands Apply the step
 * from the previous time to the new one; Evaluate applies the current time without a step and
 * sends no signals. Apply drives animation, activation and signal tracks directly from their clips
 * and markers, then runs the custom tracks through a graph of clip behaviours and mixers. That
 * graph is built by Play or Evaluate when absent, and torn down by Stop and OnDestroy. Bindings
 * are kept per track pointer, so they hold for the tracks of one asset.
 */
#include "platform/animation/Timeline.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/animation/Animator.h"
#include "platform/animation/TimelineFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace zorrel::animation {
namespace {

// A track may be bound to an object or to a component on it; both lead to the object. A null
// binding gives null, since dynamic_cast of a null pointer is null.
engine::GameObject* ObjectOf(engine::Object* bound) {
  if (auto* object = dynamic_cast<engine::GameObject*>(bound))
    return object;
  if (auto* component = dynamic_cast<engine::Component*>(bound))
    return &component->gameObject();
  return nullptr;
}

// Flattens groups depth first in authored order, leaving the groups themselves out. The raw
// pointers are borrowed from the asset.
void CollectOutputs(const std::vector<std::shared_ptr<TimelineTrack>>& tracks,
                    std::vector<TimelineTrack*>& out) {
  for (const auto& track : tracks) {
    if (track->type == TrackType::Group) {
      CollectOutputs(track->children, out);
    } else {
      out.push_back(track.get());
    }
  }
}

}  // namespace

std::unique_ptr<MixerBehaviour> CustomTrackKind::CreateMixer(TimelinePlayer&,
                                                             TimelineTrack&) const {
  return std::make_unique<MixerBehaviour>();
}

// Markers count as well as clips: a clip ending at 3 and a marker at 4.5 give 4.5. An empty track
// ends at 0.
double TimelineTrack::end() const {
  double end = 0;
  for (const auto& c : clips)
    end = std::max(end, c.end());
  for (const auto& m : markers)
    end = std::max(end, m.time);
  for (const auto& child : children)
    end = std::max(end, child->end());
  return end;
}

// `group` should be of type Group, as CollectOutputs does not look below other types. The returned
// reference survives growth of the list because each track has its own allocation.
TimelineTrack& TimelineAsset::AddTrack(std::string name, TrackType type, TimelineTrack* group) {
  auto track = std::make_shared<TimelineTrack>();
  track->name = std::move(name);
  track->type = type;
  track->parent = group;
  TimelineTrack& ref = *track;
  (group != nullptr ? group->children : rootTracks).push_back(std::move(track));
  return ref;
}

std::vector<TimelineTrack*> TimelineAsset::GetOutputTracks() const {
  std::vector<TimelineTrack*> out;
  GetOutputTracks(out);
  return out;
}

void TimelineAsset::GetOutputTracks(std::vector<TimelineTrack*>& out) const {
  out.clear();
  CollectOutputs(rootTracks, out);
}

double TimelineAsset::duration() const {
  double end = 0;
  for (const auto& track : rootTracks)
    end = std::max(end, track->end());
  return end;
}

// --- player ---

void TimelinePlayer::Awake() {
  // Bindings come before Play, so that mixers and behaviours created there can already look them
  // up.
  ApplyBindings();
  if (playOnAwake)
    Play();
}

void TimelinePlayer::ApplyBindings() {
  if (bindings.empty())
    return;
  if (!playableAsset) {
    engine::Debug::LogError(
        fmt::format("[Timeline] {} binds tracks but has no timeline asset", gameObject().name()));
    return;
  }
  const std::vector<TimelineTrack*> outputs = playableAsset->GetOutputTracks();
  for (const TimelineBinding& binding : bindings) {
    auto track = std::find_if(outputs.begin(), outputs.end(),
                              [&](const TimelineTrack* t) { return t->name == binding.track; });
    if (track == outputs.end()) {
      engine::Debug::LogError(
          fmt::format("[Timeline] {} binds the track '{}', which its timeline "
                      "does not have",
                      gameObject().name(), binding.track));
      continue;
    }
    SetGenericBinding(*track, binding.object.Get());
  }
}

void TimelinePlayer::SetGenericBinding(const TimelineTrack* track, engine::Object* object) {
  for (auto& b : bindings_) {
    if (b.track == track) {
      b.object = engine::Ref<engine::Object>(object);
      return;
    }
  }
  bindings_.push_back({track, engine::Ref<engine::Object>(object)});
}

engine::Object* TimelinePlayer::GetGenericBinding(const TimelineTrack* track) const {
  for (const auto& b : bindings_) {
    if (b.track == track)
      return b.object.Get();
  }
  return nullptr;
}

void TimelinePlayer::BuildGraph() {
  graph_.clear();
  graphBuilt_ = true;
  // Holding the asset keeps the raw track pointers in the graph alive if playableAsset is changed
  // meanwhile.
  graphAsset_ = playableAsset;
  if (!graphAsset_)
    return;
  for (TimelineTrack* track : graphAsset_->GetOutputTracks()) {
    if (track->type != TrackType::Custom)
      continue;
    TrackGraph g;
    g.track = track;
    g.mixer =
        track->kind ? track->kind->CreateMixer(*this, *track) : std::make_unique<MixerBehaviour>();
    for (const auto& clip : track->clips) {
      // A clip without an asset still gets a state, since Apply pairs states with clips by index.
      ClipState state;
      if (clip.asset)
        state.behaviour = clip.asset->CreateBehaviour(*this);
      g.clips.push_back(std::move(state));
    }
    graph_.push_back(std::move(g));
  }
}

// Clips still playing get their pause call before the graph goes, so a behaviour that was started
// can undo what it set.
void TimelinePlayer::DestroyGraph() {
  for (auto& g : graph_) {
    for (std::size_t i = 0; i < g.clips.size(); ++i) {
      ClipState& c = g.clips[i];
      if (c.playing && c.behaviour) {
        PlayableBehaviour::Frame frame;
        frame.player = this;
        frame.binding = GetGenericBinding(g.track);
        c.behaviour->OnBehaviourPause(frame);
      }
    }
  }
  graph_.clear();
  graphAsset_.reset();
  graphBuilt_ = false;
}

void TimelinePlayer::Play() {
  if (!graphBuilt_) {
    BuildGraph();
    lastEvaluated_ = time_;
  }
  if (state_ == PlayState::Playing)
    return;
  state_ = PlayState::Playing;
  played_.Invoke(*this);
}

void TimelinePlayer::Pause() {
  if (state_ != PlayState::Playing)
    return;
  state_ = PlayState::Paused;
  paused_.Invoke(*this);
}

void TimelinePlayer::Stop() {
  // Read before DestroyGraph clears graphBuilt_; a second Stop in a row then raises no event.
  const bool wasActive = graphBuilt_ || state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  DestroyGraph();
  if (wasActive)
    stopped_.Invoke(*this);
}

void TimelinePlayer::Evaluate() {
  if (!graphBuilt_)
    BuildGraph();
  Apply(time_, 0, false);
  lastEvaluated_ = time_;
}

void TimelinePlayer::Update() {
  if (state_ != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual)
    return;
  const float dt = speed * (timeUpdateMode == DirectorUpdateMode::UnscaledGameTime
                                ? engine::Time::unscaledDeltaTime()
                                : engine::Time::deltaTime());
  const double previous = time_;
  time_ += dt;
  const double end = duration();
  if (time_ >= end) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Loop:
        // With a duration of 4, a step of 0.3 from 3.9 gives 4.2. The first Apply sends the
        // markers after 3.9, fmod leaves 0.2, and the second Apply sends those from 0 to 0.2.
        Apply(previous, dt, true);  // the markers up to the end of this pass
        // fmod by zero is NaN, so an empty timeline goes to 0 instead.
        time_ = end > 0 ? std::fmod(time_, end) : 0;
        // Just below zero, so that a marker at 0 counts as after the previous time.
        lastEvaluated_ = -1e-9;
        Apply(lastEvaluated_, dt, true);
        lastEvaluated_ = time_;
        return;
      case DirectorWrapMode::Hold:
        // With the time held at the end, a marker there is sent once: the next step starts from
        // the end, and a marker must lie after the start.
        time_ = end;
        Apply(previous, dt, true);
        lastEvaluated_ = time_;
        return;
      case DirectorWrapMode::None:
        time_ = end;
        Apply(previous, dt, true);
        lastEvaluated_ = time_;
        Stop();
        return;
    }
  }
  Apply(previous, dt, true);
  lastEvaluated_ = time_;
}

void TimelinePlayer::Apply(double previous, float deltaTime, bool firing) {
  if (!playableAsset)
    return;
  const double t = time_;
  playableAsset->GetOutputTracks(outputs_);
  // By index: a signal's receiver may evaluate this player again, which refills the list.
  for (std::size_t k = 0; k < outputs_.size(); ++k) {
    TimelineTrack* track = outputs_[k];
    if (track->IsMutedInHierarchy())
      continue;
    engine::Object* bound = GetGenericBinding(track);
    switch (track->type) {
      case TrackType::Animation: {
        auto* animator = dynamic_cast<Animator*>(bound);
        if (animator == nullptr) {
          if (engine::GameObject* object = ObjectOf(bound))
            animator = object->GetComponent<Animator>();
        }
        if (animator == nullptr)
          break;
        for (const auto& clip : track->clips) {
          auto* asset = dynamic_cast<AnimationClipAsset*>(clip.asset.get());
          // The end is exclusive: with clips over 0 to 2 and 2 to 4, time 2 belongs to the second
          // alone.
          if (asset == nullptr || t < clip.start || t >= clip.end())
            continue;
          const int id = Animator::StringToHash(asset->stateName);
          if (animator->GetCurrentAnimatorStateInfo(0).shortNameHash != id)
            animator->Play(id, 0, 0);
        }
        break;
      }
      case TrackType::Activation: {
        engine::GameObject* object = ObjectOf(bound);
        if (object == nullptr)
          break;
        const bool active =
            std::any_of(track->clips.begin(), track->clips.end(),
                        [&](const TimelineClip& c) { return t >= c.start && t < c.end(); });
        if (object->activeSelf() != active)
          object->SetActive(active);
        break;
      }
      case TrackType::Signal: {
        if (!firing)
          break;
        engine::GameObject* object = ObjectOf(bound);
        if (object == nullptr)
          break;
        // A receiver may destroy the object, so the reference is checked again before each send.
        const engine::Ref<engine::GameObject> target(object);
        for (const auto& marker : track->markers) {
          // Passed in this step: after the previous time, up to and including the current one.
          const bool passed = marker.time > previous && marker.time <= t;
          // Playback from 0 has a previous time of 0, and a marker at 0 is not after that; this
          // case lets it through.
          const bool atStart = previous <= 0 && marker.time == 0 && t >= 0 && lastEvaluated_ <= 0;
          if ((passed || atStart) && target.Get() != nullptr)
            MessageRegistry::Send(*target.Get(), marker.method, marker.argument);
        }
        break;
      }
      case TrackType::Marker:
      case TrackType::Group:
        break;
      // Handled in the graph pass below, after the other tracks of this step.
      case TrackType::Custom:
        break;
    }
  }

  const double total = duration();
  for (auto& g : graph_) {
    if (g.track->IsMutedInHierarchy())
      continue;
    PlayableBehaviour::Frame frame;
    frame.player = this;
    frame.binding = GetGenericBinding(g.track);
    frame.deltaTime = deltaTime;
    g.inputs.clear();
    // Bounded by both lists, as clips may be added to the track after the graph was built.
    for (std::size_t i = 0; i < g.track->clips.size() && i < g.clips.size(); ++i) {
      const TimelineClip& clip = g.track->clips[i];
      ClipState& c = g.clips[i];
      const bool covers = t >= clip.start && t < clip.end();
      // For a clip starting at 2 and lasting 3, times 1, 4 and 7 give 0, 2 and 3.
      frame.localTime = std::clamp(t - clip.start, 0.0, clip.duration);
      frame.duration = clip.duration;
      frame.weight = covers ? 1.0f : 0.0f;
      if (c.behaviour) {
        // The playing flag turns a run of covered steps into one play call, and leaving the clip
        // into one pause call.
        if (covers && !c.playing) {
          c.playing = true;
          c.behaviour->OnBehaviourPlay(frame);
        } else if (!covers && c.playing) {
          c.playing = false;
          c.behaviour->OnBehaviourPause(frame);
        }
        if (covers)
          c.behaviour->ProcessFrame(frame);
      }
      // Clips not covered go in too, with weight 0, and the behaviour is null for a clip without
      // one, so the mixer sees its inputs in clip order.
      g.inputs.push_back({c.behaviour.get(), &clip, frame.weight, frame.localTime});
    }
    frame.localTime = t;
    frame.duration = total;
    frame.weight = 1;
    if (g.mixer)
      g.mixer->ProcessFrame(frame, g.inputs);
  }
}

void TimelinePlayer::OnDestroy() {
  // Clips still playing are told they end, as on a stop, so what they set (the time scale) is
  // put back; no stopped notification, as nobody may still be waiting on a destroyed player.
  state_ = PlayState::Paused;
  DestroyGraph();
}

}  // namespace zorrel::animation

// Scenes and templates name the player by type, its timeline by catalogue key.
namespace zorrel::animation {
namespace {
// The comma expression registers the type during static initialisation and yields the true that
// the constant holds.
[[maybe_unused]] const bool kComponentsRegistered =
    (engine::ComponentRegistry::Global().Register<TimelinePlayer>(), true);
}  // namespace
}  // namespace zorrel::animation
