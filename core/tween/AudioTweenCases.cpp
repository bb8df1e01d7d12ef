#include "core/tween/AudioTweenCases.h"

#include "core/tween/TweenExtensions.h"

namespace zorrel::core::TweenExtensions {

TweenCasePtr DOVolume(audio::AudioSource& source, float resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartCase<TweenCaseAudioSourceVolume>(source, time, delay, unscaledTime, tweenType,
                                               resultValue);
}

}  // namespace zorrel::core::TweenExtensions
