/*
 * Takes a run from the first Awake to the start of loading. Awake does the one-time set-up and
 * starts the social and analytics services, Start hands the remote-configuration gate a callback,
 * and the gate's opening leads to Initialise, which queues the master data step and starts
 * GameLoading. The progress flags live with the host, so they outlast the component.
 */
#include "boot/startup/Initialiser.h"

#include "boot/startup/GameLoading.h"
// The init settings name their modules by "$type": the module types are known wherever the
// initialiser is.
#include "boot/startup/MasterDataLoadingTask.h"
#include "boot/startup/RemoteConfigHandler.h"
#include "core/startup/InitModules.h"
#include "core/template/audio/AudioController.h"
#include "data/master/MasterDataManager.h"
#include "platform/di/SceneInjection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ProgressionAnalyticsService.h"
#include "platform/sdk/SocialService.h"

namespace zorrel::boot {

// The loading scene's context hands the initialiser its services before it wakes.
ZORREL_SCENE_INJECTED(Initialiser)

namespace {

// What the start-up remembers for the run, whichever initialiser object is alive.
struct StartupState {
  // Guards the one-time part of Awake; OnDestroy clears it again.
  bool isSetup = false;
  // Set once by Initialise and kept for the rest of the run.
  bool isStartInitialized = false;
  engine::Ref<engine::GameObject> initialiserObject;
  engine::Ref<ui::Canvas> systemCanvas;
  Subscription progressionInitialized;
};

StartupState& State() {
  return engine::Host::Current().Get<StartupState>();
}

void StartSocialService() {
  auto& social = sdk::SocialService::Current();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // Activation needs an initialised service, so on this path it waits for the callback.
  social.Initialize([] { sdk::SocialService::Current().ActivateApp(); });
}

void StartProgressionAnalytics(StartupState& state) {
  auto& progression = sdk::ProgressionAnalyticsService::Current();
  if (progression.IsInitialized())
    return;
  // Subscribed before Initialize, so the event is caught even if initialisation completes inside
  // that call. The subscription is kept in the run's state, not in the component.
  state.progressionInitialized = progression.OnInitialized.Subscribe([] {
    sdk::ProgressionAnalyticsService::Current().AddProgressionEvent(sdk::ProgressionStatus::Start,
                                                                    "GameStart");
  });
  progression.Initialize();
}

}  // namespace

void Initialiser::Construct(data::MasterDataManager& masterDataManager,
                            RemoteConfigHandler& remoteConfigHandler) {
  this->masterDataManager = &masterDataManager;
  this->remoteConfigHandler = &remoteConfigHandler;
}

engine::GameObject* Initialiser::InitialiserGameObject() {
  return State().initialiserObject.Get();
}
ui::Canvas* Initialiser::SystemCanvas() {
  return State().systemCanvas.Get();
}
bool Initialiser::IsSetup() {
  return State().isSetup;
}
bool Initialiser::IsStartInitialized() {
  return State().isStartInitialized;
}

void Initialiser::Awake() {
  // Outside the guard, so the screen settings are applied on every Awake.
  screenSettings.Apply();
  StartupState& state = State();
  if (!state.isSetup) {
    state.isSetup = true;
    state.systemCanvas = systemCanvas;
    state.initialiserObject = engine::Ref<engine::GameObject>(&gameObject());
    // LoadGameScene loads in Single mode, which would otherwise destroy this object along with the
    // loading scene.
    engine::Object::DontDestroyOnLoad(&gameObject());
    if (initSettings)
      initSettings->Setup(*this);
  }
  StartSocialService();
  StartProgressionAnalytics(state);
}

void Initialiser::Start() {
  if (remoteConfigHandler == nullptr || masterDataManager == nullptr) {
    engine::Debug::LogError("[Initialiser] Not given its services: start-up cannot go on");
    return;
  }
  // The gate may open after this component is gone, so the callback holds a Ref and does nothing
  // when it yields null.
  remoteConfigHandler->SetupConfig(FetchRemoteConfigTimeout,
                                   [ref = engine::Ref<Initialiser>(this)] {
                                     if (Initialiser* self = ref.Get())
                                       self->Initialise(true);
                                   });
}

void Initialiser::Initialise(bool loadingScene) {
  StartupState& state = State();
  if (state.isStartInitialized)
    return;  // the gate can open twice; start-up runs once
  if (initSettings)
    initSettings->StartInit(*this);
  core::AudioController::CreateAudioListener();
  // Added before LoadGameScene counts the steps, so it gets its share of the bar: as the only step
  // it makes the total 2, and finishing it reports 1/2.
  GameLoading::AddTask(std::make_shared<MasterDataLoadingTask>(*masterDataManager));
  state.isStartInitialized = true;
  if (loadingScene)
    GameLoading::LoadGameScene(nullptr, -1);
  else
    GameLoading::SimpleLoad(nullptr);
}

void Initialiser::OnDestroy() {
  // The Try lookups allow for a host or state that is already gone at shutdown. Only isSetup is
  // cleared: a later initialiser repeats the set-up, while Initialise still returns early.
  if (auto* host = engine::Host::TryCurrent()) {
    if (auto* state = host->TryGet<StartupState>())
      state->isSetup = false;
  }
}

}  // namespace zorrel::boot
