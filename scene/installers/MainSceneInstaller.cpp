#include "scene/installers/MainSceneInstaller.h"

#include "data/master/MasterDataManager.h"
#include "scene/game/GameController.h"

namespace zorrel::scene {

void MainSceneInstaller::InstallBindings() {
  BaseSceneInstaller::InstallBindings();
  container().BindInterfacesAndSelfTo<GameController>().AsSingle();
}

}  // namespace zorrel::scene
