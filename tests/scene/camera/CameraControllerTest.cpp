/*
 * Drives a camera rig through the static calls of CameraController and checks which shot is live,
 * where the shots stand, when delayed callbacks run and how a shake rises and fades. The fixture
 * builds the rig from rows written here and steps once so that it starts. The tests then switch
 * cameras and move time on with Step and StepSeconds. The live shot is the one with priority 100,
 * while the one it replaces drops to 0. The static calls act on the current rig and answer null
 * once it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/camera/CameraController.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

constexpr std::string_view kCameraRows =
    "Id,PositionX,PositionY,PositionZ,RotationX,RotationY,RotationZ,LensFOV,FollowOffsetX,"
    "FollowOffsetY,FollowOffsetZ\n"
    "Start,1,30,-20,50,0,0,45,0,24,-18\n"
    "Main,0,18,-14,40,0,0,40,0,16,-12\n"
    "Zone,0,20,-15,52,0,0,38,0,18,-13\n";

class CameraRig : public testing::HostFixture {
 protected:
  // A rig on the main camera with one case per type given (Tutorial's has no row).
  void Build(std::vector<CameraType> types, CameraType first = CameraType::Start) {
    cameras.DeserializeFromCsv(kCameraRows);
    engine::GameObject& main = Make("Main Camera");
    // The object stays inactive until the cases and the table are in place. Switched on earlier,
    // the controller could start with no shots to set up.
    main.SetActive(false);
    main.AddComponent<render::Camera>();
    brain = &main.AddComponent<render::CameraBrain>();
    // The blend test below counts on this length: it checks just before and just after 1.25 s.
    brain->defaultBlendTime = 1.25f;
    rig = &main.AddComponent<CameraController>();
    rig->firstCamera = first;
    for (CameraType type : types) {
      engine::GameObject& shot = Make(std::string(CameraTypeName(type)));
      // A position that no row uses, so a shot still standing here was not moved by the table.
      shot.transform().SetPosition({7, 7, 7});
      auto& camera = shot.AddComponent<render::VirtualCamera>();
      rig->virtualCameras.emplace_back(type, &camera);
    }
    rig->Construct(cameras);
    main.SetActive(true);
    Step();
  }
  // Only for types the rig has: GetCamera answers null for the others, and this reads through the
  // pointer unchecked.
  render::VirtualCamera& Shot(CameraType type) {
    return *CameraController::GetCamera(type)->VirtualCamera();
  }

  CameraBlueprint cameras;
  CameraController* rig = nullptr;
  render::CameraBrain* brain = nullptr;
  engine::LogCapture log;
};

const std::vector<CameraType> kAllTypes = {CameraType::Start, CameraType::Main,
                                           CameraType::Tutorial, CameraType::Zone};

TEST_F(CameraRig, StartPlacesTheShotsFromTheirRowsAndPutsTheFirstLive) {
  Build(kAllTypes);
  render::VirtualCamera& start = Shot(CameraType::Start);
  EXPECT_EQ(start.priority, 100);
  EXPECT_EQ(Shot(CameraType::Main).priority, 0);
  EXPECT_EQ(Shot(CameraType::Zone).priority, 0);
  EXPECT_EQ(CameraController::ActiveVirtualCamera()->CameraType(), CameraType::Start);
  EXPECT_EQ(start.transform().position(), glm::vec3(1, 30, -20));
  const glm::vec3 euler = glm::degrees(glm::eulerAngles(start.transform().rotation()));
  // The angle passes through a quaternion and back, so it is compared with a small tolerance.
  EXPECT_NEAR(euler.x, 50, 1e-3);
  EXPECT_FLOAT_EQ(start.fieldOfView, 45);
  EXPECT_EQ(start.followOffset, glm::vec3(0, 24, -18));
  // Tutorial has no row: it keeps where the scene put it.
  EXPECT_EQ(Shot(CameraType::Tutorial).transform().position(), glm::vec3(7, 7, 7));
  // The brain stays off until a main target is set.
  EXPECT_FALSE(brain->enabled());
  EXPECT_EQ(CameraController::MainCamera(), rig->GetComponent<render::Camera>());
}

TEST_F(CameraRig, EnablingTheLiveShotAgainChangesNothing) {
  Build(kAllTypes);
  CameraController::EnableCamera(CameraType::Main);
  EXPECT_EQ(Shot(CameraType::Main).priority, 100);
  EXPECT_EQ(Shot(CameraType::Start).priority, 0);
  // The 5 is a marker. If enabling the live shot again set the priorities anew, it would fall back
  // to 0.
  Shot(CameraType::Start).priority = 5;
  CameraController::EnableCamera(CameraType::Main);
  EXPECT_EQ(Shot(CameraType::Start).priority, 5);
}

TEST_F(CameraRig, TheLastZoneCameraTakesTheZoneCaseAndFollowsTheMainTarget) {
  Build(kAllTypes);
  engine::GameObject& player = Make("Player");
  player.transform().SetPosition({3, 0, 4});
  CameraController::SetMainTarget(&player.transform());
  EXPECT_TRUE(brain->enabled());
  EXPECT_EQ(rig->transform().position(), glm::vec3(3, 0, 4));
  EXPECT_EQ(Shot(CameraType::Main).follow.Get(), &player.transform());
  auto& a = Make("Zone A").AddComponent<render::VirtualCamera>();
  auto& b = Make("Zone B").AddComponent<render::VirtualCamera>();
  // The Zone case holds one virtual camera at a time. Enabling b replaces a, which drops to 0, and
  // b takes over the target that was set before either camera existed.
  CameraController::EnableZoneCamera(&a);
  CameraController::EnableZoneCamera(&b);
  EXPECT_EQ(a.priority, 0);
  EXPECT_EQ(b.priority, 100);
  EXPECT_EQ(b.follow.Get(), &player.transform());
  EXPECT_EQ(b.lookAt.Get(), &player.transform());
  EXPECT_EQ(CameraController::GetCamera(CameraType::Zone)->VirtualCamera(), &b);
  EXPECT_EQ(CameraController::ActiveVirtualCamera(), CameraController::GetCamera(CameraType::Zone));
  EXPECT_EQ(Shot(CameraType::Start).priority, 0);
}

TEST_F(CameraRig, ATimedSwitchWaitsForTheRunningBlendOrThreeSeconds) {
  Build(kAllTypes);
  engine::GameObject& player = Make("Player");
  CameraController::SetMainTarget(&player.transform());
  Step();  // the brain shows the start shot
  int called = 0;
  auto noBlend = CameraController::EnableCamera(CameraType::Main, [&] { ++called; });
  // No blend is running here, so the wait is the full 3 s: nothing at 2.95 s, called by 3.05 s.
  StepSeconds(2.95f);
  EXPECT_EQ(called, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(called, 1);

  CameraController::EnableCamera(CameraType::Start);
  Step();  // a blend of 1.25 s starts
  ASSERT_NE(brain->ActiveBlend(), nullptr);
  // This time a blend is running, and the wait is for its end: nothing after 1.2 s, called by 1.3
  // s.
  auto blended = CameraController::EnableCamera(CameraType::Tutorial, [&] { ++called; });
  StepSeconds(1.2f);
  EXPECT_EQ(called, 1);
  StepSeconds(0.1f);
  EXPECT_EQ(called, 2);
  auto noCallback = CameraController::EnableCamera(CameraType::Main, nullptr);
  // Longer than the 3 s wait, so a switch with an empty callback has had time to finish.
  StepSeconds(3.5f);
  EXPECT_EQ(called, 2);
}

TEST_F(CameraRig, ASecondShakeDuringTheFadeInStartsAgainFromZero) {
  Build(kAllTypes);
  VirtualCameraCase* zone = CameraController::GetCamera(CameraType::Zone);
  // The gain climbs to 2 within 1 s, holds for 0.5 s and fades within 1 s. Half a second in, it is
  // near 1.
  zone->Shake(1, 1, 0.5f, 2);
  StepSeconds(0.5f);
  const float halfway = zone->VirtualCamera()->noise.amplitudeGain;
  EXPECT_NEAR(halfway, 1, 0.1);
  // Kept in a variable because the next shake puts another tween in its place.
  core::TweenCasePtr first = zone->ShakeTweenCase();
  zone->Shake(1, 1, 0.5f, 2);
  EXPECT_FALSE(first->isActive);
  Step();
  // A shake that went on from the halfway value would still be near 1 here.
  EXPECT_LT(zone->VirtualCamera()->noise.amplitudeGain, 0.1f);
  StepSeconds(1.0f);
  EXPECT_NEAR(zone->VirtualCamera()->noise.amplitudeGain, 2, 1e-3);
  // The hold of 0.5 s and the fade of 1 s, with 0.1 s to spare.
  StepSeconds(0.5f + 1.1f);
  EXPECT_NEAR(zone->VirtualCamera()->noise.amplitudeGain, 0, 1e-3);
  EXPECT_TRUE(zone->ShakeTweenCase()->isCompleted);
}

TEST_F(CameraRig, ASecondCaseOfATypeIsIgnoredAndAMissingTypeIsLogged) {
  Build({CameraType::Start, CameraType::Main, CameraType::Main});
  EXPECT_TRUE(log.Contains("A second Main camera"));
  // Of two cases with the same type the one listed first wins, here index 1.
  EXPECT_EQ(CameraController::GetCamera(CameraType::Main), &rig->virtualCameras[1]);
  CameraController::EnableCamera(CameraType::Zone);
  EXPECT_TRUE(log.Contains("The rig has no Zone camera"));
  EXPECT_EQ(CameraController::ActiveVirtualCamera()->CameraType(), CameraType::Start);
  auto& zoneCam = Make("Zone A").AddComponent<render::VirtualCamera>();
  // A rig without a Zone case does not gain one through this call, and the start shot stays live.
  CameraController::EnableZoneCamera(&zoneCam);
  EXPECT_EQ(CameraController::GetCamera(CameraType::Zone), nullptr);
  EXPECT_EQ(rig->virtualCameras[0].VirtualCamera()->priority, 100);
}

TEST_F(CameraRig, ADestroyedRigAnswersNoneAndItsTimedSwitchNeverCallsBack) {
  Build(kAllTypes);
  int called = 0;
  auto pending = CameraController::EnableCamera(CameraType::Main, [&] { ++called; });
  engine::GameObject::Destroy(&rig->gameObject());
  Step();
  EXPECT_EQ(CameraController::Current(), nullptr);
  EXPECT_EQ(CameraController::MainCamera(), nullptr);
  EXPECT_EQ(CameraController::ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(CameraController::GetCamera(CameraType::Main), nullptr);
  // With no rig left, these calls must simply do nothing.
  CameraController::EnableCamera(CameraType::Zone);
  CameraController::SetMainTarget(nullptr);
  // Past the 3 s after which the pending switch would have called back.
  StepSeconds(4);
  EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace zorrel::scene
