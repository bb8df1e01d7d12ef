// The init modules a project lists in its init settings, each making one of the template's
// services when the initialiser is created: the tween engine, the settings store, the audio
// controller, the toast canvas, and the project's own objects. Their settings are
// project data, read from the loading scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/startup/InitModule.h"
#include "core/template/audio/AudioController.h"
#include "core/tween/EasingCurve.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core {

// The tween engine of the run, with the capacity of its three loops and the project's easings.
class TweenInitModule final : public InitModule {
 public:
  TweenInitModule() { moduleName = "Tween"; }

  EasingSettings easingSettings;
  int tweensUpdateCount = 300;
  int tweensFixedUpdateCount = 30;
  int tweensLateUpdateCount = 0;
  bool enableSystemLogs = false;

  void CreateComponent(IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(TweenInitModule, (reflect::Base<InitModule>), easingSettings,
                     tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount,
                     enableSystemLogs)

// The audio controller, its sources on the initialiser's object, and music from the start.
class AudioControllerInitModule final : public InitModule {
 public:
  AudioControllerInitModule() { moduleName = "Audio Controller"; }

  std::shared_ptr<AudioSettings> audioSettings;
  bool playRandomMusic = true;

  void CreateComponent(IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(AudioControllerInitModule, (reflect::Base<InitModule>), audioSettings,
                     playRandomMusic)

// The toast canvas: a copy of the `canvas` template under the initialiser's object.
class FloatingMessageInitModule final : public InitModule {
 public:
  FloatingMessageInitModule() { moduleName = "Floating Message"; }

  std::string canvas;  // template key

  void CreateComponent(IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(FloatingMessageInitModule, (reflect::Base<InitModule>), canvas)

// The defaults of the template's saved settings, used until the player changes them.
struct PrefsDefaults {
  bool vibration = true;
  float volume = 1;
};
ZORREL_REFLECT(PrefsDefaults, vibration, volume)

// The template's settings store: its defaults, then what the player's preferences hold.
class PrefsInitModule final : public InitModule {
 public:
  PrefsInitModule() { moduleName = "Prefs Settings"; }

  PrefsDefaults prefsSettings;

  void CreateComponent(IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(PrefsInitModule, (reflect::Base<InitModule>), prefsSettings)

// The project's own objects, copied under the initialiser's object in list order.
class PrefabInitModule final : public InitModule {
 public:
  PrefabInitModule() { moduleName = "Custom Prefab Initialization"; }

  std::vector<std::string> prefabs;  // template keys; "" is an empty entry

  void CreateComponent(IInitialiser& initialiser) override;
};
ZORREL_REFLECT_CLASS(PrefabInitModule, (reflect::Base<InitModule>), prefabs)

}  // namespace zorrel::core
