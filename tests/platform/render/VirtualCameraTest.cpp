/*
 * Drives a CameraBrain over several virtual cameras and checks which shot it picks and where the
 * real camera ends up. Tests change priorities, targets or enabled states between frames, and the
 * brain acts on them when the next frame runs. Frames last a quarter of a second and the default
 * blend one second, so a blend spans four frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace zorrel::render {
namespace {

// Sets up a host with a tagged main camera that carries the brain. The host must exist before the
// constructor body creates objects, and the clock before the host that points to it.
class VirtualCameraTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  CameraBrain* brain = nullptr;

  VirtualCameraTest() {
    auto& main = engine::GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
    brain->defaultBlendTime = 1;
  }
  // The returned shot belongs to its game object, so tests hold a plain reference.
  VirtualCamera& Shot(const char* name, int priority, glm::vec3 at) {
    auto& object = engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    auto& shot = object.AddComponent<VirtualCamera>();
    shot.priority = priority;
    return shot;
  }
  void Frame(int frames = 1) { host.Run(frames, 0.25f); }
};

TEST_F(VirtualCameraTest, HighestPriorityLiveShotWinsAndTheBlendTimeCanBeRead) {
  VirtualCamera& start = Shot("Start", 100, {0, 10, 0});
  VirtualCamera& zone = Shot("Zone", 0, {20, 10, 0});
  VirtualCamera& hidden = Shot("Hidden", 500, {50, 0, 0});
  hidden.gameObject().SetActive(false);  // not live: its priority does not count
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &start);
  EXPECT_FALSE(brain->IsBlending());  // the first shot is a cut
  EXPECT_EQ(Camera::main()->transform().position(), glm::vec3(0, 10, 0));

  start.priority = 0;
  zone.priority = 100;
  EXPECT_FALSE(brain->IsBlending());  // the brain notices in its late update
  // This frame starts the blend but adds no time to it, which is why two more frames make exactly
  // half.
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &zone);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration, 1);
  EXPECT_TRUE(zone.IsLive());
  EXPECT_FALSE(start.IsLive());
  Frame(2);  // halfway: eased, so exactly between the two
  // Halfway from x 0 to x 20.
  EXPECT_NEAR(Camera::main()->transform().position().x, 10, 1e-3);
  // With these three, 1.25 s have passed since the switch, more than the 1 s blend.
  Frame(3);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Camera::main()->transform().position(), glm::vec3(20, 10, 0));
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheShotRaisedLast) {
  VirtualCamera& a = Shot("A", 10, {});
  VirtualCamera& b = Shot("B", 10, {});
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  a.priority = 0;
  // The brain needs a frame with the lower value, so that the next change counts as a raise.
  Frame();
  a.priority = 10;
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
}

TEST_F(VirtualCameraTest, ShotFollowsItsTargetAtTheOffsetAndLooksAtIt) {
  auto& player = engine::GameObject::Create("Player");
  player.transform().SetPosition({5, 0, 5});
  VirtualCamera& shot = Shot("Main", 100, {});
  shot.follow = &player.transform();
  shot.lookAt = &player.transform();
  shot.followOffset = {0, 10, -10};
  shot.fieldOfView = 40;
  Frame();
  const engine::Transform& eye = Camera::main()->transform();
  // The offset is added to the target: (5, 0, 5) + (0, 10, -10).
  EXPECT_EQ(eye.position(), glm::vec3(5, 10, -5));
  const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, -10, 10));
  // A dot product of 1 between unit vectors means they point the same way.
  EXPECT_NEAR(glm::dot(eye.forward(), toPlayer), 1, 1e-4);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 40);
}

TEST_F(VirtualCameraTest, DisabledBrainLeavesTheCameraAndCutsWhenEnabledAgain) {
  VirtualCamera& a = Shot("A", 100, {1, 0, 0});
  VirtualCamera& b = Shot("B", 0, {2, 0, 0});
  Frame();
  brain->SetEnabled(false);
  b.priority = 200;
  // B now outranks A, but with the brain off nobody moves the camera.
  Frame();
  EXPECT_EQ(Camera::main()->transform().position(), glm::vec3(1, 0, 0));
  brain->SetEnabled(true);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  // Coming back counts as a first shot, so the 1 s default blend does not apply.
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Camera::main()->transform().position(), glm::vec3(2, 0, 0));
  (void)a;
}

}  // namespace
}  // namespace zorrel::render
