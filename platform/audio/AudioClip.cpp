/*
 * Keeps the run's clips in a map owned through the Host.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/Host.h"

namespace zorrel::audio {

AudioClipLibrary& AudioClipLibrary::Current() {
  return engine::Host::Current().Get<AudioClipLibrary>();
}

AudioClipPtr AudioClipLibrary::Add(std::string key, float length) {
  auto clip = MakeClip(key, length);
  // Replaces a clip already stored under this key; holders of the old pointer keep that clip
  // alive.
  clips_[std::move(key)] = clip;
  return clip;
}

AudioClipPtr AudioClipLibrary::Find(std::string_view key) const {
  auto it = clips_.find(key);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace zorrel::audio
