/*
 * Checks the lazy sequence tools by their results and by the way they treat their sources. A
 * recorded source writes open, next, end and release events into a Journal, so a test can see when
 * a source is opened, how far it is read and in which order cursors are given back. Collect drains
 * a finite sequence, while Take bounds the reading of one that may never end. The closing tests
 * cover conversions to a grid, a queue and a stack.
 */
#include "core/collections/IterTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/collections/RecordingSource.h"

namespace zorrel::core {
namespace {

using testing::Collect;
using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorded;
using testing::Take;
using Pair = std::pair<int, int>;

auto Pairing() {
  return [](int a, int b) { return Pair(a, b); };
}

TEST(IterToolsTest, ZipIsLazyAndReadsItsSourcesAgainOnEveryTraversal) {
  Journal journal;
  // A named vector is read in place, not copied, so the 30 pushed later shows up in the second
  // traversal. The push falls between two traversals because push_back may reallocate and
  // invalidate iterators into the vector.
  std::vector<int> second = {10, 20};
  auto zipped = IterTools::Zip(Recorded(journal, "a", {1, 2, 3}), second, Pairing());
  EXPECT_TRUE(journal.events.empty());

  EXPECT_THAT(Collect(zipped), ElementsAre(Pair(1, 10), Pair(2, 20)));
  second.push_back(30);
  EXPECT_THAT(Collect(zipped), ElementsAre(Pair(1, 10), Pair(2, 20), Pair(3, 30)));
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "open a"), 2);
}

TEST(IterToolsTest, ZipStopsWithoutAdvancingLaterSourcesAndReleasesLastToFirst) {
  Journal journal;
  auto zipped =
      IterTools::Zip(Recorded(journal, "a", {1}), Recorded(journal, "b", {7, 8}),
                     Recorded(journal, "c", {5, 6}), [](int a, int b, int c) { return a + b + c; });
  EXPECT_THAT(Collect(zipped), ElementsAre(13));
  // Each source is opened and advanced before the next one is opened. When a ends in the second
  // step, b and c are not asked again, so their 8 and 6 stay unread. The single result is 1 + 7 +
  // 5 = 13.
  EXPECT_THAT(journal.events,
              ElementsAre("open a", "next a", "open b", "next b", "open c", "next c", "end a",
                          "release c", "release b", "release a"));
}

TEST(IterToolsTest, ZipOfThreeEndsAtTheShortest) {
  std::vector<int> a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8};
  auto sums = IterTools::Zip(a, b, c, [](int x, int y, int z) { return x + y + z; });
  EXPECT_THAT(Collect(sums), ElementsAre(12, 15));
}

TEST(IterToolsTest, AbandoningATraversalReleasesItsCursors) {
  Journal journal;
  auto zipped =
      IterTools::Zip(Recorded(journal, "a", {1, 2}), Recorded(journal, "b", {3, 4}), Pairing());
  {
    // The inner scope destroys the iterator while one pair is still unread; that alone must
    // release both sources.
    auto it = zipped.begin();
    EXPECT_EQ(*it, Pair(1, 3));
  }
  EXPECT_THAT(journal.events, ::testing::Contains("release a"));
  EXPECT_THAT(journal.events, ::testing::Contains("release b"));
}

TEST(IterToolsTest, ASelectorErrorReachesTheConsumerAfterTheCursorsAreReleased) {
  Journal journal;
  auto zipped =
      IterTools::Zip(Recorded(journal, "a", {1, 2}), std::vector<int>{3, 4}, [](int a, int b) {
        // The first pair gives 1 + 3 = 4 and the second has a == 2, so the error comes out of the
        // increment that computes it, not out of a later dereference.
        if (a == 2)
          throw std::runtime_error("bad pair");
        return a + b;
      });
  auto it = zipped.begin();
  EXPECT_EQ(*it, 4);
  EXPECT_THROW(++it, std::runtime_error);
  // The iterator is still in scope here, so the release was caused by the error and not by the
  // iterator's destructor.
  EXPECT_EQ(journal.events.back(), "release a");
}

TEST(IterToolsTest, ZipLongestFillsEndedSourcesWithDefaults) {
  Journal journal;
  auto zipped =
      IterTools::ZipLongest(std::vector<int>{1, 2, 3}, Recorded(journal, "b", {9}), Pairing());
  EXPECT_THAT(Collect(zipped), ElementsAre(Pair(1, 9), Pair(2, 0), Pair(3, 0)));
  // The ended source is asked again at every step and keeps answering that it has ended.
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "end b"), 1);

  // The weights 100, 10 and 1 show which source gave which value: 1, 0, 4 makes 104, and 0, 0, 5
  // makes 5.
  auto three =
      IterTools::ZipLongest(std::vector<int>{1}, std::vector<int>{}, std::vector<int>{4, 5},
                            [](int a, int b, int c) { return a * 100 + b * 10 + c; });
  EXPECT_THAT(Collect(three), ElementsAre(104, 5));
}

TEST(IterToolsTest, ArrayFormsOfZipAndZipLongest) {
  using Rows = std::vector<std::vector<int>>;
  // Each result takes one element from every row, and the shortest row ends the walk, so the 3 has
  // no partner.
  EXPECT_THAT(Collect(IterTools::Zip(Rows{{1, 2, 3}, {4, 5}})),
              ElementsAre(ElementsAre(1, 4), ElementsAre(2, 5)));
  EXPECT_TRUE(Collect(IterTools::Zip(Rows{{1, 2}, {}})).empty());
  // No sequences at all: every step yields an empty array, without end.
  EXPECT_THAT(Take(IterTools::Zip(Rows{}), 3),
              ElementsAre(::testing::IsEmpty(), ::testing::IsEmpty(), ::testing::IsEmpty()));

  EXPECT_THAT(Collect(IterTools::ZipLongest(Rows{{1, 2}, {3}})),
              ElementsAre(ElementsAre(1, 3), ElementsAre(2, 0)));
  EXPECT_TRUE(Collect(IterTools::ZipLongest(Rows{{}, {}})).empty());
  // Unlike Zip, ZipLongest over no sequences ends at once, since no source is left that could
  // still deliver.
  EXPECT_TRUE(Collect(IterTools::ZipLongest(Rows{})).empty());
}

TEST(IterToolsTest, ProductTurnsTheLastPositionFastest) {
  using Rows = std::vector<std::vector<int>>;
  // The order is that of a counter whose last digit turns first: 7, 8, 9 pass under 1 before the
  // first position moves to 2.
  EXPECT_THAT(Collect(IterTools::Product(Rows{{1, 2}, {7, 8, 9}})),
              ElementsAre(ElementsAre(1, 7), ElementsAre(1, 8), ElementsAre(1, 9),
                          ElementsAre(2, 7), ElementsAre(2, 8), ElementsAre(2, 9)));
  EXPECT_TRUE(Collect(IterTools::Product(Rows{{1, 2}, {}})).empty());
  // A repeat count of 2 acts as if the same input had been listed twice.
  EXPECT_THAT(
      Collect(IterTools::Product(std::vector<int>{1, 2}, 2)),
      ElementsAre(ElementsAre(1, 1), ElementsAre(1, 2), ElementsAre(2, 1), ElementsAre(2, 2)));
  // No inputs: one empty combination, then the end.
  EXPECT_THAT(Collect(IterTools::Product(Rows{})), ElementsAre(::testing::IsEmpty()));
  EXPECT_THAT(Collect(IterTools::Product(std::vector<int>{1}, 0)),
              ElementsAre(::testing::IsEmpty()));
  // Nothing is collected here, so the negative count is refused by the call itself and not on the
  // first read.
  EXPECT_THROW(IterTools::Product(std::vector<int>{1}, -1), std::out_of_range);
}

TEST(IterToolsTest, ProductReadsEachInputOncePerTraversal) {
  Journal journal;
  std::vector<Sequence<int>> inputs = {Recorded(journal, "a", {1, 2}),
                                       Recorded(journal, "b", {3, 4})};
  // The values of b are needed once for each value of a, yet b is opened only once, so they must
  // be kept after the first reading.
  EXPECT_EQ(Collect(IterTools::Product(inputs)).size(), 4u);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "open a"), 1);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "open b"), 1);
}

TEST(IterToolsTest, CycleRepeatsFromOneReadOfItsSource) {
  Journal journal;
  // Three rounds come from one opening: the first round's values are kept and replayed.
  auto cycled = IterTools::Cycle(Recorded(journal, "a", {1, 2}), 3);
  EXPECT_THAT(Collect(cycled), ElementsAre(1, 2, 1, 2, 1, 2));
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "open a"), 1);

  EXPECT_TRUE(Collect(IterTools::Cycle(std::vector<int>{1, 2}, 0)).empty());
  EXPECT_THAT(Take(IterTools::Cycle(std::vector<int>{1, 2}), 7), ElementsAre(1, 2, 1, 2, 1, 2, 1));
  // An endless cycle of nothing ends instead of spinning.
  EXPECT_TRUE(Collect(IterTools::Cycle(std::vector<int>{})).empty());
}

TEST(IterToolsTest, SliceSelectsByStartStopAndStep) {
  struct Case {
    int start, stop, step;
    std::vector<int> expected;
  };
  const std::vector<int> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Start and stop are positions, with stop excluded, and only the size of the step counts: 3 and
  // -3 both give 2, 5. A step of 0 gives the start element alone, if the source reaches it. From
  // -3 in steps of 2 the positions are -3, -1 and 1, so only position 1 exists before stop 3.
  const Case cases[] = {
      {2, 8, 3, {2, 5}},      {2, 8, -3, {2, 5}}, {5, 3, 1, {}},      {4, 9, 0, {4}},
      {0, 100, 4, {0, 4, 8}}, {-3, 3, 2, {1}},    {8, 20, 1, {8, 9}}, {12, 20, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Collect(IterTools::Slice(digits, c.start, c.stop, c.step)), c.expected)
        << "start " << c.start << " stop " << c.stop << " step " << c.step;
  }
}

TEST(IterToolsTest, SliceReadsTheSourceUpToStopOnly) {
  Journal journal;
  EXPECT_TRUE(Collect(IterTools::Slice(Recorded(journal, "a", {0, 1, 2, 3, 4, 5}), 5, 3)).empty());
  // Four reads cover positions 0 to 3: the walk ends on meeting position 3, which is stop, and
  // never gets to start at 5.
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "next a"), 4);
  EXPECT_EQ(journal.events.back(), "release a");
}

TEST(IterToolsTest, To2DArrayNeedsOneRowLength) {
  const auto grid = IterTools::To2DArray(std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}});
  EXPECT_EQ(grid.GetLength(0), 3);
  EXPECT_EQ(grid.GetLength(1), 2);
  EXPECT_EQ(grid(2, 1), 6);

  // An outer list without rows is refused with the same error as rows of different lengths.
  for (const auto& rows :
       {std::vector<std::vector<int>>{{1, 2}, {3}}, std::vector<std::vector<int>>{}}) {
    try {
      IterTools::To2DArray(rows);
      ADD_FAILURE() << "a jagged array was accepted";
    } catch (const InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "The given jagged array is not rectangular");
    }
  }
}

TEST(IterToolsTest, QueueKeepsTheFirstInFrontAndStackTheLastOnTop) {
  auto queue = IterTools::ToQueue(std::vector<int>{1, 2, 3});
  auto stack = IterTools::ToStack(std::vector<int>{1, 2, 3});
  EXPECT_EQ(queue.front(), 1);
  EXPECT_EQ(stack.top(), 3);
  EXPECT_EQ(queue.size(), 3u);
}

}  // namespace
}  // namespace zorrel::core
