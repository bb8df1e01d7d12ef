// The booted game fits its screen: the root canvas follows the width of a long phone and the
// height of a standard one, and the UI camera draws over the main camera as its one overlay.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "screens/camera/CameraStacker.h"
#include "tests/game/GameFixture.h"

namespace zorrel::game_test {
namespace {

class ScreenFit : public GameFixture {
 protected:
  static float RootCanvasMatch() {
    engine::GameObject* canvas = engine::GameObject::Find("UI Canvas");
    auto* scaler = canvas != nullptr ? canvas->GetComponent<ui::CanvasScaler>() : nullptr;
    return scaler != nullptr ? scaler->matchWidthOrHeight : -1;
  }
};

TEST_F(ScreenFit, TheRootCanvasFollowsTheWidthOfALongPhoneAndTheHeightOfAStandardOne) {
  const struct {
    int width, height;
    float match;
  } screens[] = {{1080, 2400, 0}, {1080, 1920, 1}};
  for (const auto& screen : screens) {
    Restart();  // a fresh run on a phone of this size
    render::Screen::SetSize(screen.width, screen.height);
    Boot();
    if (HasFatalFailure())
      return;
    EXPECT_EQ(RootCanvasMatch(), screen.match) << screen.width << " x " << screen.height;
  }
}

TEST_F(ScreenFit, TheUICameraIsTheMainCamerasOnlyOverlay) {
  Boot();
  if (HasFatalFailure())
    return;
  render::Camera* main = render::Camera::main();
  engine::GameObject* ui = engine::GameObject::Find("UI Canvas/UI Camera");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(main->cameraStack.size(), 1u);
  EXPECT_EQ(main->cameraStack[0].Get(), ui->GetComponent<render::Camera>());
  EXPECT_EQ(ui->GetComponent<render::Camera>()->renderType, render::CameraRenderType::Overlay);
  EXPECT_EQ(screens::CameraStacker::BaseCamera(), main->GetComponent<screens::CameraStacker>());
}

}  // namespace
}  // namespace zorrel::game_test
