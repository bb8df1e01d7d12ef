/*
 * Tests the recycling list without any scene: a subclass supplies plain row holders and records
 * what the list asks of it. The list creates a holder when it has none to reuse, binds it to an
 * item through UpdateViewsHolder and takes it back once its item scrolls out of view. The tests
 * initialize a list, give it an item count, then scroll, resize or reset it and compare the
 * visible holders, the number created and the positions with hand-computed values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RecyclingList.h"

namespace zorrel::ui {
namespace {

struct Row : ItemViewsHolder {
  std::string shows;  // what the row's label reads
  // Fixed when the holder is created and never rebound, so it tells which template the row was
  // made from.
  int kind = 0;
};

// A list of labels "item N"; items whose index is a multiple of `kindEvery` use a second template.
class LabelList : public RecyclingList {
 public:
  using RecyclingList::RecyclingList;
  int created = 0;
  int kindEvery = 0;
  std::function<void(Row&)> onUpdate;

  // With kindEvery at 4, items 0, 4, 8 and so on are kind 1; at 0 all items share kind 0, and the
  // check before the modulo avoids a division by zero.
  int KindOf(int index) const { return kindEvery > 0 && index % kindEvery == 0 ? 1 : 0; }
  std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int index) override {
    ++created;
    auto row = std::make_unique<Row>();
    row->kind = KindOf(index);
    return row;
  }
  void UpdateViewsHolder(ItemViewsHolder& holder) override {
    auto& row = static_cast<Row&>(holder);
    row.shows = "item " + std::to_string(row.ItemIndex);
    if (onUpdate)
      onUpdate(row);
  }
  // Lets a spare holder serve an item only if it was made from the template that item needs.
  bool IsRecyclable(const ItemViewsHolder& holder, int index, float) override {
    return static_cast<const Row&>(holder).kind == KindOf(index);
  }

  // Expects items of size 100 without spacing, since it computes positions as index times 100. A
  // failed ASSERT leaves only this helper, before the loop could read past the visible holders;
  // the calling test goes on.
  void ExpectRowsShowTheirItems(int first, int count) const {
    ASSERT_EQ(VisibleItemsCount(), count);
    for (int i = 0; i < count; ++i) {
      const auto* row = static_cast<const Row*>(VisibleHolders()[static_cast<std::size_t>(i)]);
      EXPECT_EQ(row->ItemIndex, first + i);
      EXPECT_EQ(row->shows, "item " + std::to_string(first + i));
      EXPECT_FLOAT_EQ(row->position, static_cast<float>(first + i) * 100);
    }
  }
};

TEST(RecyclingList, TenThousandItemsCreateOnlyTheRowsThatFitAndRebindWhenScrolled) {
  LabelList list({.viewportSize = 1000, .defaultItemSize = 100});
  list.Initialize();
  list.ResetItems(10000);
  EXPECT_EQ(list.created, 10);
  list.ExpectRowsShowTheirItems(0, 10);

  // Half a row down: rows 0..10 are partly visible, one more holder.
  list.SetScrollOffset(50);
  EXPECT_EQ(list.created, 11);
  list.ExpectRowsShowTheirItems(0, 11);

  // Steps of 237 skip two or more rows at a time, so holders keep being rebound. The count must
  // stay at 11, the most that are ever visible at once; after ScrollTo ten are visible and one is
  // spare.
  for (float offset = 50; offset < 100000; offset += 237)
    list.SetScrollOffset(offset);
  list.ScrollTo(5000);
  EXPECT_EQ(list.created, 11);
  list.ExpectRowsShowTheirItems(5000, 10);
  EXPECT_EQ(list.CreatedHoldersCount(), list.VisibleItemsCount() + list.RecycledHoldersCount());

  list.SetNormalizedPosition(0);  // the bottom
  list.ExpectRowsShowTheirItems(9990, 10);
  // The furthest offset is the content minus the viewport: 10000 x 100 - 1000 = 999000.
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 999000);
}

TEST(RecyclingList, ResetFillsEveryVisibleRowAgainAndShrinksToTheNewCount) {
  LabelList list({.viewportSize = 500, .defaultItemSize = 100});
  list.Initialize();
  list.ResetItems(100);
  list.SetScrollOffset(9500);
  int updates = 0;
  // Hooked up after the scrolling, so only updates caused by the reset count. Three items fill 300
  // of the 500 high viewport, hence the offset drops from 9500 to 0, and the five holders that
  // already exist are enough.
  list.onUpdate = [&](Row&) { ++updates; };
  list.ResetItems(3);
  EXPECT_EQ(updates, 3);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
  list.ExpectRowsShowTheirItems(0, 3);
  EXPECT_EQ(list.created, 5);
}

TEST(RecyclingList, RowsOfOneTemplateAreNeverReusedForTheOther) {
  LabelList list({.viewportSize = 300, .defaultItemSize = 100});
  list.kindEvery = 4;
  list.Initialize();
  list.ResetItems(40);
  // Runs to the end of the list, 40 x 100 - 300 = 3700, in half rows, so holders of both kinds
  // keep entering and leaving the view.
  for (int offset = 0; offset <= 3700; offset += 50) {
    list.SetScrollOffset(static_cast<float>(offset));
    for (const auto* holder : list.VisibleHolders()) {
      EXPECT_EQ(static_cast<const Row*>(holder)->kind, list.KindOf(holder->ItemIndex));
    }
  }
}

TEST(RecyclingList, ResizingAnItemMovesTheOnesAfterIt) {
  LabelList list({.viewportSize = 1000, .defaultItemSize = 100, .spacing = 10});
  list.Initialize();
  list.ResetItems(20);
  list.RequestChangeItemSizeAndUpdateLayout(2, 300);
  // Three items with spacing take 3 x 110 = 330, and item 2 has grown by 200, so item 3 starts at
  // 530.
  EXPECT_FLOAT_EQ(list.ItemPosition(3), 3 * 110 + 200);
  EXPECT_FLOAT_EQ(list.ContentSize(), 20 * 100 + 19 * 10 + 200);
  EXPECT_FLOAT_EQ(list.GetItemViewsHolderIfVisible(3)->position, 530);
  // Growing towards the start keeps the rows below where they were on screen.
  list.SetScrollOffset(1000);
  const float before = list.ItemPosition(12) - list.ScrollOffset();
  // Item 5 lies above the view and grows by 100. Item 12 moves from 1520 to 1620, so the scroll
  // offset has to move by 100 as well to keep it at 520 on screen.
  list.RequestChangeItemSizeAndUpdateLayout(5, 200, true);
  EXPECT_FLOAT_EQ(list.ItemPosition(12) - list.ScrollOffset(), before);
}

TEST(RecyclingList, RefillingDuringAVisibilityPassIsRefused) {
  LabelList list({.viewportSize = 300, .defaultItemSize = 100});
  list.Initialize();
  // The callback runs inside the pass that fills the rows, so asking for a full refresh there
  // would re-enter it. The exception comes out through ResetItems, and the computing flag must be
  // cleared on that path too, or the list could not be filled again.
  list.onUpdate = [&](Row&) { list.ForceUpdateFullVisibleItems(); };
  EXPECT_THROW(list.ResetItems(10), RecyclingListException);
  EXPECT_FALSE(list.IsComputingVisibility());
  list.onUpdate = [&](Row&) { EXPECT_TRUE(list.IsComputingVisibility()); };
  list.ResetItems(10);
  list.ForceUpdateViewsHolderIfVisible(1);
}

// Ten cells in lines of three make four lines. A viewport of 250 touches the first three, 9 cells;
// item 5 is the third cell of the second line. At the bottom the offset is 400 - 250 = 150, which
// shows lines two to four: 3 + 3 + 1 = 7 cells.
TEST(RecyclingList, GridLinesHoldSeveralCells) {
  LabelList grid({.viewportSize = 250, .defaultItemSize = 100, .cellsPerLine = 3});
  grid.Initialize();
  grid.ResetItems(10);  // four lines, the last holds one cell
  EXPECT_EQ(grid.VisibleItemsCount(), 9);
  EXPECT_EQ(grid.GetItemViewsHolderIfVisible(5)->cellInLine, 2);
  EXPECT_FLOAT_EQ(grid.GetItemViewsHolderIfVisible(5)->position, 100);
  grid.SetNormalizedPosition(0);
  EXPECT_EQ(grid.VisibleHolders().back()->ItemIndex, 9);
  EXPECT_EQ(grid.VisibleItemsCount(), 7);
}

}  // namespace
}  // namespace zorrel::ui
