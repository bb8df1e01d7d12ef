/*
 * Carries out the start-up work of the init modules, each CreateComponent turning project settings
 * into a running service. Objects copied from templates go under the initialiser's object, the
 * host owns the audio controller, and the tween engine and saved settings are reached through
 * their own static accessors. Missing data is logged and ends only that module or entry, so later
 * ones still get their turn.
 */
#include "core/startup/InitModules.h"

#include <exception>

#include <fmt/format.h>

#include "core/startup/IInitialiser.h"
#include "core/template/audio/PrefsSettings.h"
#include "core/template/effects/FloatingMessage.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PreferenceStore.h"

namespace zorrel::core {

namespace {

// The audio controller lives as long as the run, whichever module made it.
struct AudioControllerOwner {
  std::unique_ptr<AudioController> controller;
};

// A copy of the template `key` under `parent`, or null (and an error in the log) when the
// template cannot be read.
engine::GameObject* InstantiateUnder(const std::string& key, engine::GameObject& parent) {
  // Only a scene-document error becomes null; another exception would leave through
  // CreateComponent and Setup, and the remaining modules would not be made.
  try {
    return &engine::SceneDocuments::Current().InstantiateTemplate(key, &parent.transform());
  } catch (const engine::SceneDocumentError& e) {
    engine::Debug::LogError(
        fmt::format("[Initialiser]: Template '{}' can't be made: {}", key, e.what()));
    return nullptr;
  }
}

}  // namespace

void TweenInitModule::CreateComponent(IInitialiser& /*initialiser*/) {
  // The engine belongs to the run and is kept across scene loads, as the initialiser is.
  Tween::Instance();
  Tween::Init(tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount, enableSystemLogs);
  Ease::Initialise(easingSettings);
}

void AudioControllerInitModule::CreateComponent(IInitialiser& initialiser) {
  auto controller = std::make_unique<AudioController>();
  controller->Init(audioSettings.get(), initialiser.InitialiserObject());
  // Init decides whether this controller becomes the instance; if it did not, returning here
  // destroys it with the local pointer.
  if (AudioController::Instance() != controller.get())
    return;  // no settings, or the run has its controller already: Init said so
  // Moving the pointer leaves the controller at the same address, so Instance still matches it;
  // without this owner it would die when the function returns.
  engine::Host::Current().Get<AudioControllerOwner>().controller = std::move(controller);
  if (playRandomMusic)
    AudioController::PlayRandomMusic();
}

void FloatingMessageInitModule::CreateComponent(IInitialiser& initialiser) {
  if (canvas.empty()) {
    engine::Debug::LogError("[Floating Message]: Canvas template can't be null!");
    return;
  }
  engine::GameObject* copy = InstantiateUnder(canvas, initialiser.InitialiserObject());
  if (copy == nullptr)
    return;
  engine::Transform& transform = copy->transform();
  // The template's own local placement is overwritten, so the copy sits exactly on its parent.
  transform.SetLocalScale(glm::vec3(1));
  transform.SetLocalPosition(glm::vec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  FloatingMessage* message = copy->GetComponent<FloatingMessage>();
  if (message == nullptr) {
    engine::Debug::LogError(fmt::format(
        "[Floating Message]: The canvas template '{}' has no floating message", canvas));
    return;
  }
  message->Init();
}

void PrefsInitModule::CreateComponent(IInitialiser& /*initialiser*/) {
  PrefsSettings& settings = PrefsSettings::Current();
  // Defaults are set before the store is looked up, so the early return below still leaves both
  // keys with the project's values.
  settings.SetDefault(PrefsSettings::Key::Vibration, prefsSettings.vibration);
  settings.SetDefault(PrefsSettings::Key::Volume, prefsSettings.volume);
  di::ProjectContext* project = di::ProjectContext::TryCurrent();
  auto* store =
      project == nullptr ? nullptr : project->container().TryResolve<storage::PreferenceStore>();
  if (store == nullptr) {
    engine::Debug::LogError(
        "[Initialiser]: Prefs Settings found no preference store in the project context; the "
        "defaults stay and nothing is saved");
    return;
  }
  settings.Load(*store);
}

void PrefabInitModule::CreateComponent(IInitialiser& initialiser) {
  for (const std::string& prefab : prefabs) {
    if (prefab.empty()) {
      engine::Debug::LogError("[Initialiser]: Custom prefab can't be null!");
      continue;
    }
    // The result is not needed: a failure is already logged, and the loop goes on to the next key.
    InstantiateUnder(prefab, initialiser.InitialiserObject());
  }
}

}  // namespace zorrel::core
