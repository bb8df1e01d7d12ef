/*
 * Checks the helpers that extend engine objects and plain values: hierarchy paths, components
 * added on demand, vector and colour conversions, and JSON text. The first test needs a live host
 * before it creates objects.
 */
#include "core/extensions/ExtensionMethod.h"

#include <gtest/gtest.h>

#include <map>

#include "core/extensions/EngineExtension.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

struct Marker : engine::Component {};

TEST(ExtensionMethodTest, PathRunsFromTheRootToTheObject) {
  engine::Host host;
  engine::GameObject& root = engine::GameObject::Create("Root");
  engine::GameObject& pool = engine::GameObject::Create("Pool", root.transform());
  engine::GameObject& coin = engine::GameObject::Create("Coin", pool.transform());
  EXPECT_EQ(ExtensionMethod::Path(coin), "Root/Pool/Coin");
  EXPECT_EQ(ExtensionMethod::Path(coin.transform()), "Root/Pool/Coin");
  EXPECT_EQ(ExtensionMethod::Path(root), "Root");

  Marker& added = EngineExtension::GetOrAddComponent<Marker>(coin);
  // Comparing addresses shows that the call through the transform found the existing component; a
  // second Marker would also raise the count below to two.
  EXPECT_EQ(&EngineExtension::GetOrAddComponent<Marker>(coin.transform()), &added);
  EXPECT_EQ(coin.GetComponents<Marker>().size(), 1u);
}

TEST(ExtensionMethodTest, ValueConversions) {
  struct Plain {
    float x, y, z;
  };
  EXPECT_EQ(ExtensionMethod::AsEngineVector3(Plain{1, 2, 3}), glm::vec3(1, 2, 3));
  // The two-component conversion drops z, so (1, 2, 3) becomes (1, 2).
  EXPECT_EQ(ExtensionMethod::AsEngineVector2(Plain{1, 2, 3}), glm::vec2(1, 2));
  EXPECT_EQ(EngineExtension::CloneAndSetAlpha(render::Color(0.1f, 0.2f, 0.3f, 1), 0.5f),
            render::Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(ExtensionMethod::ToJson(std::map<std::string, int>{{"a", 1}}), R"({"a":1})");
}

}  // namespace
}  // namespace zorrel::core
