#include "boot/installers/MainSceneInstaller.h"

#include "boot/game/GameController.h"
#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/effects/ParticlesController.h"
#include "core/template/ui/UIController.h"
#include "data/master/MasterDataManager.h"
#include "economy/assets/AssetService.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/transactions/ITransactionManager.h"
#include "economy/transactions/TransactionInstaller.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/welcomeback/WelcomeBackController.h"
#include "platform/di/SignalBus.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "progression/navigation/NavigationController.h"
#include "progression/quests/QuestManager.h"
#include "progression/tracking/TrackingService.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/items/ItemController.h"
#include "scene/level/LevelController.h"
#include "scene/sicknesses/SicknessController.h"
#include "scene/views/AssetViewHolder.h"
#include "screens/IScreenManager.h"

namespace zorrel::boot {

void MainSceneInstaller::InstallBindings() {
  BaseSceneInstaller::InstallBindings();
  di::Container& c = container();
  // The scene's own components that the game and level controllers take, ahead of the rest.
  c.Bind<core::UIController>().FromComponentInHierarchy();
  c.Bind<core::ParticlesController>().FromComponentInHierarchy();
  c.Bind<core::FloatingTextController>().FromComponentInHierarchy();
  c.Bind<progression::NavigationController>().FromComponentInHierarchy();
  c.Bind<progression::TutorialController>().FromComponentInHierarchy();
  c.Bind<scene::AssetViewHolder>().FromComponentInHierarchy();
  economy::TransactionInstaller::Install(c);
  c.BindInterfacesAndSelfTo<GameController>().AsSingle();
  // Made with the game controller, which starts the level.
  c.Bind<scene::LevelController>().AsSingle();
  // Made with the scene: it brings the saved journal in step with the table as the scene loads.
  c.Bind<scene::ItemController>().AsSingle().NonLazy();
  // Made with the scene, so the scene counts from its start.
  c.Bind<economy::InventoryManager>().AsSingle().NonLazy();
  // Made with the scene and listening from its start, so quests hear the whole scene.
  c.BindInterfacesAndSelfTo<progression::TrackingService>().AsSingle().NonLazy();
  c.Bind<economy::WelcomeBackController>().AsSingle().NonLazy();
  c.Bind<scene::SicknessController>().AsSingle();
  c.Bind<economy::AssetService>().AsSingle();
  // Made with the scene over the run's journal; the quest owners hand it their records.
  c.BindInterfacesAndSelfTo<progression::QuestManager>().AsSingle().NonLazy();
  c.Bind<economy::PlayerSkinManager>().AsSingle().NonLazy();
}

}  // namespace zorrel::boot
