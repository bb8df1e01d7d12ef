#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

class Transforms : public zorrel::testing::HostFixture {};

TEST_F(Transforms, EulerAnglesRoundTripAndTurnTheAxesAsExpected) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // yaw right
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch down
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},   // roll
      {{30, 45, 10}, {}, {}},               // round trip only
      {{350, 200, 5}, {}, {}},
  };
  GameObject& object = Make("Spinner");
  for (const Case& c : cases) {
    object.transform().SetEulerAngles(c.euler);
    EXPECT_TRUE(Near(object.transform().eulerAngles(), c.euler, 1e-3f))
        << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    if (c.forward != glm::vec3(0)) {
      EXPECT_TRUE(Near(object.transform().forward(), c.forward));
      EXPECT_TRUE(Near(object.transform().right(), c.right));
    }
  }
}

TEST_F(Transforms, ParentPoseComposesIntoWorldPose) {
  GameObject& parent = Make("Cart");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = Make("Crate", parent);
  child.transform().SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));

  child.transform().SetPosition({10, 5, 0});
  EXPECT_TRUE(Near(child.transform().localPosition(), {0, 2.5f, 0}));
}

TEST_F(Transforms, ReparentingKeepsWorldPoseOnlyWhenAsked) {
  GameObject& a = Make("A");
  a.transform().SetPosition({5, 0, 0});
  GameObject& b = Make("B");
  b.transform().SetPosition({1, 1, 1});

  b.transform().SetParent(&a.transform(), true);
  EXPECT_TRUE(Near(b.transform().position(), {1, 1, 1}));
  EXPECT_TRUE(Near(b.transform().localPosition(), {-4, 1, 1}));

  b.transform().SetParent(nullptr, true);
  b.transform().SetParent(&a.transform(), false);
  EXPECT_TRUE(Near(b.transform().localPosition(), {1, 1, 1}));
  EXPECT_TRUE(Near(b.transform().position(), {6, 1, 1}));
}

TEST_F(Transforms, ChildrenKeepSiblingOrderAndPathsNameTheRoute) {
  GameObject& root = Make("Level");
  GameObject& first = Make("Zone1", root);
  GameObject& second = Make("Zone2", root);
  GameObject& table = Make("Table", second);
  EXPECT_EQ(root.transform().GetChild(0), &first.transform());
  second.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &second.transform());
  EXPECT_EQ(first.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(table.transform().Path(), "Level/Zone2/Table");
  EXPECT_EQ(root.transform().Find("Zone2/Table"), &table.transform());
  EXPECT_EQ(root.transform().Find("Zone3"), nullptr);
  EXPECT_EQ(GameObject::Find("Level/Zone2/Table"), &table);
  EXPECT_EQ(GameObject::Find("Table"), &table);
}

TEST_F(Transforms, ParentingUnderOwnChildIsRefused) {
  LogCapture log;
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", root);
  root.transform().SetParent(&child.transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &root.transform());
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivatesInHierarchy) {
  GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  GameObject& item = Make("Item");
  item.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Item"), nullptr);
}

}  // namespace
}  // namespace zorrel::engine
