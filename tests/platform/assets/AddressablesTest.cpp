#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/assets/Addressables.h"
#include "platform/async/Task.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "tests/support/HostFixture.h"

namespace zorrel::assets {
namespace {

class Scenes : public zorrel::testing::HostFixture {
 protected:
  Scenes()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/platform/assets/data"}) {
    system.AddEntry({"Places/Annex", "", "Scene", {}, serial::Json{{"scene", "Annex"}}});
  }
  Addressables& system = Addressables::Current();
};

// The scene operations' completion runs once and drops its handlers; the handles' own
// subscriptions must outlive that.
TEST_F(Scenes, ASceneLoadedAndUnloadedByAddressCompletesBothWays) {
  auto loaded = system.LoadSceneAsync("Places/Annex", engine::LoadSceneMode::Additive, true);
  auto waitLoad = loaded.Task();
  Step();
  ASSERT_TRUE(waitLoad.IsDone());
  const std::shared_ptr<SceneInstance> scene = waitLoad.GetResult();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->scene.name(), "Annex");
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_NE(engine::GameObject::Find("Counter"), nullptr);

  auto unloaded = system.UnloadSceneAsync(loaded);
  auto waitUnload = unloaded.Task();
  Step();
  ASSERT_TRUE(waitUnload.IsDone());
  EXPECT_EQ(waitUnload.GetResult()->scene, scene->scene);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_EQ(engine::GameObject::Find("Counter"), nullptr);
  EXPECT_FALSE(loaded.IsValid());  // released with the unload
  EXPECT_EQ(system.releasedCount(), 1);
}

// A load still pending when the run ends never finishes: a coroutine awaiting it unwinds with
// Canceled (its frame would otherwise leak with all it holds), and no completion handler runs.
TEST_F(Scenes, AWaitStillPendingWhenTheRunEndsUnwindsWithCanceled) {
  struct Ends {
    bool canceled = false;
    bool called = false;
  } ends;
  system.AddEntry({"Icons/Star", "", "Sprite", {}, {}});
  auto loading = system.LoadAssetAsync<render::Sprite>("Icons/Star");
  auto wait = [](TypedHandle<render::Sprite> load, Ends& ends) -> async::Task<> {
    try {
      co_await load.Task();
    } catch (const async::Canceled&) {
      ends.canceled = true;
    }
  };
  wait(loading, ends).Forget();
  auto sub = loading.OnCompleted([&](AsyncOperationHandle) { ends.called = true; });
  TearDown();
  EXPECT_TRUE(ends.canceled);
  EXPECT_FALSE(ends.called);
}

// A scene that is not there and a name that is not a scene name fail their handles; neither
// reaches into a scene operation that was never made.
TEST_F(Scenes, ALoadThatCannotStartOrFindItsSceneFails) {
  for (const char* key : {"Nowhere", "../Annex"}) {
    auto loaded = system.LoadSceneAsync(key, engine::LoadSceneMode::Additive, true);
    Step();
    ASSERT_TRUE(loaded.IsDone()) << key;
    EXPECT_EQ(loaded.Status(), AsyncOperationStatus::Failed) << key;
    EXPECT_FALSE(loaded.OperationException().empty()) << key;
  }
}

TEST_F(Scenes, UnloadingTheLastLoadedSceneFailsAndKeepsIt) {
  auto loaded = system.LoadSceneAsync("Places/Annex", engine::LoadSceneMode::Single, true);
  Step();
  ASSERT_EQ(loaded.Status(), AsyncOperationStatus::Succeeded);
  auto unloaded = system.UnloadSceneAsync(loaded);
  Step();
  ASSERT_TRUE(unloaded.IsDone());
  EXPECT_EQ(unloaded.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Annex");
  EXPECT_TRUE(loaded.IsValid());
}

}  // namespace

// A spawner-like component that names its template in the scene document. Declared outside the
// file's anonymous namespace: its declaration names it by namespace.
struct TemplateUser final : engine::Component {
  engine::GameObject* plain = nullptr;
  engine::Ref<engine::GameObject> held;
  render::SpritePtr icon;
};
ZORREL_REFLECT(TemplateUser, plain, held, (icon, reflect::NotSaved{}))

namespace {

[[maybe_unused]] const bool kTemplateUserRegistered =
    (engine::ComponentRegistry::Global().Register<TemplateUser>(), true);

TEST_F(Scenes, ADocumentFieldNamesATemplateByItsCatalogueKey) {
  engine::SceneDocuments::Current().SetTemplateSource(
      [](std::string_view key) -> std::optional<serial::Json> {
        if (key != "Crate")
          return std::nullopt;
        return serial::Json{{"name", "Crate"}};
      });
  system.AddEntry({"Props/Crate", "", "GameObject", {}, serial::Json{{"template", "Crate"}}});
  system.AddEntry({"Places/Annex", "", "Scene", {}, serial::Json{{"scene", "Annex"}}});
  system.AddEntry({"Icons/Star", "", "Sprite", {}, serial::Json{{"size", {32, 16}}}});
  const auto document = serial::ParseJson(R"({"objects": [{"name": "User", "components": [
      {"type": "TemplateUser", "fields": {"plain": {"asset": "Props/Crate"},
                                          "held": {"asset": "Props/Crate"},
                                          "icon": {"asset": "Icons/Star"}}}]}]})");
  engine::SceneDocuments::Current().Build(document, "Scenes/Test.json",
                                          engine::SceneManager::CreateScene("Test"));
  auto* user = engine::GameObject::Find("User")->GetComponent<TemplateUser>();
  ASSERT_NE(user->plain, nullptr);
  EXPECT_EQ(user->plain, &engine::SceneDocuments::Current().Prototype("Crate"));
  EXPECT_EQ(user->held.Get(), user->plain);
  ASSERT_NE(user->icon, nullptr);
  EXPECT_EQ(user->icon->name, "Icons/Star");

  // A key of another type, or none, is refused with the key named.
  for (const char* key : {"Places/Annex", "Props/Nothing"}) {
    const auto bad = serial::ParseJson(fmt::format(
        R"({{"objects": [{{"name": "Bad", "components": [
        {{"type": "TemplateUser", "fields": {{"plain": {{"asset": "{0}"}}}}}}]}}]}})",
        key));
    try {
      engine::SceneDocuments::Current().Build(bad, "Scenes/Bad.json",
                                              engine::SceneManager::CreateScene("Bad"));
      ADD_FAILURE() << key << " was accepted";
    } catch (const engine::SceneDocumentError& e) {
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zorrel::assets
