/*
 * Turns a JSON timeline into a TimelineAsset, checking the settings as it goes. ReadTimelineText
 * parses text and hands the result to ReadTimelineDocument, which checks the top level and starts
 * a Reader; the Reader walks the tracks depth first, adding each to the asset before its clips,
 * markers and children. Custom kinds come from the process-wide TimelineTrackKinds list, so they
 * must be registered before a document naming them is read. The first error throws, and the
 * half-filled asset is dropped with it.
 */
#include "platform/animation/TimelineDocument.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace zorrel::animation {
namespace {

// Deeper groups than any authored timeline has: a document beyond it is refused, not recursed.
constexpr int kMaxGroupDepth = 32;

// Reads one document. path_ holds the names of the tracks being read, so that Fail can say where
// it stopped; an error leaves it as it was, so a Reader is finished after a failure.
class Reader {
 public:
  // Keeps only a view, so the name's text must outlive the Reader.
  explicit Reader(std::string_view document) : document_(document) {}

  void ReadTracks(const serial::Json& tracks, TimelineAsset& asset, TimelineTrack* group,
                  int depth) {
    if (!tracks.is_array())
      Fail(group != nullptr ? "\"children\" must be an array" : "\"tracks\" must be an array");
    // The root list is depth 0 and each group adds one: a list at depth 32 is still read, one at
    // 33 is refused before its entries are visited.
    if (depth > kMaxGroupDepth)
      Fail(fmt::format("groups are nested deeper than {} levels", kMaxGroupDepth));
    for (const auto& entry : tracks)
      ReadTrack(entry, asset, group, depth);
  }

 private:
  void ReadTrack(const serial::Json& entry, TimelineAsset& asset, TimelineTrack* group, int depth) {
    if (!entry.is_object())
      Fail("a track entry must be a JSON object");
    const std::string name = Text(entry, "name");
    // Inside group "UI" the path grows from "UI" to "UI/Counter", and the saved length 2 cuts it
    // back once the track is done. Errors raised before this point carry the path of the enclosing
    // group.
    const std::size_t pathLength = path_.size();
    path_ += path_.empty() ? name : "/" + name;
    if (!entry.contains("kind") || !entry["kind"].is_string())
      Fail("a track needs a \"kind\"");
    const std::string kindName = entry["kind"].get<std::string>();
    TrackType type = TrackType::Custom;
    const TimelineTrackKinds::Kind* kind = nullptr;
    if (kindName == "GroupTrack") {
      type = TrackType::Group;
    } else if (kindName == "AnimationTrack") {
      type = TrackType::Animation;
    } else if (kindName == "ActivationTrack") {
      type = TrackType::Activation;
    } else if (kindName == "SignalTrack") {
      type = TrackType::Signal;
    } else {
      // Built-in names are matched first, so a custom kind registered under one of them is not
      // reached from a document. After this chain, kind is non-null exactly when the type is
      // Custom.
      kind = TimelineTrackKinds::Global().Find(kindName);
      if (kind == nullptr)
        Fail(fmt::format("unknown track kind '{}'", kindName));
    }
    // Has to follow the kind lookup, because "children" is accepted for groups alone.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      const bool known = key == "name" || key == "kind" || key == "muted" || key == "clips" ||
                         key == "markers" || (key == "children" && type == TrackType::Group);
      if (!known)
        Fail(fmt::format("{}: unknown setting '{}'", kindName, key));
    }
    // The asset holds its tracks by shared_ptr, so this reference stays good while the nested
    // ReadTracks call adds more of them.
    TimelineTrack& track = asset.AddTrack(name, type, group);
    track.typeName = kindName;
    // Shares the registered object: tracks of one kind use the same const instance and keep it
    // alive themselves.
    if (kind != nullptr)
      track.kind = kind->track;
    if (entry.contains("muted")) {
      if (!entry["muted"].is_boolean())
        Fail("\"muted\" must be true or false");
      track.muted = entry["muted"].get<bool>();
    }
    if (entry.contains("clips")) {
      // The key itself is refused here, even with an empty array. Markers, below, are taken on
      // every kind of track.
      if (type == TrackType::Group || type == TrackType::Signal)
        Fail(fmt::format("a {} has no clips", kindName));
      if (!entry["clips"].is_array())
        Fail("\"clips\" must be an array");
      for (const auto& clip : entry["clips"])
        track.clips.push_back(ReadClip(clip, type, kind));
    }
    if (entry.contains("markers")) {
      if (!entry["markers"].is_array())
        Fail("\"markers\" must be an array");
      for (const auto& marker : entry["markers"])
        track.markers.push_back(ReadMarker(marker));
    }
    if (entry.contains("children"))
      ReadTracks(entry["children"], asset, &track, depth + 1);
    path_.resize(pathLength);
  }

  TimelineClip ReadClip(const serial::Json& entry, TrackType type,
                        const TimelineTrackKinds::Kind* kind) {
    if (!entry.is_object())
      Fail("a clip entry must be a JSON object");
    TimelineClip clip;
    clip.displayName = Text(entry, "name");
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key != "name" && key != "start" && key != "duration" && key != "settings")
        FailClip(clip.displayName, fmt::format("unknown setting '{}'", key));
    }
    const std::string where = "clip '" + clip.displayName + "'";
    clip.start = Time(entry, "start", 0, where);
    clip.duration = Time(entry, "duration", 1, where);
    if (clip.duration < 0)
      FailClip(clip.displayName, fmt::format("negative duration {}", clip.duration));
    // Two finite numbers can still overflow when added: start 1e308 with duration 1e308 ends at
    // infinity. A zero duration or a negative start passes.
    if (!std::isfinite(clip.end()))
      FailClip(clip.displayName, "its end is not a finite time");
    // Missing settings and an explicit null are handled alike: the clip keeps the defaults of its
    // class.
    const serial::Json& settings = entry.contains("settings") ? entry["settings"] : kNull;
    try {
      // ReadTrack has already refused clips on groups and signals, so the last branch is left with
      // activation tracks.
      if (kind != nullptr) {
        clip.asset = kind->readClip(settings);
      } else if (type == TrackType::Animation) {
        // ReadSettings writes through a void*, so it must get a pointer to the very class its
        // TypeInfo describes; the conversion to ClipAsset comes afterwards.
        auto asset = std::make_shared<AnimationClipAsset>();
        TimelineTrackKinds::ReadSettings(settings, reflect::TypeOf<AnimationClipAsset>(),
                                         asset.get());
        clip.asset = std::move(asset);
      } else {
        auto asset = std::make_shared<ActivationClipAsset>();
        TimelineTrackKinds::ReadSettings(settings, reflect::TypeOf<ActivationClipAsset>(),
                                         asset.get());
        clip.asset = std::move(asset);
      }
    } catch (const serial::JsonError& error) {
      // Rethrown as a document error, which adds the document, track path and clip name to the
      // message.
      FailClip(clip.displayName, error.what());
    }
    return clip;
  }

  TimelineMarker ReadMarker(const serial::Json& entry) {
    if (!entry.is_object())
      Fail("a marker entry must be a JSON object");
    TimelineMarker marker;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key != "time" && key != "method" && key != "argument")
        Fail(fmt::format("marker: unknown setting '{}'", key));
    }
    // Read before the time, so that an error about the time can name the marker.
    marker.method = Text(entry, "method");
    marker.time = Time(entry, "time", 0, "marker '" + marker.method + "'");
    if (entry.contains("argument")) {
      try {
        TimelineTrackKinds::ReadSettings(entry["argument"], reflect::TypeOf<MessageArgument>(),
                                         &marker.argument);
      } catch (const serial::JsonError& error) {
        Fail(fmt::format("marker {}: {}", marker.method, error.what()));
      }
    }
    return marker;
  }

  // A missing key gives empty text, so names are optional; a value of another type, null included,
  // fails.
  std::string Text(const serial::Json& entry, const char* key) {
    if (!entry.contains(key))
      return {};
    if (!entry[key].is_string())
      Fail(fmt::format("\"{}\" must be text", key));
    return entry[key].get<std::string>();
  }

  // `where` names the clip or marker the time belongs to.
  double Time(const serial::Json& entry, const char* key, double fallback,
              const std::string& where) {
    // The fallback covers only a missing key: an explicit null is not a number and fails below.
    if (!entry.contains(key))
      return fallback;
    const serial::Json& value = entry[key];
    if (!value.is_number())
      Fail(fmt::format("{}: \"{}\" must be a number", where, key));
    const double time = value.get<double>();
    if (!std::isfinite(time))
      Fail(fmt::format("{}: \"{}\" is not a finite time", where, key));
    return time;
  }

  [[noreturn]] void Fail(std::string_view message) const {
    // No path exists at the top level or for a root track without a name.
    if (path_.empty())
      throw TimelineDocumentError(fmt::format("{}: {}", document_, message));
    throw TimelineDocumentError(fmt::format("{}: track '{}': {}", document_, path_, message));
  }
  [[noreturn]] void FailClip(const std::string& clip, std::string_view message) const {
    Fail(fmt::format("clip '{}': {}", clip, message));
  }

  static inline const serial::Json kNull = nullptr;
  std::string_view document_;
  std::string path_;
};

}  // namespace

TimelineTrackKinds& TimelineTrackKinds::Global() {
  // Built on first use, so a Register call made while another file's statics are being initialised
  // finds it ready.
  static TimelineTrackKinds kinds;
  return kinds;
}

void TimelineTrackKinds::Add(Kind kind) {
  if (Find(kind.name) == nullptr)
    kinds_.push_back(std::move(kind));
}

// The result points into a vector that a later Add may reallocate. Use it at once and copy what
// must last, as ReadTrack does with the track kind.
const TimelineTrackKinds::Kind* TimelineTrackKinds::Find(std::string_view name) const {
  for (const Kind& kind : kinds_) {
    if (kind.name == name)
      return &kind;
  }
  return nullptr;
}

void TimelineTrackKinds::ReadSettings(const serial::Json& settings, const reflect::TypeInfo& type,
                                      void* clip) {
  if (settings.is_null())
    return;
  if (!settings.is_object())
    throw serial::JsonError({}, "\"settings\" must be an object");
  serial::ReadContext context;
  // Makes a misspelt field fail instead of quietly leaving the default in place.
  context.rejectUnknownMembers = true;
  serial::ReadObject(settings, type, clip, context);
}

std::shared_ptr<TimelineAsset> ReadTimelineDocument(const serial::Json& document,
                                                    std::string_view documentName) {
  if (!document.is_object())
    throw TimelineDocumentError(fmt::format("{}: a timeline is a JSON object", documentName));
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "tracks" && it.key() != "name")
      throw TimelineDocumentError(fmt::format("{}: unknown setting '{}'", documentName, it.key()));
  }
  auto asset = std::make_shared<TimelineAsset>();
  Reader reader(documentName);
  // A document without "tracks" gives an empty timeline.
  if (document.contains("tracks"))
    reader.ReadTracks(document["tracks"], *asset, nullptr, 0);
  return asset;
}

std::shared_ptr<TimelineAsset> ReadTimelineText(std::string_view text,
                                                std::string_view documentName) {
  serial::Json document;
  try {
    document = serial::ParseJson(text, documentName);
  } catch (const serial::JsonError& error) {
    // Gives parse errors the same type as the document's own errors, so one catch can handle both.
    throw TimelineDocumentError(error.what());
  }
  return ReadTimelineDocument(document, documentName);
}

}  // namespace zorrel::animation
