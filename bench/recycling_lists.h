// The bare recycling list the UI benches measure against: it makes plain holders and counts
// what it binds, so a run measures the list's own bookkeeping and nothing else.
#pragma once

#include <memory>

#include "platform/ui/RecyclingList.h"

namespace zorrel::bench {

class CountingList : public ui::RecyclingList {
 public:
  using RecyclingList::RecyclingList;
  long binds = 0;
  std::unique_ptr<ui::ItemViewsHolder> CreateViewsHolder(int) override {
    return std::make_unique<ui::ItemViewsHolder>();
  }
  void UpdateViewsHolder(ui::ItemViewsHolder& holder) override { binds += holder.ItemIndex; }
};

}  // namespace zorrel::bench
