/*
 * Checks the asset library on top of the Addressables system: which requests share a load, which
 * assets are kept, and when they are released. A request puts its key among the loading assets, a
 * finished load moves it to the loaded ones, and a failed load or a wrong type removes it so that
 * the next request starts afresh. Assets may also be tied to a scene, by name or to the active
 * one, and are released when that scene is unloaded. Loads finish while the host is stepped, so
 * tests call Frame() before they look at results; ForceLoadAsset is the exception.
 */
#include <gtest/gtest.h>

#include "core/assets/ComponentReference.h"
#include "core/assets/GameAssets.h"
#include "core/pools/StartupPool.h"
#include "platform/assets/Addressables.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace zorrel::core {
namespace {

constexpr const char* kCoinGuid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
constexpr const char* kGemGuid = "ffeeddccbbaa99887766554433221100";

class Assets : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  assets::Addressables& system = assets::Addressables::Current();
  GameAssets library;

  void SetUp() override {
    // Coin and Gem share the label "Icons", so loading that label yields two assets. Each can be
    // asked for by its address or by its guid, and the library treats the two as different keys.
    system.AddEntry({"Icons/Coin", kCoinGuid, "Sprite", {"Icons"}, serial::Json::object()});
    system.AddEntry({"Icons/Gem", kGemGuid, "Sprite", {"Icons"}, serial::Json::object()});
    system.AddEntry({"Sounds/Click", "", "AudioClip", {}, serial::Json{{"length", 0.25}}});
    // Requests that name no scene are tied to the active one, so the tests need a scene with a
    // known name.
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Hub"));
  }
  void Frame() { host.Step(1.0f / 60); }
};

// The second request joins the load already running and gets the same operation. The tie to a
// scene is made by the request that starts the load, so leaving "Map" will not release the icon,
// while leaving "Shop" will.
TEST_F(Assets, OverlappingRequestsShareOneLoadAndOnlyTheFirstIsTied) {
  auto first = library.LoadAssetAsync<render::Sprite>("Icons/Coin", true, "Shop");
  auto second = library.LoadAssetAsync<render::Sprite>("Icons/Coin", true, "Map");
  EXPECT_EQ(first.operation(), second.operation());
  EXPECT_EQ(library.GetLoadingAssets().size(), 1u);
  Frame();
  ASSERT_TRUE(first.IsDone());
  EXPECT_EQ(first.Result()->name, "Icons/Coin");
  EXPECT_EQ(system.loadsStarted(), 1);
  EXPECT_TRUE(library.GetLoadingAssets().empty());
  EXPECT_EQ(library.AutoUnloadByScene().at("Shop"), std::vector<std::string>{"Icons/Coin"});
  EXPECT_FALSE(library.AutoUnloadByScene().contains("Map"));
  // A request after the load has finished is answered from the loaded assets, again with the same
  // operation.
  EXPECT_EQ(library.LoadAssetAsync<render::Sprite>("Icons/Coin").operation(), first.operation());
}

TEST_F(Assets, AssetsTiedToTheActiveSceneGoWhenItIsLeftButNotTheOthers) {
  library.LoadAssetAsync<render::Sprite>("Icons/Coin");
  // Passing false leaves the gem without a scene, so unloading "Hub" releases just the coin and
  // the count stays at 1 until the gem is released by key.
  library.LoadAssetAsync<render::Sprite>("Icons/Gem", false);
  Frame();
  library.UnloadUnusedAssets("Hub").GetResult();
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Coin"));
  EXPECT_TRUE(library.LoadedAssets().contains("Icons/Gem"));
  EXPECT_EQ(system.releasedCount(), 1);
  library.UnloadUnusedAssets("Hub").GetResult();  // the entry is gone: nothing more
  library.UnloadUnusedAssets("").GetResult();
  EXPECT_EQ(system.releasedCount(), 1);
  library.ReleaseAsset("Icons/Gem");
  EXPECT_EQ(system.releasedCount(), 2);
}

TEST_F(Assets, ReleasingAKeyThatIsNotThereOnlyWarns) {
  library.ReleaseAsset("Icons/Never");
  EXPECT_TRUE(log.Contains(
      engine::LogType::Warning,
      "[GameAssets] Cannot ReleaseAsset RuntimeKey 'Icons/Never': It is not loading or loaded."));
  // A scene that was not loaded through the library gives an invalid handle instead of an
  // exception, so a caller has to test the handle before waiting on it.
  auto unload = library.UnloadSceneAsync("Level_9");
  EXPECT_FALSE(unload.IsValid());
  EXPECT_EQ(system.releasedCount(), 0);
}

// Releasing a key does not stop its load: the handle still completes. The completion has to see
// that the key was given up, or it would put the asset back with nobody left to release it. The
// tie to the scene goes as well.
TEST_F(Assets, AKeyReleasedWhileLoadingDoesNotComeBackWhenTheLoadEnds) {
  auto handle = library.LoadAssetAsync<render::Sprite>("Icons/Coin");
  library.ReleaseAsset("Icons/Coin");
  Frame();
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Coin"));
  EXPECT_TRUE(library.AutoUnloadByScene().empty());
}

TEST_F(Assets, AFailedLoadIsForgottenSoTheNextRequestTriesAgain) {
  auto missing = library.LoadAssetAsync<render::Sprite>("Icons/Missing");
  Frame();
  EXPECT_EQ(missing.Status(), assets::AsyncOperationStatus::Failed);
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Missing"));
  // The failure reaches a caller in two ways: as a status on the handle and as an exception from
  // its task. The new request gets an operation of its own, which makes two loads started.
  auto task = missing.Task();
  EXPECT_ANY_THROW(task.GetResult());
  auto again = library.LoadAssetAsync<render::Sprite>("Icons/Missing");
  EXPECT_NE(again.operation(), missing.operation());
  EXPECT_EQ(system.loadsStarted(), 2);
}

// With the asset already loaded the mismatch is known at once, so the handle comes back without an
// operation. The key is dropped too, although the sprite under it had loaded properly, so the next
// request loads it again.
TEST_F(Assets, AWrongTypeForACachedKeyIsLoggedAndForgotten) {
  library.LoadAssetAsync<render::Sprite>("Icons/Coin");
  Frame();
  auto wrong = library.LoadAssetAsync<audio::AudioClip>("Icons/Coin");
  EXPECT_FALSE(wrong.operation());
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Unable to load load assets Icons/Coin, error:"));
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Coin"));
}

// While the load is running its type is not yet known, so the wrong request waits with it and
// fails when it completes, with a null result. It starts no load of its own.
TEST_F(Assets, AWrongTypeForAKeyInFlightIsCaughtWhenItsLoadCompletes) {
  auto sprite = library.LoadAssetAsync<render::Sprite>("Icons/Coin");
  auto wrong = library.LoadAssetAsync<audio::AudioClip>("Icons/Coin");
  EXPECT_FALSE(wrong.IsDone());
  Frame();
  ASSERT_TRUE(wrong.IsDone());
  EXPECT_EQ(wrong.Status(), assets::AsyncOperationStatus::Failed);
  EXPECT_EQ(wrong.Result(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "Unable to load load assets Icons/Coin, error: the asset is not of the "
                           "type asked for"));
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Coin"));
  EXPECT_NE(sprite.Result(), nullptr);  // the load's own caller keeps its asset
  EXPECT_EQ(system.loadsStarted(), 1);
}

// Assets loaded by label are filed under their guids, so a later request by the address
// "Icons/Coin" does not find them. They are tied to no scene either, so leaving one does not
// release them.
TEST_F(Assets, ALabelIsLearntUnderItsGuidKeysOnly) {
  auto label = library.LoadAssetsByLabelAsync("Icons");
  // A label takes more than one frame, since its assets have to be found before they can be
  // loaded. The limit of three keeps a label that never finishes from hanging the test.
  for (int i = 0; i < 3 && !label.IsDone(); ++i)
    Frame();
  ASSERT_TRUE(label.IsDone());
  EXPECT_EQ(label.Status(), assets::AsyncOperationStatus::Succeeded);
  EXPECT_EQ(label.Result()->size(), 2u);
  EXPECT_TRUE(library.LoadedAssets().contains(kCoinGuid));
  EXPECT_TRUE(library.LoadedAssets().contains(kGemGuid));
  EXPECT_FALSE(library.LoadedAssets().contains("Icons/Coin"));
  EXPECT_TRUE(library.AutoUnloadByScene().empty());
}

// One asset that cannot be made is enough to fail the whole label, and it must not stay behind
// among the loading or the loaded assets.
TEST_F(Assets, ALabelWithAFailedAssetReportsTheFailure) {
  system.AddEntry({"Icons/Broken",
                   "00112233445566778899aabbccddeeff",
                   "NoSuchKind",
                   {"Broken"},
                   serial::Json::object()});
  auto label = library.LoadAssetsByLabelAsync("Broken");
  for (int i = 0; i < 3 && !label.IsDone(); ++i)
    Frame();
  ASSERT_TRUE(label.IsDone());
  EXPECT_EQ(label.Status(), assets::AsyncOperationStatus::Failed);
  // Forgotten like any failed load: the next request for the key tries again.
  EXPECT_FALSE(library.LoadedAssets().contains("00112233445566778899aabbccddeeff"));
  EXPECT_TRUE(library.GetLoadingAssets().empty());
}

TEST_F(Assets, ARequestForAKeyALabelIsLoadingGetsTheLabelsAsset) {
  auto label = library.LoadAssetsByLabelAsync("Icons");
  // One frame is enough for the label to start its assets but not to finish them, so the request
  // below meets the coin in flight. It has to join that load and still come out as a sprite.
  Frame();
  ASSERT_TRUE(library.GetLoadingAssets().contains(kCoinGuid));
  auto coin = library.LoadAssetAsync<render::Sprite>(kCoinGuid);
  for (int i = 0; i < 3 && !coin.IsDone(); ++i)
    Frame();
  ASSERT_TRUE(coin.IsDone());
  EXPECT_EQ(coin.Status(), assets::AsyncOperationStatus::Succeeded);
  ASSERT_NE(coin.Result(), nullptr);
  EXPECT_EQ(coin.Result()->name, "Icons/Coin");
}

// The crate's template stands at (0, 0, 2), turned 90 degrees about y. Placed locally, the shelf's
// own turn carries that offset to (2, 0, 0), and its position (5, 1, 5) makes it (7, 1, 5) in the
// world. With the flag set, the crate keeps (0, 0, 2) and its own rotation in the world, yet is
// still a child of the shelf.
TEST_F(Assets, AComponentReferenceUnderAParentKeepsItsTemplatesOwnPose) {
  constexpr const char* kCrateGuid = "c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0";
  engine::SceneDocuments::Current().SetTemplateSource(
      [](std::string_view key) -> std::optional<serial::Json> {
        // The source is asked by address, not by the guid that the reference holds; the catalogue
        // entry below connects the two.
        if (key != "Crate")
          return std::nullopt;
        return serial::ParseJson(R"({"name": "Crate", "objects": [{"name": "Crate",
            "position": [0, 0, 2], "rotation": [0, 90, 0],
            "components": [{"type": "StartupPool", "fields": {"startupPoolMode": "CallManually"}}]}]})");
      });
  system.AddEntry({"Crate", kCrateGuid, "GameObject", {}, serial::Json::object()});
  auto& shelf = engine::GameObject::Create("Shelf");
  shelf.transform().SetPosition({5, 1, 5});
  shelf.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ComponentReference<StartupPool> reference(kCrateGuid);
  auto local = reference.InstantiateAsync(&shelf.transform());
  auto world = reference.InstantiateAsync(&shelf.transform(), true);
  Frame();
  ASSERT_NE(local.Result(), nullptr);
  ASSERT_NE(world.Result(), nullptr);
  const engine::Transform& inShelf = local.Result()->transform();
  EXPECT_EQ(inShelf.parent(), &shelf.transform());
  EXPECT_NEAR(glm::length(inShelf.localPosition() - glm::vec3(0, 0, 2)), 0, 1e-5);
  EXPECT_NEAR(glm::length(inShelf.position() - glm::vec3(7, 1, 5)), 0, 1e-5);
  const engine::Transform& inWorld = world.Result()->transform();
  EXPECT_EQ(inWorld.parent(), &shelf.transform());
  EXPECT_NEAR(glm::length(inWorld.position() - glm::vec3(0, 0, 2)), 0, 1e-5);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(inWorld.rotation(),
                                glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)))),
              1, 1e-5);
}

// A missing list and an empty one are different errors, and both are thrown from the call itself.
// The handles come back in the order of the keys, so a caller can match them by index, even before
// the loads have finished.
TEST_F(Assets, PreloadChecksItsKeysAndKeepsTheirOrder) {
  EXPECT_THROW(library.PreloadAsync<render::Sprite>("", nullptr), ArgumentNullException);
  const std::vector<std::string> none;
  EXPECT_THROW(library.PreloadAsync<render::Sprite>("", &none), std::invalid_argument);
  const std::vector<std::string> keys = {"Icons/Gem", "Icons/Coin"};
  auto handles = library.PreloadAsync<render::Sprite>("Shop", &keys);
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0].DebugName(), "Icons/Gem");
  EXPECT_EQ(handles[1].DebugName(), "Icons/Coin");
}

TEST_F(Assets, ForceLoadAnswersAtOnce) {
  // No frame is stepped, so the load has to complete within the call. The length of 0.25 comes
  // from the data of the catalogue entry made in SetUp.
  auto clip = library.ForceLoadAsset<audio::AudioClip>("Sounds/Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 0.25f);
}

TEST_F(Assets, AnInvalidReferenceIsAnInvalidKeyError) {
  AssetReference reference("not-in-the-catalogue");
  // A reference is checked against the catalogue before a load starts, so an unknown key throws
  // here. The same mistake made with a plain string key gives a handle that fails later.
  EXPECT_THROW(library.LoadAssetAsync<render::Sprite>(reference), assets::InvalidKeyException);
  try {
    library.ReleaseAsset(reference);
  } catch (const assets::InvalidKeyException& error) {
    EXPECT_STREQ(error.what(), "RuntimeKey is not valid for '[not-in-the-catalogue]'.");
  }
}

}  // namespace
}  // namespace zorrel::core
