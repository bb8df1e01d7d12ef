#include "data/blueprint/BlueprintServicesInstaller.h"

#include <stdexcept>

#include "core/reflection/ContainerUtils.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/blueprint/BlueprintSignals.h"
#include "data/blueprint/GenericBlueprintReader.h"
#include "data/blueprint/ResourceBlueprintLoader.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/CloudBlueprintLoader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/cloud/PreProcessBlueprintMobile.h"
#include "data/config/ZorrelConfig.h"
#include "data/install/PersistentData.h"
#include "platform/di/SignalBus.h"

namespace zorrel::data {

void BlueprintServicesInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<PreProcessBlueprintMobile>().AsCached().NonLazy();
  c.Bind<FetchBlueprintInfo>().AsCached();
  c.Bind<BlueprintDownloader>().AsCached();
  c.Bind<BlueprintReaderManager>().AsCached();
  c.Bind<BlueprintConfig>()
      .FromMethod([](di::Container& container) -> BlueprintConfig& {
        auto* config = container.Resolve<ZorrelConfig>().GetGameConfig<BlueprintConfig>();
        if (config == nullptr)
          throw std::runtime_error("The game configuration has no BlueprintConfig");
        config->OnEnable(PersistentDataPath());
        return *config;
      })
      .AsCached();
  // Each table answers for itself and for the table interface, through which the manager finds
  // the cached instances to fill.
  core::ContainerUtils::BindInterfacesAndSelfToAllTypeDriveFrom<IGenericBlueprintReader>(c);
  core::ContainerUtils::BindInterfacesAndSelfToAllTypeDriveFrom<IBlueprintLoader>(c);
  di::DeclareSignal<LoadBlueprintDataSucceedSignal>(c);
  di::DeclareSignal<LoadBlueprintDataProgressSignal>(c);
  di::DeclareSignal<ReadBlueprintProgressSignal>(c);
}

}  // namespace zorrel::data
