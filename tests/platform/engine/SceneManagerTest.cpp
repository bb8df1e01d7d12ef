/*
 * The tests load and unload scenes and check which objects survive, in what order the loaded and
 * unloaded notices arrive and when an operation counts as finished. The fixture writes both
 * notices into one log, so their order can be compared across the two signals. A LoadScene call
 * made outside a frame is finished when it returns, one made in an Update waits for the end of
 * that frame, and the asynchronous operations move on as Step runs frames. Objects expected to go
 * are held by Ref, which can still be asked about them afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/Beacon.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine::testing {
namespace {

using ::testing::ElementsAre;

class Scenes : public zorrel::testing::HostFixture {
 protected:
  Scenes()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/platform/engine/data"}) {
    // The scenes in the data folder hold Beacons, so the type has to be known before the first of
    // them is loaded.
    RegisterBeacon();
    loaded_ = SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode mode) {
      // An additive load is marked with " +", so the log tells "loaded Shop +" from a single load
      // of the same scene.
      log.push_back("loaded " + scene.name() + (mode == LoadSceneMode::Single ? "" : " +"));
    });
    unloaded_ = SceneManager::sceneUnloaded().Subscribe(
        [this](Scene scene) { log.push_back("unloaded " + scene.name()); });
  }
  std::vector<std::string>& Events() { return host().Get<BeaconLog>().events; }
  std::vector<std::string> log;

 private:
  // Members are destroyed in reverse order, so the subscriptions go before the log that their
  // handlers write into.
  Subscription loaded_;
  Subscription unloaded_;
};

TEST_F(Scenes, BuildListNamesScenesByIndex) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(2), "Shop");
  EXPECT_EQ(SceneManager::GetBuildIndexByName("Town"), 1);
  // A name outside the build list answers -1, which cannot be taken for an index.
  EXPECT_EQ(SceneManager::GetBuildIndexByName("Nowhere"), -1);
  SceneManager::LoadScene(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Shop");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), SceneManager::GetActiveScene());
}

TEST_F(Scenes, SingleLoadReplacesEverySceneButKeepsObjectsKeptAlive) {
  SceneManager::LoadScene("Boot");
  GameObject& keeper = Make("Keeper");
  Object::DontDestroyOnLoad(&keeper);
  // The single load of Town destroys this object. A plain pointer would dangle then, while the Ref
  // can still answer that it is gone.
  Ref<GameObject> loader = GameObject::Find("Loader");
  ASSERT_TRUE(loader.IsAlive());
  SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);

  SceneManager::LoadScene("Town");
  // The scene that holds the kept objects is not counted, so Town is the only one even though
  // Keeper lives on.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
  EXPECT_TRUE(loader.IsGone());
  EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
  EXPECT_EQ(keeper.scene(), SceneManager::KeepAliveScene());
  // The empty scene a run starts in goes with the first single load.
  EXPECT_THAT(log, ElementsAre("unloaded Untitled", "loaded Boot", "loaded Shop +", "unloaded Boot",
                               "unloaded Shop", "loaded Town"));
  // Boot, Shop and Town make three. The empty starting scene appears in the log as unloaded but
  // was never loaded, so it does not count.
  EXPECT_EQ(SceneManager::loadedSceneTotal(), 3);

  // A child cannot be kept alone.
  LogCapture capture;
  // The child starts under the kept Keeper and then moves under Other, a root of the active scene.
  // The refused call must warn once and must not take Other along.
  GameObject& child = Make("Child", keeper);
  GameObject& other = Make("Other");
  child.transform().SetParent(&other.transform());
  Object::DontDestroyOnLoad(&child);
  EXPECT_EQ(capture.Count(LogType::Warning), 1);
  EXPECT_EQ(other.scene(), SceneManager::GetActiveScene());
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadTakesOnlyItsObjects) {
  SceneManager::LoadScene("Boot");
  const Scene boot = SceneManager::GetActiveScene();
  SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  const Scene shop = SceneManager::GetSceneByName("Shop");
  ASSERT_TRUE(shop.isLoaded());
  EXPECT_EQ(FindObjectsOfType<Beacon>(shop).size(), 1u);
  // One Beacon is Shop's and the other Boot's. The search limited to Shop must leave Boot's out.
  EXPECT_EQ(FindObjectsOfType<Beacon>().size(), 2u);
  Ref<GameObject> till = GameObject::Find("Till");

  auto unload = SceneManager::UnloadSceneAsync(shop);
  ASSERT_NE(unload, nullptr);
  // The unload has only been asked for. Its objects stay alive until a frame runs, so code that
  // asks for it can still use them.
  EXPECT_FALSE(unload->isDone());
  EXPECT_TRUE(till.IsAlive());
  Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_TRUE(till.IsGone());
  // A Scene is a handle that can outlive what it names, so after the unload it has to report
  // itself invalid.
  EXPECT_FALSE(shop.IsValid());
  EXPECT_NE(GameObject::Find("Loader"), nullptr);
  // The last loaded scene cannot go.
  LogCapture capture;
  // With Shop gone, Boot is the last loaded scene. The refusal is a null operation and a logged
  // error, and no operation is started that could fail later.
  EXPECT_EQ(SceneManager::UnloadSceneAsync(boot), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), 1);
}

// A source that keeps its documents, as a loaded bundle does, hands the same one to every load:
// each load builds its own objects from it, and no load holds on to it once built.
TEST_F(Scenes, AKeptSceneDocumentServesEveryLoadAndNoLoadKeepsIt) {
  const auto annex = std::make_shared<const serial::Json>(serial::Json::parse(
      R"({"objects": [{"name": "Annex Hall", "children": [{"name": "Stairs"}]}]})"));
  int asked = 0;
  SceneDocuments::Current().SetSceneSource(
      [&](std::string_view name) -> SceneDocuments::SharedDocument {
        // Null means that the source does not have the scene, and the loader then turns to the
        // data folder. Boot and Shop take that way in this test.
        if (name != "Annex")
          return nullptr;
        ++asked;
        return annex;
      });
  SceneManager::LoadScene("Boot");
  for (int load = 0; load < 2; ++load) {
    SceneManager::LoadScene("Annex", LoadSceneMode::Additive);
    Ref<GameObject> hall = GameObject::Find("Annex Hall");
    ASSERT_TRUE(hall.IsAlive()) << "load " << load;
    EXPECT_NE(hall->transform().Find("Stairs"), nullptr);
    // The one remaining owner is the test's own pointer. The source's lambda captures it by
    // reference and adds none, so a count of 2 would mean that the loader kept a copy.
    EXPECT_EQ(annex.use_count(), 1) << "the loader let go of the document";
    auto unload = SceneManager::UnloadSceneAsync("Annex");
    ASSERT_NE(unload, nullptr);
    Step();
    EXPECT_TRUE(hall.IsGone());
  }
  // Only requests for Annex are counted, so 2 means one request for each load, with no document
  // remembered in between.
  EXPECT_EQ(asked, 2);
  // Scenes the source does not hold still come from the data folder.
  SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
  EXPECT_TRUE(SceneManager::GetSceneByName("Shop").isLoaded());
}

// Leaves for the town as it goes, as a "back to map" button torn down with its scene does.
class LoadsTownWhenDestroyed : public Component {
 public:
  void OnDestroy() override { SceneManager::LoadScene("Town"); }
};

TEST_F(Scenes, ADestroyCallbackThatUnloadsItsOwnSceneFinishesTheLoad) {
  SceneManager::LoadScene("Boot");
  Ref<GameObject> loader = GameObject::Find("Loader");
  GameObject& leaver = Make("Leaver");
  leaver.AddComponent<LoadsTownWhenDestroyed>();
  // The reference is taken before the object is destroyed, because leaver itself must not be used
  // after that.
  Ref<GameObject> left = leaver;
  log.clear();

  // Outside a frame the load runs inside the callback, while the leaver is still going.
  Object::DestroyImmediate(&leaver);
  EXPECT_TRUE(left.IsGone());
  EXPECT_TRUE(loader.IsGone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Each notice appears once, although the load started inside a destruction and itself tears down
  // the scene that object was in.
  EXPECT_THAT(log, ElementsAre("unloaded Boot", "loaded Town"));
}

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentAndKeepsTheSceneAsleep) {
  SceneManager::LoadScene("Boot");
  // Loading Boot woke its Beacon. Clearing the log lets the later check for no events speak of
  // Town alone.
  Events().clear();
  auto op = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  // The hold is set before the first frame, while the load has made no progress and cannot have
  // activated the scene.
  op->SetAllowSceneActivation(false);
  int completions = 0;
  auto done = op->completed().Subscribe([&](AsyncOperation& finished) {
    ++completions;
    EXPECT_TRUE(finished.isDone());
  });
  auto queued = SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);

  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(Events().empty()) << "nothing of a held scene wakes";
  // A held scene is neither counted nor searched, although its progress already stands at 0.9.
  // Only Boot is visible.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Square"), nullptr);
  EXPECT_FALSE(queued->isDone()) << "later scene operations wait behind a held one";

  op->SetAllowSceneActivation(true);
  // One frame is enough for both: Town activates, and Shop, which waited behind it, loads as well.
  // With Boot that makes three scenes.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(op->scene().isLoaded());
  EXPECT_NE(GameObject::Find("Square"), nullptr);
  EXPECT_TRUE(queued->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 3);
  // More frames must not announce the completion again.
  Step(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, LoadAskedDuringAnUpdateFinishesAtTheEndOfThatFrame) {
  SceneManager::LoadScene("Boot");
  struct Switcher final : Component {
    bool* stillInBoot = nullptr;
    void Update() override {
      // The pointer doubles as a switch. Update does nothing until the test sets it, and clearing
      // it below makes the request happen only once.
      if (stillInBoot == nullptr)
        return;
      SceneManager::LoadScene("Shop");
      // This object's scene is replaced, but not under its feet.
      *stillInBoot = SceneManager::GetActiveScene().name() == "Boot" && !IsDestroying();
      stillInBoot = nullptr;
    }
  };
  bool stillInBoot = false;
  // The load destroys this component at the end of the frame, so the test holds it by Ref.
  Ref<Switcher> ref = Make("Switcher").AddComponent<Switcher>();
  ref->stillInBoot = &stillInBoot;
  Step();
  EXPECT_TRUE(stillInBoot);
  EXPECT_TRUE(ref.IsGone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Shop");
}

TEST_F(Scenes, UnknownOrBrokenScenesLoadNothingAndSayWhy) {
  SceneManager::LoadScene("Boot");
  LogCapture capture;
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  // The two null answers here are refusals on the spot, for an index past the three scenes and for
  // a name with path parts. A plain but unknown name gets an operation that fails when a frame
  // runs it. Each of the three logs one error.
  auto missing = SceneManager::LoadSceneAsync("Atlantis");
  ASSERT_NE(missing, nullptr);
  Step();
  EXPECT_TRUE(missing->isDone());
  EXPECT_THAT(missing->error(), ::testing::HasSubstr("no scene 'Atlantis'"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::LoadSceneAsync("../etc/passwd"), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), 3);
}

}  // namespace
}  // namespace zorrel::engine::testing
