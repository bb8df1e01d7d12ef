// Tweens of sound: a source's volume, for music that fades in and out between screens.
#pragma once

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenType.h"
#include "platform/audio/AudioSource.h"

namespace zorrel::core {

namespace audio_property {
struct Volume {
  using Target = audio::AudioSource;
  using Value = float;
  static Value Get(const Target& t) { return t.volume; }
  static void Set(Target& t, Value v) { t.volume = v; }
};
}  // namespace audio_property

using TweenCaseAudioSourceVolume = PropertyTweenCase<audio_property::Volume>;

namespace TweenExtensions {

TweenCasePtr DOVolume(audio::AudioSource& source, float resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = TweenType::PerFrame);

}  // namespace TweenExtensions

}  // namespace zorrel::core
