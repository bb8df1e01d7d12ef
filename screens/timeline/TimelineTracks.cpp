/*
 * Ties each track type of the screens to its clip type under a name in the global registry of
 * track kinds, and does so by itself while the program's static objects are being initialised.
 */
#include "screens/timeline/TimelineTracks.h"

#include "platform/animation/TimelineDocument.h"
#include "screens/timeline/CustomAnimationTrack.h"
#include "screens/timeline/EventTrack.h"
#include "screens/timeline/SliderTrack.h"
#include "screens/timeline/TextCounterTracks.h"
#include "screens/timeline/TimeTracks.h"

namespace zorrel::screens {

void RegisterTimelineTracks() {
  auto& kinds = animation::TimelineTrackKinds::Global();
  kinds.Register<UITextCounterTrack, UITextCounterClip>("UITextCounterTrack");
  kinds.Register<WorldTextCounterTrack, WorldTextCounterClip>("WorldTextCounterTrack");
  kinds.Register<TimeScaleTrack, TimeScaleClip>("TimeScaleTrack");
  kinds.Register<TimeMachineTrack, TimeMachineClip>("TimeMachineTrack");
  kinds.Register<SliderTrack, SliderClip>("SliderTrack");
  kinds.Register<MarkerTrack, MarkerClip>("MarkerTrack");
  kinds.Register<CustomAnimationTrack, CustomAnimationClip>("CustomAnimationTrack");
  kinds.Register<EventTrack, EventClip>("EventTrack");
}

namespace {
// The constant exists for its initialiser: the comma expression runs the registration and then
// yields true, so no explicit call is needed.
[[maybe_unused]] const bool kTracksRegistered = (RegisterTimelineTracks(), true);
}  // namespace

}  // namespace zorrel::screens
