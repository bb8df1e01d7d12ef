// The screens' helpers around a timeline player: tracks found and bound by name, a range played
// and paused or stopped at its end, jumps to named marker clips, muting, the values of counter
// and slider tracks, and one-shot listeners of the player's next stop. Failures are logged and
// change nothing. A range is given in doubles: Play(player, 0.0, 2.0) plays from 0 to 2, while
// Play(player, 0, 2) would not say which form it means.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/animation/Timeline.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::screens {

class TimelinePlayerExtensions {
 public:
  static constexpr const char* SELF_VALUE = "{0}";

  // time = `time`, evaluate, stop.
  static void Reset(animation::TimelinePlayer& player, double time = 0);
  // time = `time`, stop, evaluate.
  static void Reset2(animation::TimelinePlayer& player, double time = 0);

  static animation::TimelineTrack* GetOutputTrack(animation::TimelinePlayer& player,
                                                  std::string_view trackName);
  // The output track at `trackIndex` when it is a track of kind T; null (and logged) when the
  // index is outside the list or the track is of another kind.
  template <class T>
  static animation::TimelineTrack* GetOutputTrack(animation::TimelinePlayer& player,
                                                  int trackIndex) {
    animation::TimelineTrack* track = OutputTrackAt(player, trackIndex);
    return track != nullptr ? As<T>(player, *track) : nullptr;
  }
  template <class T>
  static animation::TimelineTrack* GetOutputTrack(animation::TimelinePlayer& player,
                                                  std::string_view trackName) {
    animation::TimelineTrack* track = GetOutputTrack(player, trackName);
    return track != nullptr ? As<T>(player, *track) : nullptr;
  }
  static animation::TimelineTrack* GetGroupTrack(animation::TimelinePlayer& player,
                                                 std::string_view groupName);

  static void Bind(animation::TimelinePlayer& player, int trackIndex, engine::Object* object);
  static void Bind(animation::TimelinePlayer& player, std::string_view trackName,
                   engine::Object* object);
  static void Bind(animation::TimelinePlayer& player,
                   const std::map<std::string, engine::Object*, std::less<>>& objects);
  static void Bind(animation::TimelinePlayer& player, const std::vector<int>* trackIndices,
                   const std::vector<engine::Object*>* objects);

  static void Play(animation::TimelinePlayer& player, double startTime, bool force = false);
  // Plays from `startTime` and pauses (`pauseOrStop`) or stops at the first frame whose time is
  // at or past `endTime`. A second range replaces the first.
  static void Play(animation::TimelinePlayer& player, double startTime, double endTime,
                   bool force = false, bool pauseOrStop = true);
  // Moves the player by hand at `timeScale` from the next frame on, playing or not.
  static void PlayTimeScale(animation::TimelinePlayer& player, float timeScale,
                            double startTime = -1, double endTime = -1);
  // Plays from the marker clip `markerClipName` of the unmuted tracks `markerTrackName`.
  static void Play(animation::TimelinePlayer& player, std::string_view markerTrackName,
                   std::string_view markerClipName);
  static void JumpTo(animation::TimelinePlayer& player, std::string_view markerTrackName,
                     std::string_view markerClipName);
  static void JumpTo(animation::TimelinePlayer& player, std::string_view markerClipName);

  static void MuteTrack(animation::TimelinePlayer& player, std::string_view trackName,
                        bool muteOrUnmute);
  static void MuteTrack(animation::TimelinePlayer& player, int trackIndex, bool muteOrUnmute);
  static void MuteGroup(animation::TimelinePlayer& player, std::string_view groupName,
                        bool muteOrUnmute);

  // Set on the clip, so they apply from the next start after a stop.
  static void SetUITextCounter(animation::TimelinePlayer& player, std::string_view trackName,
                               int start, int end, std::string_view format = SELF_VALUE);
  static void SetSlider(animation::TimelinePlayer& player, std::string_view trackName, float start,
                        float end);

  // time = duration, evaluate, stop.
  static void End(animation::TimelinePlayer& player);

  // Runs `callback` once, the next time the player stops; with an `owner`, not once the owner's
  // lifetime has ended.
  static void AddOnceCompleteListener(animation::TimelinePlayer& player,
                                      std::function<void()> callback, CancellationToken owner = {});
  // How many listeners wait for the player's next stop (0 for a player nobody listens to).
  static int PendingCompleteListeners(const animation::TimelinePlayer& player);
  // How many players of this run have a list of stop listeners (a destroyed one has none).
  static int CompleteListenerPlayers();

 private:
  static animation::TimelineTrack* OutputTrackAt(animation::TimelinePlayer& player, int trackIndex);
  template <class T>
  static animation::TimelineTrack* As(animation::TimelinePlayer& player,
                                      animation::TimelineTrack& track) {
    if (dynamic_cast<const T*>(track.kind.get()) != nullptr)
      return &track;
    engine::Debug::LogError(
        fmt::format("[Timeline] The track {} of {} is a {}, not the kind asked for", track.name,
                    player.gameObject().name(), track.typeName));
    return nullptr;
  }
};

}  // namespace zorrel::screens
