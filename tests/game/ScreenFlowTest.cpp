// The screen flow of the booted game: the game scene's canvas holds the screen manager's roots,
// and the back key pressed on the device asks whether to quit.
#include <gtest/gtest.h>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "screens/IScreenManager.h"
#include "screens/scenes/RootUICanvas.h"
#include "tests/game/GameFixture.h"
#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

class GameScreens : public GameFixture {
 protected:
  void Boot() {
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
  }
  static int Count(const engine::LogCapture& capture, engine::LogType type, std::string_view text) {
    int count = 0;
    for (const auto& entry : capture.Entries())
      count += entry.type == type && entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  screens::IScreenManager& Screens() {
    return di::ProjectContext::Current().container().Resolve<screens::IScreenManager>();
  }
};

TEST_F(GameScreens, TheManagersRootsAreTheGameScenesCanvasRoots) {
  Boot();
  screens::RootUICanvas* canvas = Screens().RootUICanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->gameObject().scene().name(), "Game");
  EXPECT_EQ(Screens().CurrentRootScreen()->gameObject().name(), "Show");
  EXPECT_EQ(Screens().CurrentHiddenRoot()->gameObject().name(), "Closed");
  EXPECT_EQ(Screens().CurrentOverlayRoot()->gameObject().name(), "Overlay");
  EXPECT_NE(canvas->UICamera(), nullptr);
}

TEST_F(GameScreens, TheBackKeyWithNothingOpenAsksOnceWhetherToQuit) {
  Boot();
  engine::LogCapture capture;
  input::InputSystem::Current().PressBack();
  Step(5);
  EXPECT_EQ(Count(capture, engine::LogType::Log, "Show popup confirm quit app"), 1);
  // The question's view comes with the popups; until then its one failed load is reported.
  EXPECT_EQ(Count(capture, engine::LogType::Exception, "UIPopupNotice"), 1);
  EXPECT_FALSE(host().quitRequested());
}

}  // namespace
}  // namespace zorrel::game_test
