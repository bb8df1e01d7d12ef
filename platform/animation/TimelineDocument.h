// Timelines as data: a JSON document, reached by catalogue key, of root tracks (name, kind, muted
// flag, clips, markers, and the children of group tracks). The built-in kinds are
// "GroupTrack", "AnimationTrack", "ActivationTrack" and "SignalTrack"; custom kinds register by
// type name together with their clip class, whose reflect declaration reads each clip's
// "settings". A document that names an unknown kind or field, gives a negative duration or a
// time that is not finite fails with an error naming the document, the track and the name.
//
//   { "tracks": [
//       { "name": "Counter", "kind": "UITextCounterTrack",
//         "clips": [ { "name": "Count", "start": 0, "duration": 1,
//                      "settings": { "startValue": 0, "endValue": 100 } } ] },
//       { "name": "Doors", "kind": "SignalTrack",
//         "markers": [ { "time": 0.5, "method": "Open" } ] } ] }
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::animation {

class TimelineDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TimelineTrackKinds {
 public:
  struct Kind {
    std::string name;
    std::shared_ptr<const CustomTrackKind> track;
    // A clip of this kind with its settings read (throws serial::JsonError on a bad one).
    std::function<std::shared_ptr<ClipAsset>(const serial::Json& settings)> readClip;
  };

  // Track kinds are part of the program, not of one run, so the list is process-wide.
  static TimelineTrackKinds& Global();

  // Registers the track kind Track (a CustomTrackKind) and its clip class Clip (a declared
  // ClipAsset) under `name`; a name taken first stays with its kind.
  template <class Track, class Clip>
  void Register(std::string_view name) {
    static_assert(std::is_base_of_v<CustomTrackKind, Track>);
    static_assert(std::is_base_of_v<ClipAsset, Clip>);
    Add(Kind{std::string(name), std::make_shared<const Track>(), [](const serial::Json& settings) {
               auto clip = std::make_shared<Clip>();
               ReadSettings(settings, reflect::TypeOf<Clip>(), clip.get());
               return std::shared_ptr<ClipAsset>(std::move(clip));
             }});
  }
  const Kind* Find(std::string_view name) const;

  // Reads `settings` (an object, or null for none) into a clip of the declared class `type`;
  // an unknown field is an error.
  static void ReadSettings(const serial::Json& settings, const reflect::TypeInfo& type, void* clip);

 private:
  void Add(Kind kind);
  std::vector<Kind> kinds_;
};

// Reads a timeline document; `documentName` (its catalogue key) names it in errors.
std::shared_ptr<TimelineAsset> ReadTimelineDocument(const serial::Json& document,
                                                    std::string_view documentName);
// The same from text (the fuzz target and the catalogue's files come as text).
std::shared_ptr<TimelineAsset> ReadTimelineText(std::string_view text,
                                                std::string_view documentName);

}  // namespace zorrel::animation
