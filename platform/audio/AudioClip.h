// A sound asset: its name (the key the game plays it by) and its length. Headless, so a clip
// holds no samples; what the game relies on is how long it plays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zorrel::audio {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  int frequency = 44100;
  int channels = 2;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

// The clips of a run by key, as the asset catalogue lists them.
class AudioClipLibrary {
 public:
  static AudioClipLibrary& Current();

  AudioClipPtr Add(std::string key, float length);
  void Add(std::string key, AudioClipPtr clip) { clips_[std::move(key)] = std::move(clip); }
  // Null when no clip has that key.
  AudioClipPtr Find(std::string_view key) const;

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace zorrel::audio
