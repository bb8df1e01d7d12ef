#include "scene/installers/MainSceneInstaller.h"

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/master/MasterDataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/transactions/TransactionInstaller.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/game/GameController.h"
#include "scene/items/ItemController.h"

namespace zorrel::scene {

void MainSceneInstaller::InstallBindings() {
  BaseSceneInstaller::InstallBindings();
  di::Container& c = container();
  economy::TransactionInstaller::Install(c);
  c.BindInterfacesAndSelfTo<GameController>().AsSingle();
  // Made with the scene: it brings the saved journal in step with the table as the scene loads.
  c.Bind<ItemController>().AsSingle().NonLazy();
  // Made with the scene, so the scene counts from its start.
  c.Bind<economy::InventoryManager>().AsSingle().NonLazy();
}

}  // namespace zorrel::scene
