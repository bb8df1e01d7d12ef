// The whole start-up of the game from the repository's own data, as the host runs it: the
// project context, the loading scene, the remote-configuration gate, the saved records and the
// blueprint tables, the loading screen and the game scene.
#include <gtest/gtest.h>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "boot/startup/Initialiser.h"
#include "boot/startup/LoadingGraphics.h"
#include "boot/startup/RemoteConfigData.h"
#include "boot/startup/RemoteConfigHandler.h"
#include "platform/di/Context.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

class GameStartUp : public testing::HostFixture {
 protected:
  GameStartUp() : HostFixture({.dataPath = "assets"}) {}

  // Boots the first scene of the build list as the host does and runs until start-up has
  // finished; the seconds it took. The remote configuration answers at once unless told not to.
  double Boot(bool remoteAnswers = true) {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = remoteAnswers;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    bool finished = false;
    const Subscription onFinished =
        boot::GameLoading::OnLoadingFinished().Subscribe([&finished] { finished = true; });
    const double start = engine::Time::unscaledTimeAsDouble();
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < 60 * 30 && !finished; ++frame)
      Step();
    EXPECT_TRUE(finished) << "start-up did not finish in 30 s";
    return engine::Time::unscaledTimeAsDouble() - start;
  }

  static di::Container& Project() { return di::ProjectContext::Current().container(); }
};

TEST_F(GameStartUp, LoadsTheGameSceneBehindTheLoadingScreenForAtLeastTwoSeconds) {
  const double took = Boot();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_TRUE(boot::Initialiser::IsStartInitialized());
  EXPECT_GE(took, 2.0);
  EXPECT_LT(took, 2.5);
  // The bar fills, then the loading screen fades out over the game; it stays for later loads.
  StepSeconds(2.0f);
  boot::LoadingGraphics* screen = boot::LoadingGraphics::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(screen->loadingSlider->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 0.0f);
}

TEST_F(GameStartUp, FirstStartWithoutARemoteAnswerWaitsForTheTimeOut) {
  // The loading scene's 5 s time-out, then at least the loading screen's 2 s.
  const double took = Boot(false);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_GE(took, 7.0);
  EXPECT_LT(took, 7.5);
  EXPECT_TRUE(Project()
                  .Resolve<boot::RemoteConfigHandler>()
                  .CacheRemoteConfigData()
                  ->IsRemoteConfigInitialized);
}

TEST_F(GameStartUp, ASecondRunFindsTheFirstRunsRecordsAndDoesNotWaitForTheGate) {
  EXPECT_GE(Boot(false), 7.0);
  Restart();  // quitting saves every record
  const double took = Boot(false);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_GE(took, 2.0);
  EXPECT_LT(took, 2.5);
  auto& store = Project().Resolve<storage::PreferenceStore>();
  EXPECT_TRUE(store.HasKey("LD-RemoteConfigData"));
}

}  // namespace
}  // namespace zorrel::game_test
