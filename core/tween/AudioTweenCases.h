// Tweens of sound: a source's volume, for music that fades in and out between screens.
#pragma once

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenType.h"
#include "platform/audio/AudioSource.h"

namespace zorrel::core {

using TweenCaseAudioSourceVolume = PropertyTweenCase<property::Field<&audio::AudioSource::volume>>;

namespace TweenExtensions {

TweenCasePtr DOVolume(audio::AudioSource& source, float resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = TweenType::PerFrame);

}  // namespace TweenExtensions

}  // namespace zorrel::core
