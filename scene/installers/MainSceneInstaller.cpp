#include "scene/installers/MainSceneInstaller.h"

#include "data/master/MasterDataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/transactions/TransactionInstaller.h"
#include "scene/game/GameController.h"

namespace zorrel::scene {

void MainSceneInstaller::InstallBindings() {
  BaseSceneInstaller::InstallBindings();
  di::Container& c = container();
  economy::TransactionInstaller::Install(c);
  c.BindInterfacesAndSelfTo<GameController>().AsSingle();
  // Made with the scene, so the scene counts from its start.
  c.Bind<economy::InventoryManager>().AsSingle().NonLazy();
}

}  // namespace zorrel::scene
