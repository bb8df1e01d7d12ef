// Cost of reward clouds in flight: ten clouds of 100 icons each, flying from a reward screen
// into ten HUD targets, per frame, against the floor of the same number of bare tween cases of
// the template engine; with the heap allocations a frame makes once the pools are warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "bench/engine_allocations.h"

#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/tween/Tween.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "economy/assets/AssetService.h"
#include "economy/skins/PlayerSkinManager.h"
#include "economy/transactions/AssetServices.h"
#include "economy/transactions/TransactionManager.h"
#include "economy/wallet/WalletManager.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/items/ItemController.h"
#include "tests/support/StubScreenManager.h"

namespace {

using namespace zorrel;

// One step stands for one frame at 60 per second, and both benchmarks step by it, so their times
// per iteration compare directly.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kClouds = 10;
// Taken from the service's own cap, so a changed cap resizes the clouds and the floor together.
constexpr int kElements = economy::AssetService::MaxCloudElements;

// Adds nothing to its base; it exists because MasterDataManager must be given a reader.
class NoBlueprints final : public data::BlueprintReaderManager {};

// A HUD target with empty callbacks, so that reactions to a landing add nothing to the measured
// frames.
class Panel final : public engine::Component, public economy::IAssetUIHolder {
 public:
  // Looks the transform up on the panel's own object, so that object needs a RectTransform before
  // a cloud asks for its target.
  ui::RectTransform* GetTargetTransform() override { return GetComponent<ui::RectTransform>(); }
  void OnAssetFlyingStart() override {}
  void OnAssetFlyingHittedTarget() override {}
  void OnAssetFlyingComplete() override {}
};

// The smallest scene a cloud flies in: the services it asks, a reward screen and ten panels.
struct CloudScene {
  // Declaration order matters from here down: members are built top to bottom and many take
  // references to those above, such as wallet, then payout, then transactions.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_reward_cloud.prefs";
  core::LogService logService;
  storage::PreferenceStore prefs{file};
  data::PreferenceLocalDataServices store{logService, prefs};
  di::SignalBus bus;
  NoBlueprints blueprints;
  data::MasterDataManager master{bus, store, blueprints};
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  economy::ResourceBlueprint resources;
  economy::WalletManager wallet{master, resources, logService};
  economy::WalletPayoutService payout{wallet};
  economy::TransactionManager transactions{{}, {&payout}};
  scene::BoosterBlueprint boosters;
  scene::PlayerSkinBlueprint skinTable;
  economy::PlayerSkinManager skins{master, skinTable, pools};
  scene::ItemBlueprint itemTable;
  scene::ItemController items{master, library, itemTable, pools};
  testing::StubScreenManager screens;
  // Held by pointer because it can only be built late in the constructor, once the catalogue and
  // wallet are filled. Declared after the services it is given, it is also destroyed before them.
  std::unique_ptr<economy::AssetService> service;
  engine::GameObject* reward = nullptr;
  std::vector<std::string> ids;

  CloudScene() {
    // Answers for one template key and returns nullopt for every other. The object it describes
    // carries a RectTransform and an Image, the least an icon needs to be placed and drawn.
    engine::SceneDocuments::Current().SetTemplateSource(
        [](std::string_view key) -> std::optional<serial::Json> {
          if (key != "CommonFloatingAsset")
            return std::nullopt;
          return serial::Json{
              {"name", "CommonFloatingAsset"},
              {"objects",
               {{{"name", "CommonFloatingAsset"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
        });
    auto& catalogue = assets::Addressables::Current();
    // This key has to match the one the template source answers to.
    catalogue.AddEntry({"CommonFloatingAsset", "", "GameObject", {}, serial::Json::object()});
    for (const char* key : {"coin_appear", "coin_pickup"})
      catalogue.AddEntry({key, "", "AudioClip", {}, serial::Json{{"length", 0.2}}});
    // The same key stands in the Icon column of the rows built below.
    catalogue.AddEntry({"Icons/Coin", "", "Sprite", {}, serial::Json::object()});
    std::string csv =
        "Id,Name,Icon,Model,Description,IsDefault,DefaultValue,IsHidden,Categories,"
        "PurchaseParticlePrefab\n";
    for (int i = 0; i < kClouds; ++i) {
      ids.push_back("Coin" + std::to_string(i));
      // Each row must fill the header's ten columns. The fourth row reads
      // "Coin3,Coin,Icons/Coin,,,true,0,None,,", which leaves Model, Description, Categories and
      // PurchaseParticlePrefab empty.
      csv += ids.back() + ",Coin,Icons/Coin,,,true,0,None,,\n";
    }
    // The wallet was handed this table while it was still empty; the rows go in before the wallet
    // gets its data.
    resources.DeserializeFromCsv(csv);
    wallet.InitializeData(std::make_shared<economy::WalletData>());

    engine::GameObject& screen = engine::GameObject::Create("Reward Screen");
    screen.AddComponent<ui::RectTransform>();
    screen.AddComponent<ui::Canvas>();
    // The start point sits under one canvas and the ten targets under another, so each cloud flies
    // between two separate hierarchies.
    reward = &engine::GameObject::Create("Reward", screen.transform());
    reward->AddComponent<ui::RectTransform>();
    engine::GameObject& hud = engine::GameObject::Create("HUD");
    hud.AddComponent<ui::RectTransform>();
    hud.AddComponent<ui::Canvas>();
    service = std::make_unique<economy::AssetService>(wallet, library, skins, boosters, items,
                                                      transactions, pools, container, screens);
    for (const std::string& id : ids) {
      engine::GameObject& panel = engine::GameObject::Create(id, hud.transform());
      panel.AddComponent<ui::RectTransform>();
      // Registers under the same "Currency" and id pair that Launch passes, which ties each cloud
      // to its own panel.
      service->RegisterAssetFlyingTarget("Currency", id, panel.AddComponent<Panel>());
    }
    for (int i = 0; i < 5; ++i)
      host.Step(kFrame);
  }

  // Starts one full cloud per id from the same reward transform, with no step in between, so all
  // ten begin in the same frame.
  void Launch() {
    for (const std::string& id : ids)
      service->SpawnAssetCloud("Currency", id, &reward->transform(), kElements, nullptr, nullptr,
                               true);
  }
  // Steps until no cloud is left and returns at once if none is flying. There is no frame limit:
  // it relies on every cloud finishing.
  void Land() {
    while (service->ActiveClouds() > 0)
      host.Step(kFrame);
  }
};

void BM_CloudsInFlight(benchmark::State& state) {
  CloudScene scene;
  // Both benchmarks pass the same arguments, so the tween engine is set up alike for the clouds
  // and the floor.
  core::Tween::Init(3000, 30, 0, false);
  // Warm: the pools hold every element and the engine every slot.
  for (int round = 0; round < 2; ++round) {
    // Each round lands before the next launch, so warming reaches the same ten clouds at once as
    // the measured frames, not more.
    scene.Launch();
    scene.Land();
  }
  // Launched before the loop, so the first timed frame already has clouds in the air.
  scene.Launch();
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    // Relaunching happens with the timer stopped and before the allocation count is read, so
    // neither figure includes it.
    if (scene.service->ActiveClouds() == 0) {
      state.PauseTiming();
      scene.Launch();
      state.ResumeTiming();
    }
    const long before = bench::Allocations();
    scene.host.Step(kFrame);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  // A mean over all timed frames, including those where some clouds have already landed. The cast
  // keeps fractions: 5 allocations over 200 frames give 0.025.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["elements"] = kClouds * kElements;
}
BENCHMARK(BM_CloudsInFlight)->Unit(benchmark::kMicrosecond);

// The floor: the same number of template tween cases (a move and a fade per icon), bare.
void BM_BareTweenCasesFloor(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  core::Tween::Init(3000, 30, 0, false);
  float sink = 0;
  // Two cases per icon: with 100 icons a cloud that makes 2 * 10 * 100 = 2000. Their length of 1e9
  // seconds is about 6e10 frames, so none finishes and the load stays constant.
  for (int i = 0; i < 2 * kClouds * kElements; ++i)
    core::Tween::DoFloat(
        0, 1, 1e9f, [&sink](float v) { sink += v; }, 0, true);
  for (auto _ : state)
    host.Step(kFrame);
  // The callbacks add into sink; using it here keeps that work from being optimized away.
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_BareTweenCasesFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
