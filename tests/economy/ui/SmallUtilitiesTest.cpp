#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ui/ComponentID.h"
#include "economy/ui/ListExtensions.h"
#include "economy/ui/SceneObjectWrapper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::economy {
namespace {

TEST(Thresholds, GetReturnsTheItemOfTheFirstThresholdStrictlyBelowTheValue) {
  std::vector<Element<std::string>> list = {{0, "zero"}, {10, "ten"}, {5, "five"}};
  ListExtensions::Init(list);
  EXPECT_EQ(list.front().value, 10);
  const struct {
    float value;
    std::optional<std::string> item;
  } cases[] = {{7, "five"}, {5, "zero"}, {0, std::nullopt}, {-3, std::nullopt}, {11, "ten"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ListExtensions::Get(list, c.value), c.item);
  }
  auto [threshold, item] = list.back();
  EXPECT_EQ(threshold, 0);
  EXPECT_EQ(item, "zero");
}

TEST(Thresholds, EqualThresholdsKeepTheirOrder) {
  std::vector<Element<int>> list = {{1, 1}, {5, 2}, {1, 3}, {5, 4}};
  ListExtensions::Init(list);
  std::vector<int> order;
  for (const auto& element : list)
    order.push_back(element.item);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST(Shuffle, ShortListsStayAndThreeElementsTakeEveryOrderReproducibly) {
  engine::Random random(7);
  std::vector<int> none;
  ListExtensions::Shuffle(none, random);
  EXPECT_TRUE(none.empty());
  std::vector<int> one = {42};
  ListExtensions::Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int>{42});

  std::set<std::vector<int>> seen;
  for (std::uint64_t seed = 0; seed < 60; ++seed) {
    engine::Random first(seed), again(seed);
    std::vector<int> a = {1, 2, 3}, b = {1, 2, 3};
    ListExtensions::Shuffle(a, first);
    ListExtensions::Shuffle(b, again);
    EXPECT_EQ(a, b) << "seed " << seed;
    seen.insert(a);
  }
  EXPECT_EQ(seen.size(), 6u);
}

class WrapperTest : public testing::HostFixture {
 protected:
  WrapperTest() {
    layout.AddComponent<ui::RectTransform>();
    layout.AddComponent<ui::HorizontalLayoutGroup>();
    for (engine::GameObject* child : {&left, &icon, &right})
      child->GetOrAddComponent<ui::RectTransform>().SetSizeDelta({40, 30});
    overlay.AddComponent<ui::RectTransform>();
    auto& element = icon.AddComponent<ui::LayoutElement>();
    element.preferredWidthValue = 64;
    element.minHeightValue = 12;
    element.flexibleWidthValue = 2;
    element.priority = 3;
    icon.transform().SetLocalScale(glm::vec3(0.5f));
  }
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (int i = 0; i < layout.transform().childCount(); ++i)
      names.push_back(layout.transform().GetChild(i)->gameObject().name());
    return names;
  }

  engine::GameObject& layout = Make("Bar");
  engine::GameObject& left = Make("Left", layout);
  engine::GameObject& icon = Make("Icon", layout);
  engine::GameObject& right = Make("Right", layout);
  engine::GameObject& overlay = Make("Overlay");
};

TEST_F(WrapperTest, UnderALayoutAPlaceholderCopiesTheLayoutElementUntilTheObjectComesBack) {
  SceneObjectWrapper wrapper(&icon);
  EXPECT_EQ(wrapper.OriginParent(), &layout.transform());
  EXPECT_EQ(wrapper.OriginSiblingIndex(), 1);
  wrapper.SetNewParent(overlay.transform());
  EXPECT_EQ(icon.transform().parent(), &overlay.transform());
  EXPECT_EQ(Children(), (std::vector<std::string>{"Left", "Icon_", "Right"}));
  ui::RectTransform* substitute = wrapper.SubstituteTransform();
  ASSERT_NE(substitute, nullptr);
  EXPECT_EQ(substitute->sizeDelta(), glm::vec2(40, 30));
  EXPECT_EQ(substitute->transform().localScale(), glm::vec3(0.5f));
  auto* copy = substitute->gameObject().GetComponent<ui::LayoutElement>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->preferredWidthValue, 64);
  EXPECT_EQ(copy->minHeightValue, 12);
  EXPECT_EQ(copy->flexibleWidthValue, 2);
  EXPECT_EQ(copy->priority, 3);

  // Lifted again while lifted: back first, so there is one placeholder.
  wrapper.SetNewParent(overlay.transform());
  Step();
  EXPECT_EQ(Children(), (std::vector<std::string>{"Left", "Icon_", "Right"}));

  wrapper.SetOriginParent();
  EXPECT_EQ(wrapper.SubstituteTransform(), nullptr);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Left", "Icon", "Right"}));
  Step();
  EXPECT_EQ(engine::GameObject::Find("Icon_"), nullptr);
}

TEST_F(WrapperTest, ADestroyedObjectOnlyTakesThePlaceholderAway) {
  SceneObjectWrapper wrapper(&icon);
  wrapper.SetNewParent(overlay.transform());
  engine::Object::Destroy(&icon);
  Step();
  wrapper.SetOriginParent();
  Step();
  EXPECT_EQ(Children(), (std::vector<std::string>{"Left", "Right"}));
  wrapper.SetActive(true);  // nothing to act on
  EXPECT_EQ(wrapper.Value(), nullptr);
}

TEST_F(WrapperTest, AGoneOriginParentLeavesTheObjectWhereItIs) {
  SceneObjectWrapper wrapper(&icon);
  wrapper.SetNewParent(overlay.transform());
  engine::Object::Destroy(&layout);
  Step();
  wrapper.SetOriginParent();
  EXPECT_EQ(icon.transform().parent(), &overlay.transform());
  EXPECT_EQ(wrapper.SubstituteTransform(), nullptr);
}

TEST_F(WrapperTest, OutsideALayoutNoPlaceholderIsMade) {
  SceneObjectWrapper wrapper(&overlay);
  wrapper.SetNewParent(layout.transform());
  EXPECT_EQ(wrapper.SubstituteTransform(), nullptr);
  wrapper.SetOriginParent();  // no origin parent: it stays
  EXPECT_EQ(overlay.transform().parent(), &layout.transform());
}

class ComponentIdTest : public testing::HostFixture {
 protected:
  engine::LogCapture log;
};

TEST_F(ComponentIdTest, ResetIdGivesAFreshGuidAndUniquenessCountsInactiveObjects) {
  auto& first = Make("Door").AddComponent<ComponentID>();
  first.ResetId();
  ASSERT_EQ(first.ID().size(), 36u);
  for (std::size_t hyphen : {8u, 13u, 18u, 23u})
    EXPECT_EQ(first.ID()[hyphen], '-');
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().message, "Setting new ID on object Door: " + first.ID());
  EXPECT_TRUE(ComponentID::IsUnique(first.ID()));

  engine::GameObject& hidden = Make("Copy");
  hidden.SetActive(false);
  hidden.AddComponent<ComponentID>().id.Value = first.ID();
  EXPECT_FALSE(ComponentID::IsUnique(first.ID()));
  EXPECT_FALSE(ComponentID::IsUnique("nobody"));
}

}  // namespace
}  // namespace zorrel::economy
