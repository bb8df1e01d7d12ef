// The screen flow of the booted game: the game scene's canvas holds the screen manager's roots,
// and the back key pressed on the device asks whether to quit, over a blurred still of the game.
#include <gtest/gtest.h>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "screens/IScreenManager.h"
#include "screens/manager/ScreenManager.h"
#include "screens/popups/NotificationPopupPresenter.h"
#include "screens/popups/PopupBlurBackgroundManager.h"
#include "screens/scenes/RootUICanvas.h"
#include "tests/game/GameFixture.h"
#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

// Its own Boot is the one these tests call, and Screens reads the context that Boot creates, so a
// test boots before it asks for screens.
class GameScreens : public GameFixture {
 protected:
  void Boot() {
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
  }
  // Counts the entries of one type whose message contains the text, so a line with the same words
  // logged under another type adds nothing, and 0 means no match.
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

TEST_F(GameScreens, TheBackKeyAsksWhetherToQuitOverABlurredStillAndItsNoticeButtonQuits) {
  Boot();
  // Begun after Boot, so the counts below concern the key press and not the start-up.
  engine::LogCapture capture;
  // Declared before the subscription, whose handler writes to it by reference: locals go in
  // reverse order, so the handler is gone first. Left at -1, it would tell that no popup signal
  // came.
  std::int64_t shownAt = -1;
  const Subscription showed = di::ProjectContext::Current()
                                  .container()
                                  .Resolve<di::SignalBus>()
                                  .Subscribe<screens::PopupShowedSignal>(
                                      [this, &shownAt](const screens::PopupShowedSignal&) {
                                        shownAt = host().time().frameCount;
                                      });
  input::InputSystem::Current().PressBack();
  Step(5);
  EXPECT_EQ(Count(capture, engine::LogType::Log, "Show popup confirm quit app"), 1);
  EXPECT_EQ(capture.Count(engine::LogType::Exception), 0);
  // No frame is stepped between asking and IsDone, so the popup has to be there already; the
  // result is read only after that check.
  auto question = Screens().GetScreen<screens::NotificationPopupPresenter>();
  ASSERT_TRUE(question.IsDone());
  screens::NotificationPopupPresenter* popup = question.GetResult();
  ASSERT_EQ(popup->ScreenStatus(), screens::ScreenStatus::Opened);
  EXPECT_EQ(popup->GetViewParent(), Screens().CurrentOverlayRoot());
  EXPECT_EQ(popup->View->TxtContent()->text(), "Do you really want to quit?");

  auto blurs = engine::FindObjectsOfType<screens::PopupBlurBackgroundManager>();
  ASSERT_EQ(blurs.size(), 1u);
  ui::BlurredImage* image = blurs[0]->blurImage.Get();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isActiveAndEnabled());
  EXPECT_EQ(image->transform().parent(), popup->CurrentTransform());
  ASSERT_TRUE(image->shown().has_value());
  // Compared before the second back press, since another showed signal would overwrite shownAt.
  // The equal frame numbers alone don't give the order within the frame; the names checked next
  // do, as a still drawn after the view showed would list the popup itself.
  EXPECT_EQ(image->shown()->frame, shownAt) << "drawn before the question's view showed";
  for (const std::string& visible : image->shown()->visible)
    EXPECT_EQ(visible.find("UIPopupNotice"), std::string::npos) << visible;

  input::InputSystem::Current().PressBack();
  Step(5);
  auto& manager = di::ProjectContext::Current().container().Resolve<screens::ScreenManager>();
  EXPECT_EQ(manager.ActiveScreens().size(), 1u) << "back again only binds it again";
  ui::Button* notice = popup->View->BtnOkNotice();
  ASSERT_NE(notice, nullptr);
  // Binding again must replace the click handler: one added on top of the first would make 2 here,
  // and a single click would run both.
  EXPECT_EQ(notice->onClick.ListenerCount(), 1);

  StepSeconds(1);  // the intro has let go of the input
  const glm::vec2 at = notice->GetComponent<ui::RectTransform>()->ScreenPoint();
  // Pressed and released at the same point with a frame between, so the click reaches the button
  // through the input system instead of a direct call to onClick.
  input::InputSystem::Current().Down(at);
  Step();
  input::InputSystem::Current().Up(at);
  StepSeconds(1);  // the clicks' sounds load and play out before the run ends
  EXPECT_TRUE(host().quitRequested());
  // Read from the file before Restart, which saves as well, so the records found here come from
  // the quit that the button asked for.
  EXPECT_FALSE(
      storage::PreferenceStore(TempDir() / "prefs.json").GetString("LD-WalletData").empty())
      << "quitting saved the records";
  Restart();
  Boot();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
}

}  // namespace
}  // namespace zorrel::game_test
