/*
 * Covers small helpers for colours, vectors, lists, transforms, callbacks, optional values and
 * save files. Most checks are plain calls with known answers, while the random ones reseed the
 * host's generator to make results repeatable. The file test works in the game's data folder and
 * also checks what must still be there afterwards.
 */
#include "core/template/CoreExtensions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

class CoreExtensionsTest : public zorrel::testing::HostFixture {};

TEST_F(CoreExtensionsTest, ValueEdits) {
  // The argument's type chooses the scale: the int 128 is a share of 255, about 0.502, while the
  // float 0.25 is used as it is.
  EXPECT_NEAR(CoreExtensions::SetAlpha(render::Color{1, 0, 0, 1}, 128).a, 0.502f, 1e-3f);
  EXPECT_EQ(CoreExtensions::SetAlpha(render::Color{1, 0, 0, 1}, 0.25f),
            (render::Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(CoreExtensions::AddToY({1, 2, 3}, 2), glm::vec3(1, 4, 3));
  EXPECT_EQ(CoreExtensions::SetY(glm::vec2(1, 2), 7), glm::vec2(1, 7));
  EXPECT_EQ(CoreExtensions::ToVector3(2), glm::vec3(2));

  const std::vector<int> three{1, 2, 3};
  // Three items allow the indexes 0 to 2. The size itself and a negative index are outside.
  for (const auto& [index, inside] : {std::pair{0, true}, {2, true}, {3, false}, {-1, false}})
    EXPECT_EQ(CoreExtensions::IsInRange(three, index), inside) << index;
  EXPECT_TRUE(CoreExtensions::IsNullOrEmpty<int>(nullptr));
  EXPECT_TRUE(CoreExtensions::IsNullOrEmpty(std::vector<int>{}));
  EXPECT_EQ(CoreExtensions::Sum(three, [](int v) { return v * 2; }), 12);
  // The sum takes the type the function returns: 0.5 + 1 + 1.5 = 3. Adding as int would cut the
  // parts to 0 + 1 + 1 = 2.
  EXPECT_FLOAT_EQ(CoreExtensions::Sum(three, [](int v) { return v * 0.5f; }), 3.0f);
}

TEST_F(CoreExtensionsTest, ResetsPutATransformBackToItsRest) {
  engine::GameObject& parent = Make("Parent");
  parent.transform().SetPosition({5, 0, 0});
  engine::GameObject& child = Make("Child", parent);
  child.transform().SetLocalPosition({1, 1, 1});
  child.transform().SetLocalScale(glm::vec3(3));
  CoreExtensions::ResetLocal(child.transform());
  // A local reset puts the child on its parent, at x = 5 in the world. The global reset below puts
  // it at the world's origin although the parent hasn't moved.
  EXPECT_EQ(child.transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(child.transform().localScale(), glm::vec3(1));
  CoreExtensions::ResetGlobal(child.transform());
  EXPECT_EQ(child.transform().position(), glm::vec3(0));
}

TEST_F(CoreExtensionsTest, RandomPicksAndShufflesFollowTheSharedGenerator) {
  std::vector<int> one{7};
  host().random().Seed(1);
  CoreExtensions::Shuffle(one);
  // Taken after the shuffle and compared with the first number after reseeding. They match only if
  // the shuffle used none.
  const std::uint64_t next = host().random().NextU64();
  host().random().Seed(1);
  EXPECT_EQ(host().random().NextU64(), next);  // one element: no number was drawn
  EXPECT_EQ(one, std::vector<int>{7});

  std::vector<int> many{1, 2, 3, 4, 5, 6};
  CoreExtensions::Shuffle(many);
  std::vector<int> sorted = many;
  // Sorting a copy shows that the shuffle lost and doubled nothing, whatever order it chose.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The same seed gives the same order, and that order is a real shuffle.
  std::vector<int> first = sorted, again = sorted;
  host().random().Seed(7);
  CoreExtensions::Shuffle(first);
  host().random().Seed(7);
  CoreExtensions::Shuffle(again);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, sorted);
  // The values are 1 to 6, so a pick minus one is a valid index from 0 to 5.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(CoreExtensions::IsInRange(many, CoreExtensions::GetRandomItem(many) - 1));
}

TEST_F(CoreExtensionsTest, OptionalReferencesLeftEmptyAreDisabled) {
  int value = 3;
  EXPECT_FALSE((Optional<int*>(nullptr, true).Enabled()));
  EXPECT_TRUE((Optional<int*>(&value, true).Enabled()));
  // Emptiness counts for pointers and references only. A plain 0 is a value, so here the flag
  // alone decides.
  EXPECT_TRUE((Optional<int>(0, true).Enabled()));
  EXPECT_FALSE((Optional<int>(5, false).Enabled()));
  EXPECT_FALSE((Optional<engine::Ref<engine::GameObject>>(nullptr, true).Enabled()));
}

TEST_F(CoreExtensionsTest, CombinedCallbacksRunInOrder) {
  std::vector<int> calls;
  SimpleCallback callback = [&] { calls.push_back(1); };
  callback += [&] { calls.push_back(2); };
  callback();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(SimpleCallback{});
}

TEST_F(CoreExtensionsTest, DeletingASaveFileStaysInsideTheGamesFolder) {
  const auto folder = engine::Application::persistentDataPath();
  std::ofstream(folder / "save") << "x";
  std::ofstream(folder / "keep") << "x";
  EXPECT_TRUE(Serializer::DeleteFileAtPDP("save"));
  EXPECT_FALSE(std::filesystem::exists(folder / "save"));
  EXPECT_FALSE(Serializer::DeleteFileAtPDP("save"));  // already gone: no error
  // A name that walks out of the folder and back is refused all the same.
  const std::string roundabout = "../" + folder.filename().string() + "/keep";
  // For a folder named "game" the name is "../game/keep", which leads to a file that exists. It is
  // refused for its form, not for where it ends, and the file must survive.
  EXPECT_FALSE(Serializer::DeleteFileAtPDP(roundabout));
  EXPECT_TRUE(std::filesystem::exists(folder / "keep"));
}

}  // namespace
}  // namespace zorrel::core
