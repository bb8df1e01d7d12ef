/*
 * Loads the Init scene once, gives it a single step, then inspects the result from two sides.
 * First come the references and values held by the Initialiser component, then the static state
 * and instances that its modules leave behind. The fixture sets up the project context in its
 * constructor, so it exists before the test body loads the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/Initialiser.h"
#include "boot/startup/LoadingGraphics.h"
#include "core/startup/InitModules.h"
#include "core/template/effects/FloatingMessage.h"
#include "core/tween/Tween.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

using ::testing::ElementsAre;

// The game's own loading scene, read from the repository's assets, in the game's project
// context.
class InitScene : public zorrel::testing::HostFixture {
 protected:
  InitScene() : HostFixture({.dataPath = zorrel::testing::AssetsDir()}) {
    di::ProjectContext::Create<boot::GameProjectInstaller>();
  }
  // As a member it is constructed before the constructor body runs, so errors logged while the
  // project context is created count too.
  engine::LogCapture log;
};

TEST_F(InitScene, ReadsTheInjectedInitialiserWithItsModulesAndTheLoadingScreen) {
  engine::SceneManager::LoadScene("Init");
  // Everything below is read after this one step, so a module that needs more steps to set itself
  // up would fail here.
  Step();

  engine::GameObject* object = engine::GameObject::Find("Initialiser");
  ASSERT_NE(object, nullptr);
  const boot::Initialiser* initialiser = object->GetComponent<boot::Initialiser>();
  ASSERT_NE(initialiser, nullptr);
  ASSERT_NE(initialiser->initSettings, nullptr);
  std::vector<std::string> modules;
  // An empty slot becomes "(none)", so it shows up in the list mismatch instead of being
  // dereferenced.
  for (const auto& module : initialiser->initSettings->initModules)
    modules.push_back(module ? module->moduleName : "(none)");
  EXPECT_THAT(modules,
              ElementsAre("Tween", "Prefs Settings", "Audio Controller", "Floating Message",
                          "Custom Prefab Initialization", "Ads Manager"));
  // The name is only data; the cast proves that the first entry was built as the right class.
  EXPECT_NE(dynamic_cast<const TweenInitModule*>(initialiser->initSettings->initModules[0].get()),
            nullptr);
  EXPECT_FLOAT_EQ(initialiser->FetchRemoteConfigTimeout, 5);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  ASSERT_NE(boot::Initialiser::SystemCanvas(), nullptr);
  EXPECT_EQ(boot::Initialiser::SystemCanvas()->gameObject().name(), "System Canvas");

  // What the modules made.
  EXPECT_EQ(Tween::UpdateTweens().size(), 300u);
  ASSERT_NE(FloatingMessage::Instance(), nullptr);
  EXPECT_EQ(FloatingMessage::Instance()->transform().parent(), &object->transform());
  EXPECT_TRUE(services::AdsManager::IsModuleInitialized());
  EXPECT_NE(services::AdsManager::Settings(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "every module has what it needs";

  boot::LoadingGraphics* screen = boot::LoadingGraphics::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->loadingText.Get(), nullptr);
  EXPECT_NE(screen->loadingSlider.Get(), nullptr);
  EXPECT_NE(screen->canvasGroup.Get(), nullptr);
  // Fatal, unlike the three checks before it, because the next line dereferences the pointer.
  ASSERT_NE(screen->dotGroup.Get(), nullptr);
  EXPECT_TRUE(screen->dotGroup->activeSelf());
}

}  // namespace
}  // namespace zorrel::core::testing
