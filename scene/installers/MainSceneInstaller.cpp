#include "scene/installers/MainSceneInstaller.h"

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "data/master/MasterDataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/transactions/TransactionInstaller.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/SignalBus.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/game/GameController.h"
#include "scene/items/ItemController.h"
#include "scene/level/LevelController.h"
#include "scene/views/AssetViewHolder.h"
#include "screens/IScreenManager.h"

namespace zorrel::scene {

void MainSceneInstaller::InstallBindings() {
  BaseSceneInstaller::InstallBindings();
  di::Container& c = container();
  economy::TransactionInstaller::Install(c);
  c.BindInterfacesAndSelfTo<GameController>().AsSingle();
  c.Bind<AssetViewHolder>().FromComponentInHierarchy().AsSingle();
  // Made with the scene until the game controller pulls it in: its record loads the level.
  c.Bind<LevelController>().AsSingle().NonLazy();
  // Made with the scene: it brings the saved journal in step with the table as the scene loads.
  c.Bind<ItemController>().AsSingle().NonLazy();
  // Made with the scene, so the scene counts from its start.
  c.Bind<economy::InventoryManager>().AsSingle().NonLazy();
}

}  // namespace zorrel::scene
