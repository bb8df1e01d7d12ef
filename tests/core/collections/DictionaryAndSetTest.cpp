/*
 * Pins down how the dictionary, set, queue, stack and general collection helpers treat missing
 * keys, duplicates, nulls and positions out of range. Each test builds its own containers, calls a
 * helper and then looks at both the returned value and what is left in the container, because
 * several helpers change their argument even when they fail. The asynchronous test drives its
 * tasks by hand through completion sources, so the order in which the factories answer is fixed by
 * the test.
 */
#include "core/collections/DictionaryExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/collections/CollectionExtensions.h"
#include "core/collections/SetExtensions.h"
#include "platform/async/CompletionSource.h"
#include "platform/engine/Host.h"
#include "tests/core/collections/RecordingSource.h"

namespace zorrel::core {
namespace {

using testing::Collect;
using ::testing::ElementsAre;
using Dict = std::map<std::string, int>;

TEST(DictionaryExtensionsTest, GetOrAddCallsTheFactoryOnlyForAMissingKey) {
  Dict cache = {{"a", 1}};
  int calls = 0;
  // The result grows with every call, so getting 10 a second time for "b" shows a stored value; a
  // repeated call would have produced 20.
  auto make = [&] { return ++calls * 10; };
  EXPECT_EQ(DictionaryExtensions::GetOrAdd(cache, "a", make), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(DictionaryExtensions::GetOrAdd(cache, "b", make), 10);
  EXPECT_EQ(DictionaryExtensions::GetOrAdd(cache, "b", make), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cache, (Dict{{"a", 1}, {"b", 10}}));

  // A factory that stores the key itself meets the duplicate-key error.
  EXPECT_THROW(DictionaryExtensions::GetOrAdd(cache, "c",
                                              [&] {
                                                // The key is absent when GetOrAdd looks it up but
                                                // present by the time it adds the 6, so the add
                                                // throws and the factory's own 5 stays.
                                                cache["c"] = 5;
                                                return 6;
                                              }),
               DuplicateKeyException);
  EXPECT_EQ(cache.at("c"), 5);
}

TEST(DictionaryExtensionsTest, AsyncGetOrAddAddsWhenTheFactoryAnswers) {
  // Declared first and therefore destroyed last, so the host outlives the sources and tasks below.
  engine::Host host;
  Dict cache = {{"a", 1}};
  async::CompletionSource<int> first, second;
  // The source first has no result yet, so a task that is already done shows that a present key is
  // answered without waiting for the factory.
  auto cached = DictionaryExtensions::GetOrAdd(cache, "a", [&] { return first.AsTask(); });
  ASSERT_TRUE(cached.IsDone());
  EXPECT_EQ(cached.GetResult(), 1);

  // Two overlapping requests for one missing key: both ask their factory, the later add fails.
  auto early = DictionaryExtensions::GetOrAdd(cache, "b", [&] { return first.AsTask(); });
  // The key is still missing because early has not finished, so this request starts a second
  // factory call instead of joining the first.
  auto late = DictionaryExtensions::GetOrAdd(cache, "b", [&] { return second.AsTask(); });
  EXPECT_FALSE(early.IsDone());
  EXPECT_FALSE(cache.contains("b"));
  // Nothing is pumped between this call and the check below: setting the result runs the waiting
  // add before TrySetResult returns.
  first.TrySetResult(20);
  ASSERT_TRUE(early.IsDone());
  EXPECT_EQ(early.GetResult(), 20);
  // The duplicate-key error does not escape from TrySetResult. It is kept in the task, is thrown
  // by GetResult, and leaves the 20 stored by early in place.
  second.TrySetResult(30);
  ASSERT_TRUE(late.IsFaulted());
  EXPECT_THROW(late.GetResult(), DuplicateKeyException);
  EXPECT_EQ(cache.at("b"), 20);

  async::CompletionSource<int> failing;
  auto failed = DictionaryExtensions::GetOrAdd(cache, "c", [&] { return failing.AsTask(); });
  // A failed factory stores nothing, so the key remains missing.
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("no record")));
  EXPECT_THROW(failed.GetResult(), std::runtime_error);
  EXPECT_FALSE(cache.contains("c"));
}

TEST(DictionaryExtensionsTest, RangeHelpersDifferOnKeysAlreadyPresent) {
  const Dict toAdd = {{"a", 2}, {"b", 2}};
  Dict newOnly = {{"a", 1}};
  // Keys already present keep their value, so "a" stays 1 and only "b" is added.
  DictionaryExtensions::AddRangeNewOnly(newOnly, toAdd);
  EXPECT_EQ(newOnly, (Dict{{"a", 1}, {"b", 2}}));

  Dict override = {{"a", 1}};
  // Here the incoming value wins, so "a" turns from 1 into 2.
  DictionaryExtensions::AddRangeOverride(override, toAdd);
  EXPECT_EQ(override, (Dict{{"a", 2}, {"b", 2}}));

  Dict strict = {{"a", 1}};
  try {
    // A std::map walks its keys in order, so the clash on "a" comes first. The test does not
    // settle whether "b" is added after such a failure.
    DictionaryExtensions::AddRange(strict, toAdd);
    ADD_FAILURE() << "a present key was added again";
  } catch (const DuplicateKeyException& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Key: a"));
  }
  EXPECT_EQ(strict.at("a"), 1);
}

TEST(DictionaryExtensionTest, CopyIsIndependentAndMergeKeepsEarlierValues) {
  Dict source = {{"x", 1}, {"y", 2}};
  const Dict copy = DictionaryExtension::Copy(source);
  // Emptying the source after the copy shows that the two maps share no entries.
  source.clear();
  EXPECT_EQ(copy, (Dict{{"x", 1}, {"y", 2}}));
  // The pointer form takes null as an empty dictionary. The cast gives the bare nullptr a type
  // from which the template can be deduced.
  EXPECT_TRUE(DictionaryExtension::Copy(static_cast<const Dict*>(nullptr)).empty());

  const Dict a = {{"a", 1}}, ab = {{"a", 2}, {"b", 2}}, bc = {{"b", 3}, {"c", 3}};
  // The first map holding a key decides its value: "b" comes from ab as 2, not from bc as 3. The
  // null argument is skipped, and the size check below shows that the result is a new map rather
  // than an extended a.
  EXPECT_EQ(DictionaryExtension::Merge(a, ab, static_cast<const Dict*>(nullptr), bc),
            (Dict{{"a", 1}, {"b", 2}, {"c", 3}}));
  EXPECT_EQ(a.size(), 1u);
}

TEST(DictionaryExtensionTest, TextForms) {
  using Ptr = std::shared_ptr<int>;
  const std::map<std::string, Ptr> withNull = {{"a", std::make_shared<int>(1)}, {"b", nullptr}};
  // A null value prints as nothing after the equals sign, while ToStringVals below keeps the
  // difference by giving nullopt instead of an empty text.
  EXPECT_EQ(DictionaryExtension::ToDebugString(withNull), "{a=1,b=}");
  EXPECT_EQ(DictionaryExtension::ToDebugString(Dict{}), "{}");

  const auto texts = DictionaryExtension::ToStringVals(withNull);
  EXPECT_EQ(texts.at("a"), "1");
  EXPECT_EQ(texts.at("b"), std::nullopt);

  EXPECT_EQ(DictionaryExtension::ToGeneric(std::map<int, double>{{1, 0.5}}).at("1"), 0.5);
  // Two keys that print alike are refused.
  struct Loud {
    int id;
    // The map needs this order to hold ids 1 and 2 as separate keys; they collide only once both
    // have been turned into "same".
    bool operator<(const Loud& o) const { return id < o.id; }
    std::string ToString() const { return "same"; }
  };
  EXPECT_THROW(DictionaryExtension::ToGeneric(std::map<Loud, int>{{{1}, 1}, {{2}, 2}}),
               DuplicateKeyException);

  EXPECT_EQ(DictionaryExtension::TryGetString(withNull, "a"), "1");
  EXPECT_EQ(DictionaryExtension::TryGetString(withNull, "z"), std::nullopt);
  // A missing key gives nullopt, but a key that is present with a null value throws, so callers
  // cannot treat the two alike.
  EXPECT_THROW(DictionaryExtension::TryGetString(withNull, "b"), ArgumentNullException);
}

TEST(SetExtensionsTest, RangesUnionAndFirst) {
  std::set<std::string> failed;
  SetExtensions::AddRange(failed, std::vector<std::string>{"x", "y", "x"});
  EXPECT_EQ(failed, (std::set<std::string>{"x", "y"}));
  // Removing "q", which was never in the set, is no error.
  SetExtensions::RemoveRange(failed, std::vector<std::string>{"x", "q"});
  EXPECT_EQ(failed, (std::set<std::string>{"y"}));
  EXPECT_EQ(SetExtensions::First(failed), "y");

  EXPECT_EQ(SetExtensions::MakeHashSet(std::vector<int>{1, 2}, std::set<int>{2, 3}),
            (std::unordered_set<int>{1, 2, 3}));
  // A try block is used instead of EXPECT_THROW so that the message can be compared as well;
  // ADD_FAILURE catches the case where nothing is thrown.
  try {
    SetExtensions::First(std::set<int>{});
    ADD_FAILURE() << "an empty set had a first element";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "No elements.");
  }
}

TEST(SetExtensionsTest, IgnoreRepeatsDropsOnlyImmediateRepeats) {
  // Each value is held only against its direct predecessor, so the last 1 survives because a 2
  // stands before it.
  EXPECT_THAT(Collect(SetExtensions::IgnoreRepeats(std::vector<int>{1, 1, 2, 2, 1})),
              ElementsAre(1, 2, 1));
  // The predecessor starts as 0, so leading zeros go too.
  EXPECT_THAT(Collect(SetExtensions::IgnoreRepeats(std::vector<int>{0, 0, 5})), ElementsAre(5));
  using Ptr = std::shared_ptr<int>;
  const auto one = std::make_shared<int>(1);
  // Nulls are not treated as repeats: both come through, even though the predecessor of the first
  // is itself null, while the second copy of one is dropped.
  EXPECT_THAT(Collect(SetExtensions::IgnoreRepeats(std::vector<Ptr>{nullptr, nullptr, one, one})),
              ElementsAre(nullptr, nullptr, one));
}

TEST(SetExtensionsTest, LimitGroupsAndLookups) {
  const std::map<std::string, std::vector<std::string>> groups = {{"a", {"a1", "a2", "a3"}},
                                                                  {"b", {"b1"}}};
  // The limit is asked per group key and applies to each group alone: "a" loses a3, and "b" gives
  // its single entry although 2 are allowed.
  EXPECT_THAT(Collect(SetExtensions::LimitGroups(groups, [](const std::string&) { return 2; })),
              ElementsAre("a1", "a2", "b1"));
  EXPECT_TRUE(
      Collect(SetExtensions::LimitGroups(groups, [](const std::string&) { return -1; })).empty());

  const std::vector<std::string> list = {"p", "q"};
  EXPECT_EQ(SetExtensions::EnumerableElementAt(list, 1), "q");
  EXPECT_EQ(SetExtensions::EnumerableElementAt(list, 5), std::nullopt);
  EXPECT_EQ(SetExtensions::EnumerableElementAt(list, -1), std::nullopt);

  const std::string equalButDistinct = "q";
  EXPECT_EQ(SetExtensions::EnumerableIndexOf(list, list[1]), 1);
  // Strings are matched by address, not by value: list[1] is the element itself, while a separate
  // "q" is not found.
  EXPECT_EQ(SetExtensions::EnumerableIndexOf(list, equalButDistinct), -1);
  auto pet = std::make_shared<int>(1);
  const std::vector<std::shared_ptr<int>> pets = {std::make_shared<int>(1), pet};
  // Shared pointers match when they point at the same object. The first entry also holds a 1 but
  // is a different object, so the answer is 1, not 0.
  EXPECT_EQ(SetExtensions::EnumerableIndexOf(pets, pet), 1);
  EXPECT_EQ(SetExtensions::EnumerableIndexOf(pets, std::make_shared<int>(1)), -1);
}

TEST(CollectionExtensionsTest, QueuesAndStacks) {
  std::queue<int> queue;
  QueueExtensions::AddRange(queue, std::vector<int>{1, 2, 3});
  EXPECT_THAT(QueueExtensions::DequeueIntoList(queue, 2), ElementsAre(1, 2));
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_TRUE(QueueExtensions::DequeueIntoList(queue, 0).empty());
  // One element is left and two are asked for: the 3 is taken first, and the error comes at the
  // second take.
  EXPECT_THROW(QueueExtensions::DequeueIntoList(queue, 2), InvalidOperationException);
  EXPECT_TRUE(queue.empty());  // what was taken before it ran empty stays taken

  std::stack<int> stack;
  StackExtensions::PushRange(stack, std::vector<int>{1, 2, 3});
  EXPECT_EQ(stack.top(), 3);
}

TEST(CollectionExtensionsTest, GuardedAddsContainmentAndPositions) {
  std::vector<std::shared_ptr<int>> pointers;
  EXPECT_FALSE(CollectionExtensions::AddNotNull(pointers, std::shared_ptr<int>()));
  EXPECT_TRUE(CollectionExtensions::AddNotNull(pointers, std::make_shared<int>(1)));

  std::set<int> set = {1, 2};
  EXPECT_FALSE(CollectionExtensions::AddUnique(set, 2));
  EXPECT_TRUE(CollectionExtensions::AddUnique(set, 3));
  // With nothing to look for, ContainsAll is true and ContainsAny is false.
  EXPECT_TRUE(CollectionExtensions::ContainsAll(set, std::vector<int>{}));
  EXPECT_FALSE(CollectionExtensions::ContainsAny(set, std::vector<int>{}));
  EXPECT_TRUE(CollectionExtensions::ContainsAll(set, std::vector<int>{1, 3}));
  EXPECT_FALSE(CollectionExtensions::ContainsAll(set, std::vector<int>{1, 4}));
  EXPECT_TRUE(CollectionExtensions::ContainsAny(set, std::vector<int>{4, 3}));

  EXPECT_TRUE(CollectionExtensions::HasIndex(set, 2));
  EXPECT_FALSE(CollectionExtensions::HasIndex(set, 3));
  // Positions in a set follow its sorted order, so in {1, 2, 3} position 1 holds 2 and position 2
  // is the last.
  EXPECT_EQ(CollectionExtensions::IndexOrDefault(set, 1), 2);
  EXPECT_EQ(CollectionExtensions::IndexOrDefault(set, 9), 0);
  EXPECT_EQ(CollectionExtensions::IndexOrDefault(set, 9, 42), 42);
}

TEST(CollectionExtensionsTest, InsertAtIndexPadsThenReplaces) {
  std::vector<std::string> empty;
  // The gap is filled with default elements: index 2 in an empty list needs two empty strings
  // before "v".
  CollectionExtensions::InsertAtIndex(empty, 2, std::string("v"));
  EXPECT_THAT(empty, ElementsAre("", "", "v"));

  std::vector<std::string> list = {"a", "b", "c"};
  // An index inside the list overwrites "b"; nothing moves and the length stays 3.
  CollectionExtensions::InsertAtIndex(list, 1, std::string("v"));
  EXPECT_THAT(list, ElementsAre("a", "v", "c"));
  EXPECT_THROW(CollectionExtensions::InsertAtIndex(list, -1, std::string("v")), std::out_of_range);
}

}  // namespace
}  // namespace zorrel::core
