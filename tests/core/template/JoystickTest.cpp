/*
 * Drives a Joystick through simulated touches and checks what it reports and where its pictures
 * stand on screen. The fixture builds the joystick's hierarchy once per test, and Drag and Release
 * feed pointer positions into the input, stepping a frame after each so that the UI reacts. The
 * tests read the result from the joystick's input vector, its touched flag, the touched event and
 * the anchored positions of background and handle. Other tests put something in competition for
 * the press, such as a UI button or a collider button in the world, or hide the joystick while it
 * is held.
 */
#include "core/template/input/Joystick.h"

#include <gtest/gtest.h>

#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "tests/platform/ui/UiFixture.h"

namespace zorrel::core {
namespace {

class JoystickTest : public ui::testing::UiTest {
 protected:
  Joystick* joystick = nullptr;
  ui::RectTransform* background = nullptr;
  ui::RectTransform* handle = nullptr;

  // The touch area is centred on (540, 960) and covers 1080 by 1920 pixels, so the presses in
  // these tests land inside it. The background is 200 wide, which gives the radius of 100 that
  // offsets are divided by. Images and colours are assigned before Initialise is called.
  JoystickTest() {
    ui::RectTransform& area = MakeRect("Joystick", root(), {540, 960}, {1080, 1920});
    joystick = &area.gameObject().AddComponent<Joystick>();
    background = &MakeRect("Background", area.transform(), {0, 0}, {200, 200});
    handle = &MakeRect("Handle", background->transform(), {0, 0}, {80, 80});
    joystick->backgroundImage = &Graphic(*background);
    joystick->handleImage = &Graphic(*handle);
    joystick->backgroundActiveColor = {1, 1, 1, 1};
    joystick->backgroundDisableColor = {1, 1, 1, 0.5f};
    joystick->Initialise(*canvas);
  }

  static ui::Image& Graphic(ui::RectTransform& rect) {
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.raycastTarget = false;  // the joystick's pictures never take touches themselves
    return image;
  }

  // Press and move get a frame each, so the joystick sees the press at its starting point before
  // the pointer travels. The pointer is still down on return; a test that wants another drag calls
  // Release first.
  void Drag(glm::vec2 from, glm::vec2 to) {
    input.Down(from);
    Frame();
    input.Move(to);
    Frame();
  }
  void Release(glm::vec2 at) {
    input.Up(at);
    Frame();
  }
  glm::vec2 BackgroundOnScreen() const { return glm::vec2(background->transform().position()); }
};

TEST_F(JoystickTest, DragGivesADeadZonedNormalisedInputAndPlacesTheHandle) {
  struct Case {
    glm::vec2 offset;  // from the press, in pixels; the background's radius is 100
    float deadZone;
    float handleRange;
    glm::vec2 input;
  };
  // Offsets are divided by the radius and cut to length 1: (60, -80) becomes (0.6, -0.8), while
  // (300, 400) has length 500 and also ends at length 1, as (0.6, 0.8). Past the dead zone the
  // value is not rescaled: 25 pixels with a dead zone of 0.2 gives 0.25, not a value counted from
  // the zone's edge.
  const Case cases[] = {
      {{200, 0}, 0, 1, {1, 0}},             // twice the radius: length 1
      {{300, 400}, 0, 0.5f, {0.6f, 0.8f}},  // far out, diagonal
      {{60, -80}, 0, 1, {0.6f, -0.8f}},     // inside: as it is
      {{15, 0}, 0.2f, 1, {0, 0}},           // inside the dead zone
      {{25, 0}, 0.2f, 1, {0.25f, 0}},       // just past it
  };
  const glm::vec2 press{300, 500};
  for (const Case& c : cases) {
    joystick->deadZone = c.deadZone;
    joystick->handleRange = c.handleRange;
    Drag(press, press + c.offset);
    EXPECT_TRUE(joystick->IsJoysticTouched());
    // The background jumps to the point of the press, not to the current pointer position.
    EXPECT_NEAR(BackgroundOnScreen().x, press.x, 1e-3f);
    EXPECT_NEAR(BackgroundOnScreen().y, press.y, 1e-3f);
    EXPECT_NEAR(joystick->FormatInput().x, c.input.x, 1e-4f) << c.offset.x;
    // FormatInput lays the stick on the ground plane: the vertical screen axis comes out in z, and
    // y stays zero.
    EXPECT_NEAR(joystick->FormatInput().z, c.input.y, 1e-4f) << c.offset.y;
    EXPECT_EQ(joystick->FormatInput().y, 0.0f);
    const glm::vec2 knob = handle->anchoredPosition();
    // The handle follows the processed input, not the finger. For (300, 400) with a range of 0.5
    // it stands at (30, 40), and inside the dead zone it stays in the centre.
    EXPECT_NEAR(knob.x, c.input.x * 100 * c.handleRange, 1e-2f);
    EXPECT_NEAR(knob.y, c.input.y * 100 * c.handleRange, 1e-2f);
    EXPECT_EQ(joystick->backgroundImage->color, joystick->backgroundActiveColor);

    // Releasing puts input, positions and colour back, which also gives the next case a fresh
    // start.
    Release(press + c.offset);
    EXPECT_FALSE(joystick->IsJoysticTouched());
    EXPECT_EQ(joystick->Input(), glm::vec3(0));
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0));
    EXPECT_EQ(background->anchoredPosition(), glm::vec2(0));
    EXPECT_EQ(joystick->backgroundImage->color, joystick->backgroundDisableColor);
  }
}

TEST_F(JoystickTest, APressThatStaysWithinTheDragThresholdDoesNotTouch) {
  int touched = 0;
  auto sub = Joystick::SubscribeOnJoystickTouched([&] { ++touched; });
  Drag({300, 500}, {305, 500});
  EXPECT_FALSE(joystick->IsJoysticTouched());
  // The pointer is still held from the drag above. This position is 40 pixels from the press
  // instead of 5, so the same press now becomes a touch, and the event fires once for it.
  input.Move({300, 540});
  Frame();
  EXPECT_TRUE(joystick->IsJoysticTouched());
  EXPECT_EQ(touched, 1);
}

TEST_F(JoystickTest, APressOnTheUiDoesNotMoveTheJoystick) {
  // The button is centred exactly on the press, so the 200-pixel drag that follows belongs to the
  // button.
  MakeButton("Shop", root(), {300, 500});
  Drag({300, 500}, {500, 500});
  EXPECT_FALSE(joystick->IsJoysticTouched());
  EXPECT_EQ(joystick->Input(), glm::vec3(0));
  EXPECT_EQ(background->anchoredPosition(), glm::vec2(0));
}

TEST_F(JoystickTest, AWorldSpaceButtonTakesThePressBeforeTheJoystick) {
  auto& eye = engine::GameObject::Create("Camera");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<render::Camera>();
  auto& near = engine::GameObject::Create("Near");
  near.transform().SetPosition({0, 0, 10});
  near.AddComponent<physics::BoxCollider>().SetSize({4, 4, 1});
  auto& nearButton = near.AddComponent<WorldSpaceButton>();
  auto& far = engine::GameObject::Create("Far");
  far.transform().SetPosition({0, 0, 20});
  // The far collider is larger and lies behind the near one on the same line from the camera, so
  // only depth decides which button gets the press.
  far.AddComponent<physics::BoxCollider>().SetSize({40, 40, 1});
  auto& farButton = far.AddComponent<WorldSpaceButton>();
  int nearDowns = 0, nearClicks = 0, farDowns = 0, touched = 0;
  auto s1 = nearButton.onPointerDown().Subscribe([&] { ++nearDowns; });
  auto s2 = nearButton.onClick().Subscribe([&] { ++nearClicks; });
  auto s3 = farButton.onPointerDown().Subscribe([&] { ++farDowns; });
  auto s4 = Joystick::SubscribeOnJoystickTouched([&] { ++touched; });

  const glm::vec2 centre(camera.WorldToScreenPoint({0, 0, 10}));
  // A 15-pixel move is enough to touch the joystick in the first test's cases, so here it is the
  // pressed button that keeps it still.
  Drag(centre, centre + glm::vec2(15, 0));
  EXPECT_EQ(nearDowns, 1);
  EXPECT_EQ(farDowns, 0);
  EXPECT_EQ(WorldSpaceRaycaster::PressedButton(), &nearButton);
  EXPECT_FALSE(joystick->IsJoysticTouched());
  EXPECT_EQ(touched, 0);
  input.Move(centre + glm::vec2(30, 0));
  Frame();
  EXPECT_EQ(joystick->Input(), glm::vec3(0));
  // The click comes with the release, although the pointer has moved 30 pixels since the press.
  Release(centre + glm::vec2(30, 0));
  EXPECT_EQ(nearClicks, 1);
  EXPECT_EQ(WorldSpaceRaycaster::PressedButton(), nullptr);

  // A disabled button no longer takes presses: the joystick does.
  nearButton.SetEnabled(false);
  // Both have to be disabled: the far button lies under the same point and would otherwise be next
  // in line for the press.
  farButton.SetEnabled(false);
  Drag(centre, centre + glm::vec2(50, 0));
  EXPECT_TRUE(joystick->IsJoysticTouched());
}

TEST_F(JoystickTest, HidingTheJoystickDuringADragResetsItsInput) {
  Drag({300, 500}, {400, 500});
  ASSERT_GT(joystick->Input().x, 0.0f);
  Control::Disable();
  EXPECT_FALSE(joystick->gameObject().activeSelf());
  EXPECT_EQ(joystick->Input(), glm::vec3(0));
  EXPECT_FALSE(joystick->IsJoysticTouched());
  // The finger goes up while the joystick is hidden, so the drag after Enable begins with a new
  // press. That drag moves 100 pixels up, one full radius, hence an input of 1.
  Release({400, 500});
  Control::Enable();
  EXPECT_TRUE(joystick->gameObject().activeSelf());
  Drag({600, 500}, {600, 600});
  EXPECT_NEAR(joystick->Input().y, 1.0f, 1e-4f);
}

TEST_F(JoystickTest, WithoutAnEventSystemNoDragStarts) {
  // DestroyImmediate takes effect at once, so the event system is already gone in the first frame
  // of the drag.
  engine::Object::DestroyImmediate(eventSystemObject);
  Drag({300, 500}, {500, 500});
  EXPECT_FALSE(joystick->IsJoysticTouched());
}

}  // namespace
}  // namespace zorrel::core
