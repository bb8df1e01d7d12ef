/*
 * Starts a tween that takes a sound source's volume to the given value and returns its handle.
 */
#include "core/tween/AudioTweenCases.h"

#include "core/tween/TweenExtensions.h"

namespace zorrel::core::TweenExtensions {

TweenCasePtr DOVolume(audio::AudioSource& source, float resultValue, TweenTiming timing) {
  return StartCase<TweenCaseAudioSourceVolume>(source, timing, resultValue);
}

}  // namespace zorrel::core::TweenExtensions
