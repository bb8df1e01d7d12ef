// The player's saved sound settings: the music and sound volumes the sound service applies once
// the game's data is ready, and the three switches the settings screen keeps with them.
#pragma once

#include "core/records/LocalData.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"

namespace zorrel::core {

class SoundSetting final : public ILocalData {
 public:
  rx::ReactiveProperty<bool> MasterVolume{true};
  rx::ReactiveProperty<bool> MuteMusic{false};
  rx::ReactiveProperty<bool> MuteSound{false};
  rx::ReactiveProperty<float> MusicValue{1.0f};
  rx::ReactiveProperty<float> SoundValue{1.0f};
};
ZORREL_REFLECT_CLASS(SoundSetting, (reflect::Interfaces<ILocalData>), MasterVolume, MuteMusic,
                     MuteSound, MusicValue, SoundValue)

}  // namespace zorrel::core
