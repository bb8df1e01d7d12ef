/*
 * Enters the audio source and listener types in the global component registry, the listener with
 * its name given explicitly.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/AssetFields.h"

namespace zorrel::audio {

void RegisterAudioComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<AudioSource>();
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace zorrel::audio
