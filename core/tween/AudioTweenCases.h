// Tweens of sound: a source's volume, for music that fades in and out between screens.
#pragma once

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenTiming.h"
#include "platform/audio/AudioSource.h"

namespace zorrel::core {

using TweenCaseAudioSourceVolume = PropertyTweenCase<property::Field<&audio::AudioSource::volume>>;

namespace TweenExtensions {

TweenCasePtr DOVolume(audio::AudioSource& source, float resultValue, TweenTiming timing);

}  // namespace TweenExtensions

}  // namespace zorrel::core
