// The recycling list and grid: a scrolled line of items of which only the visible ones have a
// holder (a row or cell view). Holders that scroll out wait in a bin and are reused for items
// that scroll in, so a list of any length costs only the holders that fit in the viewport.
// An adapter derives it, creates holders and fills them with their item; the list view decides
// when. Positions run along the scroll axis from the content's start (top or left).
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

namespace zorrel::ui {

// A misuse of the list view during its own visibility pass (re-entrant refill or resize).
class RecyclingListException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One row (or grid cell) view. The adapter derives it to keep the views it collected.
class ItemViewsHolder {
 public:
  virtual ~ItemViewsHolder() = default;
  int ItemIndex = -1;
  bool active = false;  // shown for an item (false while waiting in the bin)
  float position = 0;   // along the scroll axis, from the content's start
  float size = 0;       // along the scroll axis
  int cellInLine = 0;   // grid: the column (vertical scrolling) or row (horizontal)
  // Set by a view once it has put the holder's view where the fields above say; the list clears
  // it whenever they change, so a view places only what moved.
  bool placed = false;

  // Where a derived holder shows or hides its root object.
  virtual void SetActive(bool value) { active = value; }
};

enum class ScrollAxis { Vertical, Horizontal };

struct RecyclingListParams {
  ScrollAxis axis = ScrollAxis::Vertical;
  float viewportSize = 0;       // along the scroll axis
  float defaultItemSize = 100;  // size of a line along the scroll axis
  float spacing = 0;            // between lines
  float paddingStart = 0;
  float paddingEnd = 0;
  int cellsPerLine = 1;  // 1 = list; more = grid
};

class RecyclingList {
 public:
  explicit RecyclingList(RecyclingListParams params = {});
  virtual ~RecyclingList();
  RecyclingList(const RecyclingList&) = delete;
  RecyclingList& operator=(const RecyclingList&) = delete;

  // The adapter's side, called by the list during its visibility passes.
  virtual std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex) = 0;
  virtual void UpdateViewsHolder(ItemViewsHolder& holder) = 0;
  // May `holder` (showing its current item) be reused to show `itemIndex`?
  virtual bool IsRecyclable(const ItemViewsHolder& holder, int itemIndex, float itemSize) {
    (void)holder, (void)itemIndex, (void)itemSize;
    return true;
  }
  // Before a holder goes to the bin or to another item (`newItemIndex`, -1 for the bin).
  virtual void OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& holder, int newItemIndex) {
    (void)holder, (void)newItemIndex;
  }

  const RecyclingListParams& Params() const { return params_; }
  // Settings for a list that has no items yet (a view sets them up before it starts).
  void Configure(const RecyclingListParams& params);
  void SetViewportSize(float size);
  bool IsInitialized() const { return initialized_; }
  // The list is ready once it has a viewport; a component initialises it when it starts.
  void Initialize();

  int GetItemsCount() const { return itemCount_; }
  // Sets the count; every item takes the default size again. Keeps the scroll offset when it
  // still fits (the content's start stays put), or holds the content's end when
  // `contentEndEdgeStationary`.
  void ResetItems(int count, bool contentEndEdgeStationary = false);
  void SetItemCount(int count) { ResetItems(count); }

  float ContentSize() const;
  float MaxScrollOffset() const;
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  // 1 at the top for vertical lists, 0 at the left for horizontal ones, as a scroll view reads.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float value);
  // Scrolls so that the point `itemPivot` (0 start .. 1 end) of the item sits at
  // `viewportOffset` (0 start .. 1 end) of the viewport.
  void ScrollTo(int itemIndex, float viewportOffset = 0, float itemPivot = 0);

  float ItemSize(int itemIndex) const;
  float ItemPosition(int itemIndex) const;
  // Changes one item's size (a list's row; in a grid, the item's whole line) and lays out again.
  // With `itemEndEdgeStationary` the item grows towards the start: the content before it moves.
  void RequestChangeItemSizeAndUpdateLayout(int itemIndex, float size,
                                            bool itemEndEdgeStationary = false,
                                            bool computeVisibility = true);
  // Fills the holder of `itemIndex` again if it is visible.
  void ForceUpdateViewsHolderIfVisible(int itemIndex);
  void ForceUpdateFullVisibleItems();

  // True while the list computes what is visible or creates or fills a holder.
  bool IsComputingVisibility() const { return inPass_; }

  ItemViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
  const std::vector<ItemViewsHolder*>& VisibleHolders() const { return visible_; }
  int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
  // Every holder ever created and still owned (visible ones and the bin).
  int CreatedHoldersCount() const { return static_cast<int>(holders_.size()); }
  int RecycledHoldersCount() const { return static_cast<int>(bin_.size()); }

  // Works out the visible items and binds holders to them.
  void ComputeVisibility();

 protected:
  // A derived view moves its holder roots here, after every pass.
  virtual void OnHoldersPositioned() {}

 private:
  friend void RegisterUiComponents();
  int LineCount() const;
  int LineOf(int itemIndex) const { return itemIndex / params_.cellsPerLine; }
  float LineStart(int line) const;
  void RebuildLines();
  void ClampOffset();
  void Bind(ItemViewsHolder& holder, int itemIndex);

  RecyclingListParams params_;
  int itemCount_ = 0;
  bool initialized_ = false;
  bool inPass_ = false;
  float offset_ = 0;
  std::vector<float> lineSizes_;    // per line
  std::vector<double> lineStarts_;  // per line, plus the end
  std::vector<std::unique_ptr<ItemViewsHolder>> holders_;
  std::vector<ItemViewsHolder*> visible_;  // by item index
  std::vector<ItemViewsHolder*> bin_;
  std::vector<ItemViewsHolder*> scratch_;
};

}  // namespace zorrel::ui
