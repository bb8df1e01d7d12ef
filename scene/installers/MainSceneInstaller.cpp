#include "scene/installers/MainSceneInstaller.h"

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/master/MasterDataManager.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/game/GameController.h"
#include "scene/items/ItemController.h"

namespace zorrel::scene {

void MainSceneInstaller::InstallBindings() {
  container().BindInterfacesAndSelfTo<GameController>().AsSingle();
  container().Bind<ItemController>().AsSingle();
}

}  // namespace zorrel::scene
