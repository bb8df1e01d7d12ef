/*
 * Checks how CameraStacker components fill the overlay list of the base camera as they are
 * activated, disabled and destroyed. The fixture builds each stacker on its own object, and
 * activating that object is what registers it. The tests then compare two things that have to
 * agree: the base camera's own cameraStack, read as object names, and the static list and base
 * camera kept by the stackers. The order of creation matters, because a base gathers earlier
 * stackers while later overlays join it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/collections/CollectionErrors.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "screens/camera/CameraStacker.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

class CameraStack : public zorrel::testing::HostFixture {
 protected:
  CameraStacker& Stacker(const char* name, bool base, int order, bool withCamera = true) {
    engine::GameObject& object = Make(name);
    // Activation comes after the fields are set, so the stacker already has its role and order
    // when it registers.
    object.SetActive(false);
    if (withCamera)
      object.AddComponent<render::Camera>();
    auto& stacker = object.AddComponent<CameraStacker>();
    stacker.isBaseCameraStack = base;
    stacker.orderInCameraStack = order;
    object.SetActive(true);
    return stacker;
  }
  // The overlay cameras the base draws, by object name.
  static std::vector<std::string> Drawn(CameraStacker& base) {
    std::vector<std::string> names;
    // A null entry becomes a visible name instead of being skipped, so a dead camera left in the
    // stack fails the comparison.
    for (const auto& camera : base.GetComponent<render::Camera>()->cameraStack)
      names.push_back(camera ? camera->gameObject().name() : "<destroyed>");
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(CameraStack, OverlaysStackOnTheBaseInTheirOrder) {
  CameraStacker& effects = Stacker("Effects", false, 2);
  CameraStacker& base = Stacker("Main", true, 0);
  EXPECT_EQ(Drawn(base), Names{"Effects"}) << "the base gathers what was there before it";
  EXPECT_EQ(effects.GetComponent<render::Camera>()->renderType, render::CameraRenderType::Overlay);

  Stacker("UI", false, 1);
  EXPECT_EQ(Drawn(base), (Names{"UI", "Effects"})) << "joins in its order, not at the end";
  // Three stackers exist but two are counted: the list holds what is stacked on the base, and the
  // base is kept apart.
  EXPECT_EQ(CameraStacker::CameraStackers().size(), 2u);
  EXPECT_EQ(CameraStacker::BaseCamera(), &base);
}

TEST_F(CameraStack, ASecondBaseWarnsAndTakesOverAndADisabledBaseLetsGo) {
  CameraStacker& first = Stacker("Main", true, 0);
  Stacker("UI", false, 1);
  engine::LogCapture log;
  CameraStacker& second = Stacker("Other Main", true, 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Have 2 camera base on scene"));
  EXPECT_EQ(CameraStacker::BaseCamera(), &second);
  // Orders 0 and 1 put the former base ahead of UI.
  EXPECT_EQ(Drawn(second), (Names{"Main", "UI"})) << "the old base is an active stacker too";

  first.gameObject().SetActive(false);  // not the registered base: nothing changes
  EXPECT_EQ(CameraStacker::BaseCamera(), &second);
  // UI is still enabled here, yet losing the registered base empties the whole list.
  second.SetEnabled(false);
  EXPECT_EQ(CameraStacker::BaseCamera(), nullptr);
  EXPECT_TRUE(CameraStacker::CameraStackers().empty());
}

TEST_F(CameraStack, ADestroyedOverlayLeavesTheStackAndADisabledOneStays) {
  CameraStacker& base = Stacker("Main", true, 0);
  CameraStacker& ui = Stacker("UI", false, 1);
  CameraStacker& level = Stacker("Level Effects", false, 2);
  ui.gameObject().SetActive(false);
  EXPECT_EQ(Drawn(base), (Names{"UI", "Level Effects"}));

  engine::Object::Destroy(&level.gameObject());
  Step();
  EXPECT_EQ(Drawn(base), Names{"UI"});
  ASSERT_EQ(CameraStacker::CameraStackers().size(), 1u);
  EXPECT_EQ(CameraStacker::CameraStackers()[0].Get(), &ui);
}

TEST_F(CameraStack, OnlyTheBaseUpdatesTheStackAndStackersWithoutACameraAreLeftOut) {
  CameraStacker& base = Stacker("Main", true, 0);
  CameraStacker& overlay = Stacker("UI", false, 1);
  // Caught by hand because EXPECT_THROW would not check the message.
  try {
    overlay.UpdateCameraStack();
    FAIL() << "an overlay updated the stack";
  } catch (const core::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Camera stack should be updated by the base camera!");
  }
  EXPECT_THROW(overlay.AddToCameraStack(base), core::InvalidOperationException);

  engine::LogCapture log;
  // With order 0 this one would come before UI if it were counted.
  Stacker("No Camera", false, 0, false);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No Camera"));
  base.UpdateCameraStack();
  EXPECT_EQ(Drawn(base), Names{"UI"});
}

}  // namespace
}  // namespace zorrel::screens
