/*
 * Shows a long scrolling list with holders for just the items in view. Items are grouped into
 * lines of cellsPerLine cells, and RebuildLines turns line sizes into running start positions that
 * sizes, offsets and searches rely on. Changes to layout or offset end in ComputeVisibility, which
 * sends holders that left the viewport to bin_ and takes them from there for items that entered.
 * holders_ owns them, while visible_ and bin_ point to them. Nothing is shown until Initialize,
 * and inPass_ blocks changes while callbacks run inside a pass.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <utility>

namespace zorrel::ui {
namespace {

// Marks a visibility pass for as long as it runs, also when a callback throws.
class PassGuard {
 public:
  // The destructor clears the flag whatever it was before, so guards must not nest; callers run
  // RefuseDuringPass first.
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

void RefuseDuringPass(bool inPass, const char* what) {
  if (inPass) {
    throw RecyclingListException(std::string(what) +
                                 " is not allowed while the list computes its visible items or "
                                 "creates or fills an item's holder");
  }
}

// The first line in [from, to) for which `before` no longer holds; lines lie in order, so
// `before` holds for a leading run only (a binary search).
template <class Before>
int FirstLineNotBefore(int from, int to, Before before) {
  while (from < to) {
    const int middle = from + (to - from) / 2;
    if (before(middle))
      from = middle + 1;
    else
      to = middle;
  }
  return from;
}

}  // namespace

RecyclingList::RecyclingList(RecyclingListParams params) : params_(params) {
  // LineCount divides by this, so it must be at least 1.
  params_.cellsPerLine = std::max(params_.cellsPerLine, 1);
  RebuildLines();
}

RecyclingList::~RecyclingList() = default;

void RecyclingList::Configure(const RecyclingListParams& params) {
  RefuseDuringPass(inPass_, "Changing the list's settings");
  params_ = params;
  params_.cellsPerLine = std::max(params_.cellsPerLine, 1);
  // Clearing makes RebuildLines refill the lines with the new default size; sizes set for single
  // items are forgotten.
  lineSizes_.clear();
  RebuildLines();
  ClampOffset();
  ComputeVisibility();
}

void RecyclingList::Initialize() {
  initialized_ = true;
  ComputeVisibility();
}

void RecyclingList::SetViewportSize(float size) {
  params_.viewportSize = std::max(size, 0.0f);
  ComputeVisibility();
}

// Rounds up, so 7 items in lines of 3 make 3 lines, the last partly filled.
int RecyclingList::LineCount() const {
  return (itemCount_ + params_.cellsPerLine - 1) / params_.cellsPerLine;
}

float RecyclingList::LineStart(int line) const {
  return static_cast<float>(lineStarts_[static_cast<std::size_t>(line)]);
}

// Must run after any change of item count, line size or settings. With padding 5, spacing 10 and
// sizes 100 and 50, the starts are 5 and 115 and the end entry is 165. That extra entry exists
// even for an empty list, so ContentSize can read back(). The sum runs in double to limit rounding
// over many lines.
void RecyclingList::RebuildLines() {
  const auto lines = static_cast<std::size_t>(LineCount());
  // Existing sizes survive the resize; just added lines get the default.
  lineSizes_.resize(lines, params_.defaultItemSize);
  lineStarts_.resize(lines + 1);
  double at = params_.paddingStart;
  for (std::size_t i = 0; i < lines; ++i) {
    lineStarts_[i] = at;
    at += lineSizes_[i] + (i + 1 < lines ? params_.spacing : 0.0f);
  }
  lineStarts_[lines] = at;  // the end of the last line
}

float RecyclingList::ContentSize() const {
  return static_cast<float>(lineStarts_.back()) + params_.paddingEnd;
}

float RecyclingList::MaxScrollOffset() const {
  return std::max(ContentSize() - params_.viewportSize, 0.0f);
}

void RecyclingList::ClampOffset() {
  offset_ = std::clamp(offset_, 0.0f, MaxScrollOffset());
}

void RecyclingList::ResetItems(int count, bool contentEndEdgeStationary) {
  RefuseDuringPass(inPass_, "Changing the item count");
  // Measured before the count changes. At offset 900 of 1000, 100 remain to the end; if the new
  // maximum is 1500, the offset becomes 1400.
  const float fromEnd = MaxScrollOffset() - offset_;
  // Every visible holder is filled again: the items behind the indexes may have changed.
  for (ItemViewsHolder* holder : visible_) {
    // An index of -1 says that no item follows yet. A holder later reused from the bin gets this
    // call again with its new index.
    OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
    holder->SetActive(false);
    bin_.push_back(holder);
  }
  visible_.clear();
  itemCount_ = std::max(count, 0);
  lineSizes_.clear();
  RebuildLines();
  if (contentEndEdgeStationary)
    offset_ = MaxScrollOffset() - fromEnd;
  ClampOffset();
  ComputeVisibility();
}

void RecyclingList::SetScrollOffset(float offset) {
  offset_ = offset;
  ClampOffset();
  ComputeVisibility();
}

// Vertical lists count from the bottom: offset 250 of 1000 gives 0.75, and the top is 1. Content
// that fits the viewport reports its start position, which also avoids dividing by zero.
float RecyclingList::NormalizedPosition() const {
  const float max = MaxScrollOffset();
  const bool vertical = params_.axis == ScrollAxis::Vertical;
  if (max <= 0)
    return vertical ? 1.0f : 0.0f;
  const float t = offset_ / max;
  return vertical ? 1.0f - t : t;
}

void RecyclingList::SetNormalizedPosition(float value) {
  const float t = std::clamp(value, 0.0f, 1.0f);
  SetScrollOffset(MaxScrollOffset() * (params_.axis == ScrollAxis::Vertical ? 1.0f - t : t));
}

void RecyclingList::ScrollTo(int itemIndex, float viewportOffset, float itemPivot) {
  if (itemIndex < 0 || itemIndex >= itemCount_)
    return;
  // Brings the item's pivot point to the given fraction of the viewport. For an item at 500 with
  // size 100, both fractions 0.5 and a viewport of 200, the offset is 500 + 50 - 100 = 450, which
  // centres it. The offset is then clamped, so items near the ends may not get there.
  SetScrollOffset(ItemPosition(itemIndex) + itemPivot * ItemSize(itemIndex) -
                  viewportOffset * params_.viewportSize);
}

float RecyclingList::ItemSize(int itemIndex) const {
  return lineSizes_.at(static_cast<std::size_t>(LineOf(itemIndex)));
}

float RecyclingList::ItemPosition(int itemIndex) const {
  return LineStart(LineOf(itemIndex));
}

// The size belongs to the whole line, so cells sharing it change together and the last call wins.
// Passing false for computeVisibility lets several changes share one later pass; until then
// visible holders keep their old positions.
void RecyclingList::RequestChangeItemSizeAndUpdateLayout(int itemIndex, float size,
                                                         bool itemEndEdgeStationary,
                                                         bool computeVisibility) {
  RefuseDuringPass(inPass_, "Changing an item's size");
  if (itemIndex < 0 || itemIndex >= itemCount_)
    return;
  float& lineSize = lineSizes_[static_cast<std::size_t>(LineOf(itemIndex))];
  const float growth = std::max(size, 0.0f) - lineSize;
  lineSize += growth;
  RebuildLines();
  // Scrolling by the growth keeps the line's end edge still in the viewport: from 100 to 140, an
  // offset of 300 becomes 340, unless clamping cuts it short.
  if (itemEndEdgeStationary)
    offset_ += growth;
  ClampOffset();
  if (computeVisibility)
    ComputeVisibility();
}

// The binary search needs visible_ in ascending item order, which ComputeVisibility keeps.
ItemViewsHolder* RecyclingList::GetItemViewsHolderIfVisible(int itemIndex) const {
  auto it = std::lower_bound(visible_.begin(), visible_.end(), itemIndex,
                             [](const ItemViewsHolder* h, int i) { return h->ItemIndex < i; });
  return it != visible_.end() && (*it)->ItemIndex == itemIndex ? *it : nullptr;
}

void RecyclingList::ForceUpdateViewsHolderIfVisible(int itemIndex) {
  RefuseDuringPass(inPass_, "Filling an item's holder again");
  if (ItemViewsHolder* holder = GetItemViewsHolderIfVisible(itemIndex)) {
    PassGuard guard(inPass_);
    UpdateViewsHolder(*holder);
  }
}

void RecyclingList::ForceUpdateFullVisibleItems() {
  RefuseDuringPass(inPass_, "Filling the visible holders again");
  // The loop walks visible_ itself, so UpdateViewsHolder must not trigger a pass that rebuilds it.
  PassGuard guard(inPass_);
  for (ItemViewsHolder* holder : visible_)
    UpdateViewsHolder(*holder);
}

// Index, cell, position and size are set before UpdateViewsHolder, so the callback can read them.
void RecyclingList::Bind(ItemViewsHolder& holder, int itemIndex) {
  holder.ItemIndex = itemIndex;
  holder.cellInLine = itemIndex % params_.cellsPerLine;
  holder.position = ItemPosition(itemIndex);
  holder.size = ItemSize(itemIndex);
  holder.placed = false;
  holder.SetActive(true);
  UpdateViewsHolder(holder);
}

void RecyclingList::ComputeVisibility() {
  if (!initialized_)
    return;
  // Checked before the guard is made; a nested pass would rebuild visible_ halfway through and
  // clear the flag too early.
  RefuseDuringPass(inPass_, "Computing the visible items");
  PassGuard guard(inPass_);
  // SetViewportSize leaves clamping to this point; a larger viewport lowers the maximum offset.
  ClampOffset();

  // The lines that overlap [offset, offset + viewport).
  int first = 0;
  int end = 0;
  const int lines = LineCount();
  if (lines > 0 && params_.viewportSize > 0) {
    const double lo = offset_;
    const double hi = offset_ + params_.viewportSize;
    const auto start = [&](int line) { return lineStarts_[static_cast<std::size_t>(line)]; };
    // The first line whose end passes the viewport's start, and one past the last line that
    // starts before the viewport's end (lines lie in order, so both are binary searches).
    first = FirstLineNotBefore(0, lines, [&](int line) {
      return start(line) + lineSizes_[static_cast<std::size_t>(line)] <= lo;
    });
    end = FirstLineNotBefore(first, lines, [&](int line) { return start(line) < hi; });
  }
  const int firstItem = first * params_.cellsPerLine;
  // The last line may be partly filled: 7 items in lines of 3 would otherwise run to 9.
  const int endItem = std::min(itemCount_, end * params_.cellsPerLine);

  // Holders whose item left the viewport go to the bin.
  scratch_.clear();
  // Departing holders are binned before any binding, so this same pass can reuse them. Those that
  // stay keep their ascending order, which lets one cursor match them below.
  for (ItemViewsHolder* holder : visible_) {
    if (holder->ItemIndex >= firstItem && holder->ItemIndex < endItem) {
      scratch_.push_back(holder);
    } else {
      OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
      holder->SetActive(false);
      bin_.push_back(holder);
    }
  }

  // Walk the visible range in order, keeping the holders that stay and binding the rest.
  visible_.clear();
  std::size_t kept = 0;
  for (int index = firstItem; index < endItem; ++index) {
    if (kept < scratch_.size() && scratch_[kept]->ItemIndex == index) {
      ItemViewsHolder* holder = scratch_[kept++];
      const float position = ItemPosition(index);
      const float size = ItemSize(index);
      // A holder that stays is not filled again; when its geometry changed, `placed` is cleared to
      // mark it for positioning.
      if (holder->position != position || holder->size != size) {
        holder->position = position;
        holder->size = size;
        holder->placed = false;
      }
      visible_.push_back(holder);
      continue;
    }
    const float size = ItemSize(index);
    auto reusable = std::find_if(bin_.begin(), bin_.end(), [&](const ItemViewsHolder* h) {
      return IsRecyclable(*h, index, size);
    });
    ItemViewsHolder* holder = nullptr;
    if (reusable != bin_.end()) {
      holder = *reusable;
      bin_.erase(reusable);
      OnBeforeRecycleOrDisableViewsHolder(*holder, index);
    } else {
      auto created = CreateViewsHolder(index);
      // Without a holder the index is left out of visible_, and the next pass that covers it tries
      // again.
      if (!created)
        continue;
      holder = created.get();
      holders_.push_back(std::move(created));
    }
    // Added before Bind, so GetItemViewsHolderIfVisible already finds the holder while
    // UpdateViewsHolder fills it.
    visible_.push_back(holder);
    Bind(*holder, index);
  }
  // Still under the guard, so changing the item count or sizes from here throws. It is called even
  // when no item is visible.
  OnHoldersPositioned();
}

}  // namespace zorrel::ui
