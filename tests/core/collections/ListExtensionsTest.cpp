/*
 * Covers the list helpers of three classes: searching and changing lists, extremes and medians,
 * lazy walks, random picks and tree traversal. Lists are compared after each call, since some
 * helpers change them in place while others must leave them alone. Recorded sources show how much
 * of a lazy sequence is read. Tests of lazy results change the source between traversals or watch
 * when a callback is run. The random helpers are called while an engine host is alive, whose seed
 * decides the picks.
 */
#include "core/collections/ListExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "core/collections/CollectionExtensions.h"
#include "core/collections/ListExtension.h"
#include "core/collections/ListUtil.h"
#include "platform/engine/Host.h"
#include "tests/core/collections/RecordingSource.h"

namespace zorrel::core {
namespace {

using testing::Collect;
using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorded;

TEST(ListExtensionsTest, SearchingAddingAndReplacing) {
  std::vector<int> list = {5, 6, 7};
  auto even = [](int v) { return v % 2 == 0; };
  auto negative = [](int v) { return v < 0; };
  EXPECT_EQ(ListExtensions::FirstIndex(list, even), 1);
  Journal journal;
  EXPECT_EQ(ListExtensions::IndexOf(Recorded(journal, "a", {1, 3}), even), -1);
  // With no match the list must stay as it was. The next call removes only the 6, the first even
  // value.
  EXPECT_FALSE(ListExtensions::RemoveFirst(list, negative));
  EXPECT_THAT(list, ElementsAre(5, 6, 7));
  EXPECT_TRUE(ListExtensions::RemoveFirst(list, even));
  EXPECT_THAT(list, ElementsAre(5, 7));

  EXPECT_FALSE(ListExtensions::AddOnce(list, 5));
  EXPECT_TRUE(ListExtensions::AddOnce(list, 9));
  // A match is replaced where it stands, so 7 becomes 8 at position 1; the next call finds no
  // negative value and appends the 1 instead.
  ListExtensions::AddOrReplace(list, 8, [](int v) { return v == 7; });
  EXPECT_THAT(list, ElementsAre(5, 8, 9));
  ListExtensions::AddOrReplace(list, 1, negative);
  EXPECT_THAT(list, ElementsAre(5, 8, 9, 1));
}

TEST(ListExtensionsTest, CountUsesTheSizeOrOneTraversal) {
  Journal journal;
  EXPECT_EQ(ListExtensions::Count(std::set<int>{1, 2, 3}), 3);
  EXPECT_EQ(ListExtensions::Count(Recorded(journal, "a", {1, 2})), 2);
}

TEST(ListExtensionsTest, GetOrAddCreatesOnlyWhenNothingUsableMatches) {
  std::vector<std::shared_ptr<std::string>> names = {std::make_shared<std::string>("cat")};
  // Counts factory calls, because the returned text alone would not show a factory that ran and
  // had its result thrown away.
  int created = 0;
  auto make = [&] {
    ++created;
    return std::make_shared<std::string>("dragon");
  };
  EXPECT_EQ(*ListExtensions::GetOrAdd(
                names, [](const auto& n) { return *n == "cat"; }, make),
            "cat");
  EXPECT_EQ(created, 0);
  EXPECT_EQ(*ListExtensions::GetOrAdd(
                names, [](const auto& n) { return *n == "dog"; }, make),
            "dragon");
  EXPECT_EQ(names.size(), 2u);

  // A list of values gets its new default element too.
  std::vector<int> levels = {3};
  // The call returns a reference to the stored element: a default 0 is appended since 3 is not
  // above 5, and the assignment then turns that element into 7.
  ListExtensions::GetOrAdd(levels, [](int v) { return v > 5; }) = 7;
  EXPECT_THAT(levels, ElementsAre(3, 7));
}

TEST(ListExtensionsTest, DictionaryAndSetGuards) {
  std::set<std::shared_ptr<int>> set;
  // A null is dropped silently, without an error.
  ListExtensions::AddNonNull(set, std::shared_ptr<int>());
  EXPECT_TRUE(set.empty());

  std::map<std::string, int> map;
  ListExtensions::AddNonNullKey(map, std::string("a"), 1);
  // The guard is about null keys only. A duplicate still throws, and the first value stays.
  EXPECT_THROW(ListExtensions::AddNonNullKey(map, std::string("a"), 2), DuplicateKeyException);
  EXPECT_EQ(map.at("a"), 1);
  EXPECT_EQ(ListExtensions::GetOrDefault(map, std::string("a")), 1);
  EXPECT_EQ(ListExtensions::GetOrDefault(map, std::string("z")), 0);

  std::vector<int> list = {4, 5};
  EXPECT_EQ(ListExtensions::GetAtIndexOrDefault(list, 1), 5);
  EXPECT_EQ(ListExtensions::GetAtIndexOrDefault(list, 2), 0);
  // A negative position counts as outside the list, just like one past the end, and gives the
  // default.
  EXPECT_EQ(ListExtensions::GetAtIndexOrDefault(list, -1), 0);
}

TEST(ListExtensionsTest, ReadingALazySequenceByPositionWalksItOnceUpToThePosition) {
  Journal journal;
  const Sequence<int> source = Recorded(journal, "s", {7, 8, 9});
  EXPECT_EQ(ListExtensions::GetAtIndexOrDefault(source, 1), 8);
  // Reaching position 1 takes two reads, after which the cursor is released without reading the 9
  // or asking for the end.
  EXPECT_THAT(journal.events, ElementsAre("open s", "next s", "next s", "release s"));

  // Cleared so that the events of the second walk can be compared on their own.
  journal.events.clear();
  // Position 5 does not exist, so all three elements are read and the end is met before the given
  // default of -1 is returned.
  EXPECT_EQ(CollectionExtensions::IndexOrDefault(source, 5, -1), -1);
  EXPECT_THAT(journal.events,
              ElementsAre("open s", "next s", "next s", "next s", "end s", "release s"));
}

TEST(ListExtensionsTest, ExtremesKeepTheEarlierOfEqualValues) {
  struct Item {
    std::string name;
    float value;
  };
  using Ptr = std::shared_ptr<Item>;
  std::vector<Ptr> items = {std::make_shared<Item>(Item{"a", 2}),
                            std::make_shared<Item>(Item{"b", 5}),
                            std::make_shared<Item>(Item{"c", 5})};
  // Both b and c have the value 5, and b wins because a later element must be strictly better to
  // replace the one held.
  EXPECT_EQ(ListExtensions::MaxObj(items, [](const Ptr& i) { return i->value; })->name, "b");
  // Repeats the check with a double instead of a float, so both kinds of selector result are
  // covered.
  EXPECT_EQ(ListExtensions::MaxObj(items, [](const Ptr& i) { return double(i->value); })->name,
            "b");
  EXPECT_EQ(ListExtensions::MinObj(items, [](const Ptr& i) { return i->value; })->name, "a");
  EXPECT_EQ(ListExtensions::MinObj(std::vector<Ptr>{}, [](const Ptr& i) { return i->value; }),
            nullptr);
  // A value that cannot beat the starting bound is never chosen for an element that is not null.
  EXPECT_EQ(ListExtensions::MinObj(std::vector<int>{7},
                                   [](int) { return std::numeric_limits<float>::infinity(); }),
            0);

  EXPECT_EQ(ListExtensions::MinIndex(std::vector<int>{3, 1, 1}), 1);
  // A negative result means that a comes first. The subtraction is fine for these small values but
  // could overflow for ints far apart.
  const auto compare = [](int a, int b) { return a - b; };
  EXPECT_EQ(ListExtensions::MinIndex(std::vector<int>{3, 1, 1}, compare), 1);
  EXPECT_EQ(ListExtensions::MinIndex(std::vector<int>{}, compare), -1);
}

TEST(ListExtensionsTest, MedianTakesTheUpperMiddleAndLeavesTheListAlone) {
  std::vector<int> list = {5, 1, 4, 2};
  // In order the values are 1, 2, 4, 5, and position 4 / 2 = 2 holds the 4; the two middle values
  // are not averaged. The next check shows that the sorting was not done on the caller's list.
  EXPECT_EQ(ListExtensions::Median(list), 4);
  EXPECT_THAT(list, ElementsAre(5, 1, 4, 2));
  EXPECT_EQ(ListExtensions::Median(std::vector<int>{1, 2, 3}, true), 2);
  EXPECT_EQ(ListExtensions::Median(std::vector<int>{}), 0);
}

TEST(ListExtensionsTest, AllSameCloneTypesAndSplit) {
  // The flag has to be read first: the value is 0 both for an empty list and for a mixed one, and
  // an empty list does not count as all the same.
  EXPECT_EQ(ListExtensions::AllSame(std::vector<int>{}), std::make_pair(false, 0));
  EXPECT_EQ(ListExtensions::AllSame(std::vector<int>{2, 2}), std::make_pair(true, 2));
  EXPECT_EQ(ListExtensions::AllSame(std::vector<int>{2, 3}), std::make_pair(false, 0));

  struct Animal {
    // The virtual destructor lets a Dragon be deleted through an Animal pointer. It also makes the
    // type polymorphic, so typeid on an object reports Dragon where it applies.
    virtual ~Animal() = default;
    virtual std::unique_ptr<Animal> Clone() const { return std::make_unique<Animal>(*this); }
  };
  struct Dragon : Animal {
    // Each derived type has to override Clone; the inherited version would copy only the Animal
    // part, and the type checks below would fail.
    std::unique_ptr<Animal> Clone() const override { return std::make_unique<Dragon>(*this); }
  };
  std::vector<std::unique_ptr<Animal>> animals;
  animals.push_back(std::make_unique<Animal>());
  animals.push_back(std::make_unique<Dragon>());
  const auto clones = ListExtensions::Clone(animals);
  ASSERT_EQ(clones.size(), 2u);
  EXPECT_NE(clones[1].get(), animals[1].get());
  // The result is a plain pointer to the element inside clones, which keeps ownership, so it must
  // not be used after the list is gone.
  EXPECT_EQ(ListExtensions::FirstOfTypeOrDefault<Dragon>(clones), clones[1].get());
  EXPECT_EQ(ListExtensions::FirstOfTypeOrDefault<Dragon>(
                static_cast<const std::vector<std::unique_ptr<Animal>>*>(nullptr)),
            nullptr);
  EXPECT_THAT(Collect(ListExtensions::Types(animals)),
              ElementsAre(std::type_index(typeid(Animal)), std::type_index(typeid(Dragon))));

  // The matches come first in the returned pair, and both halves keep the order of the input.
  const auto [even, odd] = ListExtensions::SplitOnPredicate(std::vector<int>{1, 2, 3, 4},
                                                            [](int v) { return v % 2 == 0; });
  EXPECT_THAT(even, ElementsAre(2, 4));
  EXPECT_THAT(odd, ElementsAre(1, 3));
}

TEST(ListExtensionsTest, LazyWalksOverPositionsAndNulls) {
  const std::vector<int> digits = {0, 1, 2, 3, 4, 5, 6};
  EXPECT_THAT(Collect(ListExtensions::EveryNthElement(digits, 3)), ElementsAre(0, 3, 6));
  // The sign of the step is ignored, and a step of 0 yields the first element only instead of
  // repeating it for ever.
  EXPECT_THAT(Collect(ListExtensions::EveryNthElement(digits, -3)), ElementsAre(0, 3, 6));
  EXPECT_THAT(Collect(ListExtensions::EveryNthElement(digits, 0)), ElementsAre(0));

  std::vector<int> short_ = {1, 2};
  auto padded = ListExtensions::EnsureMinLength(short_, 4);
  // The padding is worked out during the walk: two elements need two zeros to reach 4, and after
  // the push three elements need one.
  EXPECT_THAT(Collect(padded), ElementsAre(1, 2, 0, 0));
  short_.push_back(3);  // read again on the next traversal
  EXPECT_THAT(Collect(padded), ElementsAre(1, 2, 3, 0));
  EXPECT_THAT(Collect(ListExtensions::EnsureMinLength(std::vector<int>{1, 2, 3}, 2)),
              ElementsAre(1, 2, 3));

  std::vector<std::optional<int>> gaps = {1, std::nullopt, 3, std::nullopt};
  // The result holds the positions of the empty entries, not the entries themselves.
  EXPECT_THAT(Collect(ListExtensions::NullIndices(gaps)), ElementsAre(1, 3));
}

TEST(ListExtensionsTest, ZipApplyStopsAtTheShorterAndForEachCountsPositions) {
  std::vector<int> sums;
  // The 3 has no partner, so the action runs twice, for 1 + 10 and 2 + 20.
  ListExtensions::ZipApply(std::vector<int>{1, 2, 3}, std::vector<int>{10, 20},
                           [&](int a, int b) { sums.push_back(a + b); });
  EXPECT_THAT(sums, ElementsAre(11, 22));

  std::vector<std::string> seen;
  ListExtensions::ForEachIndex(
      std::vector<std::string>{"a", "b"},
      [&](const std::string& s, int i) { seen.push_back(s + std::to_string(i)); });
  EXPECT_THAT(seen, ElementsAre("a0", "b1"));
}

TEST(ListExtensionTest, TryInsertAppendsOutsideTheList) {
  struct Case {
    std::vector<std::string> list;
    int index;
    std::vector<std::string> expected;
  };
  // Index 3 equals the length and is an ordinary append; -1 lies outside the list and ends up at
  // the back too, without an error.
  const Case cases[] = {
      {{"a", "b", "c"}, 1, {"a", "x", "b", "c"}},
      {{"a", "b", "c"}, 3, {"a", "b", "c", "x"}},
      {{"a", "b", "c"}, -1, {"a", "b", "c", "x"}},
      {{}, 0, {"x"}},
  };
  // Copied on purpose, since TryInsert changes the list and the cases are const.
  for (Case c : cases) {
    ListExtension::TryInsert(c.list, std::string("x"), c.index);
    EXPECT_EQ(c.list, c.expected) << "index " << c.index;
  }
}

TEST(ListExtensionTest, TryGetItemReportsItemAndPosition) {
  const std::vector<int> list = {5, 6, 7};
  // Starting both at -1 makes it visible that the call writes to them.
  int item = -1, index = -1;
  EXPECT_TRUE(ListExtension::TryGetItem(
      list, [](int v) { return v % 2 == 0; }, item, index));
  EXPECT_EQ(item, 6);
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(ListExtension::TryGetItem(
      list, [](int v) { return v < 0; }, item, index));
  // A failed search also overwrites both outputs: the item becomes the default 0 and the index
  // becomes 3, the number of elements passed. That index is not valid in the list, so callers must
  // test the returned flag first.
  EXPECT_EQ(item, 0);
  EXPECT_EQ(index, 3);

  try {
    ListExtension::TryGetItem(list, std::function<bool(int)>(), item, index);
    ADD_FAILURE() << "an empty predicate was accepted";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "predicate");
  }
  try {
    // Both arguments are bad here, and the error names the source, so the source is checked before
    // the predicate.
    ListExtension::TryGetItem(static_cast<const std::vector<int>*>(nullptr),
                              std::function<bool(int)>(), item, index);
    ADD_FAILURE() << "a null source was accepted";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "source");
  }
}

TEST(ListExtensionTest, RandomPicksFollowTheRunsSeed) {
  const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  auto run = [&](std::uint64_t seed) {
    // This host lives only for one run and is gone before the next begins, so each run starts from
    // its own seed. The picks are made in a fixed order, because each draw moves the generator on
    // and a changed order would change the values.
    engine::Host host({.seed = seed});
    std::vector<int> drawn = ListExtension::GetListRandom(list, 5);
    for (int v : ListExtension::ShuffleSource(list))
      drawn.push_back(v);
    drawn.push_back(ListExtension::RandomElement(list));
    return drawn;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));

  engine::Host host;
  const auto picked = ListExtension::GetListRandom(list, 5);
  // A set drops duplicates, so a size of 5 proves that five different elements were picked.
  EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 5u);
  // Asking for more than there is gives each element once instead of drawing for ever.
  const auto all = ListExtension::GetListRandom(list, 20);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 8u);
  EXPECT_TRUE(ListExtension::GetListRandom(list, 0).empty());
  EXPECT_THROW(ListExtension::GetListRandom(std::vector<int>{}, 1), std::out_of_range);
  EXPECT_THROW(ListExtension::RandomElement(std::vector<int>{}), std::out_of_range);
  // PickRandom reports an empty list with a different exception type than GetListRandom and
  // RandomElement do.
  EXPECT_THROW(ListExtension::PickRandom(std::vector<int>{}), InvalidOperationException);

  auto shuffled = Collect(ListExtension::Shuffle(list));
  // The shuffled order is unknown, so it is sorted first; equality with the ordered list then
  // shows that no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
  EXPECT_EQ(Collect(ListExtension::PickRandom(list, 3)).size(), 3u);
  // Asking for 30 is capped at the 8 elements there are.
  EXPECT_EQ(Collect(ListExtension::PickRandom(list, 30)).size(), 8u);

  for (int v : ListExtension::GetRandomListInt(host, 50)) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 100);
  }
}

TEST(ListUtilTest, PairsRunsAndOrderChecks) {
  // Each element is paired with the one before it, and the first with a default 0, so three
  // elements give three pairs.
  EXPECT_THAT(Collect(ListUtil::GetPrevAndCurrentPairs(std::vector<int>{1, 2, 3})),
              ElementsAre(std::pair(0, 1), std::pair(1, 2), std::pair(2, 3)));
  EXPECT_TRUE(Collect(ListUtil::GetPrevAndCurrentPairs(std::vector<int>{})).empty());

  const std::vector<std::string> entries = {"a1", "a2", "b1", "a3"};
  auto letter = [](const std::string& s) { return s[0]; };
  // The run ends at the first entry whose key differs from that of the first, so a3 is left out
  // although its letter matches again.
  EXPECT_THAT(Collect(ListUtil::TakeSame(entries, letter)), ElementsAre("a1", "a2"));
  EXPECT_THAT(Collect(ListUtil::TakeSame(std::vector<std::string>{"z"}, letter)), ElementsAre("z"));

  using Opt = std::optional<int>;
  EXPECT_TRUE(ListUtil::IsSortedAscending(std::vector<Opt>{3, 3, 1}));
  EXPECT_FALSE(ListUtil::IsSortedAscending(std::vector<Opt>{1, 2}));
  // Over plain numbers the first element is held against 0.
  EXPECT_FALSE(ListUtil::IsSortedAscending(std::vector<int>{3, 3, 1}));
  EXPECT_TRUE(ListUtil::IsSortedAscending(std::vector<int>{0, -1}));

  std::vector<std::shared_ptr<int>> sparse = {std::make_shared<int>(1), nullptr,
                                              std::make_shared<int>(3)};
  // NonNull skips the empty middle entry, while List keeps it and gives all three.
  EXPECT_EQ(Collect(ListUtil::NonNull(sparse)).size(), 2u);
  EXPECT_EQ(Collect(ListUtil::List(sparse)).size(), 3u);
}

TEST(ListUtilTest, DepthFirstTraversalVisitsTheLastChildFirstAndAsksLazily) {
  struct Node {
    std::string name;
    std::vector<const Node*> children;
  };
  // Built from the leaves up, because each parent stores the addresses of its children; the nodes
  // must outlive the walk.
  const Node c{"C", {}};
  const Node a{"A", {&c}};
  const Node b{"B", {}};
  const Node root{"R", {&a, &b}};
  std::vector<std::string> asked;
  // The callback may return null for a node without children. Otherwise it points at the vector
  // inside the node, so nothing is copied.
  auto walk = ListUtil::DepthFirstTraversal(&root, [&](const Node* node) {
    asked.push_back(node->name);
    return node->children.empty() ? nullptr : &node->children;
  });
  std::vector<std::pair<std::string, int>> visited;
  // Children wait on a stack: R puts down A and then B, so B is taken first, then A, and A's child
  // C last at level 2.
  for (const auto& [node, level] : walk) {
    visited.emplace_back(node->name, level);
    // When R is handed out its children have not been asked for yet; that happens only once the
    // walk is moved on.
    if (visited.size() == 1) {
      EXPECT_TRUE(asked.empty());
    }
  }
  EXPECT_THAT(
      visited,
      ElementsAre(std::pair<std::string, int>("R", 0), std::pair<std::string, int>("B", 1),
                  std::pair<std::string, int>("A", 1), std::pair<std::string, int>("C", 2)));
}

}  // namespace
}  // namespace zorrel::core
