/*
 * Moves a timeline player about and edits its tracks on behalf of the screens. Tracks are looked
 * up in the player's `playableAsset` by name, index or group, and the result is then bound, muted
 * or given new clip values. Jumps set the time and then call Evaluate, so the new time takes
 * effect without waiting for a frame. Playing a range or at a time scale leaves the per-frame work
 * to a TimelinePlayerHelper on the player's object, while one-shot stop listeners are kept in a
 * CompletionListeners reached through the current Host.
 */
#include "screens/timeline/TimelinePlayerExtensions.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Host.h"
#include "screens/timeline/SliderTrack.h"
#include "screens/timeline/TextCounterTracks.h"
#include "screens/timeline/TimelinePlayerHelper.h"

namespace zorrel::screens {
namespace {

using animation::TimelinePlayer;
using animation::TimelineTrack;

// The one-shot stop listeners of a run's players, each list keyed by its player's weak handle
// (a new player never inherits an old one's list), and gone with its player.
class CompletionListeners {
 public:
  // The owner's token is asked just before the call, so a listener can still be silenced by one
  // that ran earlier in the same stop.
  struct Listener {
    std::function<void()> callback;
    CancellationToken owner;
  };
  // Made once per player and kept after its listeners have run, so the same stop subscription
  // serves listeners added later.
  struct Entry {
    engine::ObjectHandle player;
    std::vector<Listener> listeners;
    Subscription stopped;
    Subscription gone;
  };

  void Add(TimelinePlayer& player, Listener listener) {
    if (Entry* entry = Find(player.Handle())) {
      entry->listeners.push_back(std::move(listener));
      return;
    }
    auto entry = std::make_unique<Entry>();
    const engine::ObjectHandle handle = player.Handle();
    entry->player = handle;
    entry->listeners.push_back(std::move(listener));
    // Both handlers capture the handle, not the entry, and look the entry up again, so a call that
    // comes after the entry has gone finds nothing.
    entry->stopped = player.stopped().Subscribe(
        [this, handle](TimelinePlayer&) { OnTimelinePlayerStopped(handle); });
    entry->gone = player.Lifetime().OnCancelled([this, handle] { Erase(handle); });
    entries_.push_back(std::move(entry));
  }

  const Entry* Find(engine::ObjectHandle player) const {
    for (const auto& entry : entries_) {
      if (entry->player == player)
        return entry.get();
    }
    return nullptr;
  }
  Entry* Find(engine::ObjectHandle player) {
    return const_cast<Entry*>(std::as_const(*this).Find(player));
  }
  // A player whose listeners have all run still counts, since its entry stays with an empty list.
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  void Erase(engine::ObjectHandle player) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [player](const auto& entry) { return entry->player == player; });
    if (found == entries_.end())
      return;
    // Out of the list before it goes: its subscriptions' ends may reach back here.
    std::unique_ptr<Entry> gone = std::move(*found);
    entries_.erase(found);
  }

  // Runs the listeners present when the stop came, in order, and empties only those: one added
  // while they run waits for the next stop.
  void OnTimelinePlayerStopped(engine::ObjectHandle player) {
    Entry* entry = Find(player);
    if (entry == nullptr || entry->listeners.empty())
      return;
    // Walks a local list because a callback may add a listener, which would grow the vector under
    // the loop, or end the player, which erases the entry. `entry` must not be used after the
    // swap. With two waiting and the first adding a third, two run now and the third waits.
    std::vector<Listener> walked;
    walked.swap(entry->listeners);
    for (Listener& listener : walked) {
      // A listener skipped here is dropped with the others, not kept for a later stop.
      if (listener.callback && !listener.owner.IsCancelled())
        listener.callback();
    }
  }

  // Held by pointer so that an entry keeps its address while others are added or erased.
  std::vector<std::unique_ptr<Entry>> entries_;
};

const std::string& PlayerName(TimelinePlayer& player) {
  return player.gameObject().name();
}

// Reuses the helper already on the player's object, so a range and a time scale set on the same
// player share one helper.
TimelinePlayerHelper& HelperOf(TimelinePlayer& player) {
  auto* helper = player.GetComponent<TimelinePlayerHelper>();
  if (helper == nullptr)
    helper = &player.gameObject().AddComponent<TimelinePlayerHelper>();
  // The helper's Awake looks for the player too; this covers a helper that still has none, whose
  // Update would do nothing.
  if (helper->Player() == nullptr)
    helper->SetPlayer(&player);
  return *helper;
}

// Tells a given time from the default of -1 in PlayTimeScale. Anything within 0.001 of -1 counts
// as not given: -1.0005 is unset, while 0 and -0.5 are set.
bool IsSet(double value) {
  return std::abs(value - (-1.0)) > 0.001;
}

// The unmuted output tracks of that name.
std::vector<TimelineTrack*> MarkerTracks(TimelinePlayer& player, std::string_view name) {
  // A player without an asset gives an empty list, so callers report it the same way as a name
  // that matches no track.
  std::vector<TimelineTrack*> found;
  if (!player.playableAsset)
    return found;
  for (TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
    if (!track->muted && track->name == name)
      found.push_back(track);
  }
  return found;
}

struct ClipMatch {
  int count = 0;
  double start = 0;  // of the last match
};
// Matches are taken in track order, then clip order, so the last one need not be the latest in
// time: matches starting at 4.0 and then 1.5 give count 2 and start 1.5. Without a match, start
// stays 0.
ClipMatch FindClips(const std::vector<TimelineTrack*>& tracks, std::string_view clipName) {
  ClipMatch match;
  for (const TimelineTrack* track : tracks) {
    for (const animation::TimelineClip& clip : track->clips) {
      if (clip.displayName == clipName) {
        ++match.count;
        match.start = clip.start;
      }
    }
  }
  return match;
}

}  // namespace

void TimelinePlayerExtensions::Reset(TimelinePlayer& player, double time) {
  player.SetTime(time);
  player.Evaluate();
  player.Stop();
}

void TimelinePlayerExtensions::Reset2(TimelinePlayer& player, double time) {
  player.SetTime(time);
  // Stopping first makes the evaluated state at `time` the last thing applied; in Reset the stop
  // has the last word.
  player.Stop();
  player.Evaluate();
}

// Returns the first track of that name, muted or not. A name that is not found gives null without
// a log, so callers such as MuteTrack write their own error.
TimelineTrack* TimelinePlayerExtensions::GetOutputTrack(TimelinePlayer& player,
                                                        std::string_view trackName) {
  if (!player.playableAsset) {
    engine::Debug::LogWarning(
        fmt::format("[Timeline] {} has no timeline asset", PlayerName(player)));
    return nullptr;
  }
  for (TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
    if (track->name == trackName)
      return track;
  }
  return nullptr;
}

// A missing asset gives null silently, and only a bad index is logged: with 3 tracks, 0 to 2 are
// accepted, while -1 and 3 are errors.
TimelineTrack* TimelinePlayerExtensions::OutputTrackAt(TimelinePlayer& player, int trackIndex) {
  if (!player.playableAsset)
    return nullptr;
  const std::vector<TimelineTrack*> tracks = player.playableAsset->GetOutputTracks();
  if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks.size()) {
    engine::Debug::LogError(
        fmt::format("Can't get output track at {0} since there are only {1} tracks", trackIndex,
                    tracks.size()));
    return nullptr;
  }
  return tracks[static_cast<std::size_t>(trackIndex)];
}

TimelineTrack* TimelinePlayerExtensions::GetGroupTrack(TimelinePlayer& player,
                                                       std::string_view groupName) {
  if (!player.playableAsset) {
    engine::Debug::LogWarning(
        fmt::format("[Timeline] {} has no timeline asset", PlayerName(player)));
    return nullptr;
  }
  // Only the top level is searched, so a group nested in another group is not found.
  for (const auto& track : player.playableAsset->rootTracks) {
    if (track->type == animation::TrackType::Group && track->name == groupName)
      return track.get();
  }
  return nullptr;
}

void TimelinePlayerExtensions::Bind(TimelinePlayer& player, int trackIndex,
                                    engine::Object* object) {
  // Checked here because OutputTrackAt says nothing about a missing asset.
  if (!player.playableAsset) {
    engine::Debug::LogError(fmt::format("Can't load timeline {0}", PlayerName(player)));
    return;
  }
  if (TimelineTrack* track = OutputTrackAt(player, trackIndex))
    player.SetGenericBinding(track, object);
}

void TimelinePlayerExtensions::Bind(TimelinePlayer& player, std::string_view trackName,
                                    engine::Object* object) {
  if (player.playableAsset) {
    for (TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
      if (track->name == trackName) {
        player.SetGenericBinding(track, object);
        // Only the first track of the name is bound; the map form below binds every track that
        // shares it.
        return;
      }
    }
  }
  // Reached both when there is no asset and when no track has the name.
  engine::Debug::LogError("Track " + std::string(trackName) + " not found..");
}

// Goes through the tracks rather than the map, so names in the map that match no track are ignored
// without a log.
void TimelinePlayerExtensions::Bind(
    TimelinePlayer& player, const std::map<std::string, engine::Object*, std::less<>>& objects) {
  if (!player.playableAsset)
    return;
  for (TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
    if (auto found = objects.find(track->name); found != objects.end())
      player.SetGenericBinding(track, found->second);
  }
}

// Pairs the two lists by position and binds nothing when their sizes differ. An index outside the
// track list is logged by the single form, and the remaining pairs are still bound.
void TimelinePlayerExtensions::Bind(TimelinePlayer& player, const std::vector<int>* trackIndices,
                                    const std::vector<engine::Object*>* objects) {
  if (trackIndices == nullptr || objects == nullptr || trackIndices->size() != objects->size()) {
    engine::Debug::LogError("Input data error, can't bind..");
    return;
  }
  for (std::size_t i = 0; i < trackIndices->size(); ++i)
    Bind(player, (*trackIndices)[i], (*objects)[i]);
}

void TimelinePlayerExtensions::Play(TimelinePlayer& player, double startTime, bool force) {
  player.SetTime(startTime);
  // Applies the state at `startTime` at once instead of leaving it to the player's next update.
  if (force)
    player.Evaluate();
  player.Play();
}

void TimelinePlayerExtensions::Play(TimelinePlayer& player, double startTime, double endTime,
                                    bool force, bool pauseOrStop) {
  player.SetTime(startTime);
  if (force)
    player.Evaluate();
  TimelinePlayerHelper& helper = HelperOf(player);
  // Clears every listener added through the helper, not only the watcher of an earlier range.
  helper.RemoveAllListeners();
  TimelinePlayerHelper* watcherHelper = &helper;
  // The watcher needs its own id to remove itself, but the id exists only after AddOnUpdate
  // returns. The shared value lets the lambda read what is assigned afterwards; issued ids begin
  // at 1, so 0 matches none.
  auto id = std::make_shared<TimelinePlayerHelper::ListenerId>(0);
  *id = helper.AddOnUpdate([watcherHelper, id, endTime, pauseOrStop](double time) {
    // The time is compared once a frame and not set back to the end: with `endTime` 2.0, a frame
    // at 1.99 passes and one at 2.006 ends the range at 2.006.
    if (time < endTime)
      return;
    if (TimelinePlayer* watched = watcherHelper->Player()) {
      if (pauseOrStop) {
        watched->Pause();
      } else {
        watched->Stop();
      }
    }
    // Without this, each later frame past `endTime` would pause or stop the player again, even
    // after a screen had resumed it.
    watcherHelper->RemoveOnUpdate(*id);
  });
  // Only a warning: Play is still called below.
  if (!player.gameObject().activeInHierarchy()) {
    engine::Debug::LogWarning(
        fmt::format("[Timeline] {} is not active: its timeline does not play", PlayerName(player)));
  }
  player.Play();
}

void TimelinePlayerExtensions::PlayTimeScale(TimelinePlayer& player, float timeScale,
                                             double startTime, double endTime) {
  // Set here as well as in SetTimeScale, which leaves the mode alone for a scale of 1. The
  // helper's Update moves the player only in manual mode, so no call to Play is needed.
  player.timeUpdateMode = animation::DirectorUpdateMode::Manual;
  TimelinePlayerHelper& helper = HelperOf(player);
  // When no start is given, the player goes on from its current time.
  if (IsSet(startTime)) {
    player.SetTime(startTime);
    player.Evaluate();
    helper.SetStartTime(startTime);
  }
  if (IsSet(endTime))
    helper.SetEndTime(endTime);
  helper.SetTimeScale(timeScale);
}

void TimelinePlayerExtensions::Play(TimelinePlayer& player, std::string_view markerTrackName,
                                    std::string_view markerClipName) {
  const std::vector<TimelineTrack*> tracks = MarkerTracks(player, markerTrackName);
  if (tracks.empty()) {
    engine::Debug::LogError("No track name " + std::string(markerTrackName) + " found !");
    // Without the marker track the player still plays, from whatever time it already has.
    player.Play();
    return;
  }
  player.SetTime(FindClips(tracks, markerClipName).start);
  player.Evaluate();
  player.Play();
}

// Stops short of Play: the player is moved and evaluated, and its playing state is left as it was.
// When several clips match, the warning gives their number and the last match is used.
void TimelinePlayerExtensions::JumpTo(TimelinePlayer& player, std::string_view markerTrackName,
                                      std::string_view markerClipName) {
  const std::vector<TimelineTrack*> tracks = MarkerTracks(player, markerTrackName);
  if (tracks.empty()) {
    engine::Debug::LogError("No track name " + std::string(markerTrackName) + " found !");
    return;
  }
  const ClipMatch match = FindClips(tracks, markerClipName);
  if (match.count > 1) {
    engine::Debug::LogWarning(
        fmt::format("There are multiple {0} tracks & clips to jump to ??", match.count));
  } else if (match.count == 0) {
    engine::Debug::LogWarning("Clip " + std::string(markerClipName) + " of track " +
                              std::string(markerTrackName) + " not found ???");
  }
  player.SetTime(match.start);
  player.Evaluate();
}

// Looks for the clip on all unmuted output tracks, so the same clip name on two tracks counts as
// two matches.
void TimelinePlayerExtensions::JumpTo(TimelinePlayer& player, std::string_view markerClipName) {
  std::vector<TimelineTrack*> tracks;
  if (player.playableAsset) {
    for (TimelineTrack* track : player.playableAsset->GetOutputTracks()) {
      if (!track->muted)
        tracks.push_back(track);
    }
  }
  const ClipMatch match = FindClips(tracks, markerClipName);
  if (match.count > 1) {
    engine::Debug::LogWarning(fmt::format(
        "There are multiple {0} tracks & clips {1} to jump to ???", match.count, markerClipName));
  } else if (match.count == 0) {
    engine::Debug::LogWarning("Clip " + std::string(markerClipName) + " not found ???");
  }
  player.SetTime(match.start);
  player.Evaluate();
}

void TimelinePlayerExtensions::MuteTrack(TimelinePlayer& player, std::string_view trackName,
                                         bool muteOrUnmute) {
  // This lookup includes muted tracks, which is what lets a muted one be found again and unmuted.
  TimelineTrack* track = GetOutputTrack(player, trackName);
  if (track == nullptr) {
    engine::Debug::LogError("Can't find track " + std::string(trackName));
    return;
  }
  track->muted = muteOrUnmute;
}

void TimelinePlayerExtensions::MuteTrack(TimelinePlayer& player, int trackIndex,
                                         bool muteOrUnmute) {
  // A missing asset is treated as an empty track list, so any index ends in the error below.
  const std::vector<TimelineTrack*> tracks = player.playableAsset
                                                 ? player.playableAsset->GetOutputTracks()
                                                 : std::vector<TimelineTrack*>{};
  if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks.size()) {
    engine::Debug::LogError(fmt::format("Can't get track index {0}", trackIndex));
    return;
  }
  TimelineTrack* track = tracks[static_cast<std::size_t>(trackIndex)];
  if (track == nullptr) {
    engine::Debug::LogError(fmt::format("Can't find track {0}", trackIndex));
    return;
  }
  track->muted = muteOrUnmute;
}

void TimelinePlayerExtensions::MuteGroup(TimelinePlayer& player, std::string_view groupName,
                                         bool muteOrUnmute) {
  TimelineTrack* group = GetGroupTrack(player, groupName);
  if (group == nullptr) {
    engine::Debug::LogError("Can't find group track " + std::string(groupName));
    return;
  }
  // The flag is written to each direct child because the marker searches read a track's own flag,
  // not its group's. Unmuting the group therefore also unmutes a child that had been muted by
  // itself.
  for (const auto& child : group->children)
    child->muted = muteOrUnmute;
  group->muted = muteOrUnmute;
}

void TimelinePlayerExtensions::SetUITextCounter(TimelinePlayer& player, std::string_view trackName,
                                                int start, int end, std::string_view format) {
  // The typed lookup checks the track's kind and the cast below checks the clip's asset. Only the
  // first clip is changed, and a missing track, an empty track and a clip of another type share
  // one error.
  TimelineTrack* track = GetOutputTrack<UITextCounterTrack>(player, trackName);
  auto* clip = track != nullptr && !track->clips.empty()
                   ? dynamic_cast<UITextCounterClip*>(track->clips.front().asset.get())
                   : nullptr;
  if (clip == nullptr) {
    engine::Debug::LogError("Can not get output track " + std::string(trackName));
    return;
  }
  clip->format = std::string(format);
  // Float holds whole numbers exactly only up to 16,777,216; 16,777,217 would become 16,777,216.
  clip->startValue = static_cast<float>(start);
  clip->endValue = static_cast<float>(end);
}

void TimelinePlayerExtensions::SetSlider(TimelinePlayer& player, std::string_view trackName,
                                         float start, float end) {
  // Same path as the text counter: the kind is checked first, then the first clip's asset, and
  // nothing is written unless both fit.
  TimelineTrack* track = GetOutputTrack<SliderTrack>(player, trackName);
  auto* clip = track != nullptr && !track->clips.empty()
                   ? dynamic_cast<SliderClip*>(track->clips.front().asset.get())
                   : nullptr;
  if (clip == nullptr) {
    engine::Debug::LogError("Can not get output track " + std::string(trackName));
    return;
  }
  clip->startValue = start;
  clip->endValue = end;
}

void TimelinePlayerExtensions::End(TimelinePlayer& player) {
  player.SetTime(player.duration());
  // Evaluated before the stop so that the state at the very end is applied.
  player.Evaluate();
  player.Stop();
}

void TimelinePlayerExtensions::AddOnceCompleteListener(TimelinePlayer& player,
                                                       std::function<void()> callback,
                                                       CancellationToken owner) {
  engine::Host::Current().Get<CompletionListeners>().Add(player,
                                                         {std::move(callback), std::move(owner)});
}

// Falls to 0 once a stop has run the listeners, while the player still counts in
// CompleteListenerPlayers: two listeners on one player give 2 and 1 before the stop, 0 and 1 after
// it.
int TimelinePlayerExtensions::PendingCompleteListeners(const TimelinePlayer& player) {
  const CompletionListeners* listeners = engine::Host::Current().TryGet<CompletionListeners>();
  const CompletionListeners::Entry* entry =
      listeners != nullptr ? listeners->Find(player.Handle()) : nullptr;
  return entry != nullptr ? static_cast<int>(entry->listeners.size()) : 0;
}

int TimelinePlayerExtensions::CompleteListenerPlayers() {
  // TryGet may give null when the run has no listener store, which is answered as 0.
  const CompletionListeners* listeners = engine::Host::Current().TryGet<CompletionListeners>();
  return listeners != nullptr ? listeners->Count() : 0;
}

}  // namespace zorrel::screens
