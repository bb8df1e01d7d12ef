#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/AssetFields.h"

namespace zorrel::audio {

void RegisterAudioComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend);
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace zorrel::audio
