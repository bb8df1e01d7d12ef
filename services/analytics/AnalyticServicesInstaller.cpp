/*
 * Tells the container how to make the analytics objects. The settings and the stopwatch manager
 * are built by functions, the first as a copy of the game configuration's entry or a default, the
 * second as a component on a new game object. The signals that the core fires and the trackers'
 * base class subscribes to are declared here too.
 */
#include "services/analytics/AnalyticServicesInstaller.h"

#include <memory>

#include "core/reflection/ContainerUtils.h"
#include "data/config/ZorrelConfig.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/AnalyticServices.h"
#include "services/analytics/AnalyticSignals.h"
#include "services/analytics/AnalyticsEventCustomizationConfig.h"
#include "services/analytics/DeviceInfo.h"
#include "services/analytics/EventAnalyticsTracker.h"
#include "services/analytics/ServiceAnalyticsTracker.h"
#include "services/analytics/SessionController.h"
#include "services/analytics/UnScaleInGameStopWatch.h"

namespace zorrel::services {

void AnalyticServicesInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<AnalyticConfig>()
      .FromMethod([](di::Container& container) {
        // Nothing but the attribution start-up reads the settings, so a configuration without
        // them is reported and the analytics run on the defaults.
        auto* config = container.Resolve<data::ZorrelConfig>().GetGameConfig<AnalyticConfig>();
        if (config == nullptr) {
          engine::Debug::LogError("[Analytics] The game configuration has no AnalyticConfig");
          // The defaults leave both the Android and the iOS switch off and the keys empty.
          return std::make_shared<AnalyticConfig>();
        }
        // A copy, so a change to this object does not reach the game configuration.
        return std::make_shared<AnalyticConfig>(*config);
      })
      .AsCached();
  c.Bind<IAnalyticServices>().To<AnalyticServices>().AsCached();
  c.Bind<DeviceInfo>().AsCached();
  c.Bind<SessionController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
  // Trackers are picked up by their base class, so none is named in this method.
  core::ContainerUtils::BindAllDerivedTypes<BaseTracker>(c, true);
  c.Bind<AnalyticsEventCustomizationConfig>().AsCached();
  di::DeclareSignal<EventTrackedSignal>(c);
  di::DeclareSignal<SetUserIdSignal>(c);
  di::DeclareSignal<AdRevenueSignal>(c);
  c.Bind<UnScaleInGameStopWatchManager>()
      .FromMethod([](di::Container&) -> UnScaleInGameStopWatchManager& {
        engine::GameObject& object = engine::GameObject::Create("UnScaleInGameTimerManager");
        // Without this the object, and the manager on it, would be destroyed when a new scene
        // replaces the current one.
        engine::Object::DontDestroyOnLoad(&object);
        return object.AddComponent<UnScaleInGameStopWatchManager>();
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace zorrel::services
