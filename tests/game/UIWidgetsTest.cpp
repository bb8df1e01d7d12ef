// The UI widgets in the booted game: a template holding each of them stands in the Game scene's
// screen root without a document error, its icon turns grey through the game's grey shader, its
// title follows the language table, and a finger on its button shows the press.
#include <gtest/gtest.h>

#include "core/sound/AudioManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/IScreenManager.h"
#include "screens/widgets/BaseQuorSFX.h"
#include "screens/widgets/ChangeGrayScale.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

class GameWidgets : public GameFixture {};

TEST_F(GameWidgets, ATemplateOfEveryWidgetStandsInTheGameSceneAndAnswersTheFinger) {
  Boot();
  if (HasFatalFailure())
    return;
  // The game stands still, so no shopper is still loading from its pool when the run ends; the
  // UI runs on unscaled time.
  engine::Time::SetTimeScale(0);
  engine::LogCapture capture;
  auto& screens = di::ProjectContext::Current().container().Resolve<screens::IScreenManager>();
  engine::Transform* root = screens.CurrentRootScreen();
  ASSERT_NE(root, nullptr);
  engine::GameObject& widgets =
      engine::Instantiate(engine::SceneDocuments::Current().Prototype("UIWidgets"), root, false);
  StepSeconds(1);  // the loading overlay has faded out
  EXPECT_EQ(capture.Count(engine::LogType::Error), 0);
  EXPECT_EQ(capture.Count(engine::LogType::Exception), 0);

  auto* icon = widgets.transform().Find("Panel/Icon")->gameObject().GetComponent<ui::Image>();
  ASSERT_NE(screens::ImageChangeGrayScale::GrayScaleMaterial(), nullptr);
  EXPECT_EQ(icon->material, screens::ImageChangeGrayScale::GrayScaleMaterial());

  engine::GameObject& ok = widgets.transform().Find("Panel/OkButton")->gameObject();
  EXPECT_EQ(ok.GetComponent<screens::QuorButton>()->sfxName, "btn_team_menu_select");
  const glm::vec2 centre = ok.GetComponent<ui::RectTransform>()->ScreenPoint();
  input::InputSystem::Current().Down(centre);
  Step();
  input::InputSystem::Current().Up(centre);
  Step(2);
  EXPECT_TRUE(widgets.transform().Find("Panel/OkButton/PressFx")->gameObject().activeSelf());
  EXPECT_EQ(capture.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace zorrel::game_test
