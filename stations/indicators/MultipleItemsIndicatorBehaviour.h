// The shopping list shown over a customer: one line per wanted item with its count. Here only
// the lines' state; the canvas, icons and fades come with the indicators.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::stations {

struct IndicatorItemLine {
  std::string itemType;
  int count = 0;
  int maxCount = 0;
  bool active = false;
};

class MultipleItemsIndicatorBehaviour : public engine::Component {
 public:
  struct Item {
    std::string itemType;
    int count = 0;
    int maxCount = 0;
  };

  virtual void Initialise(const std::vector<Item>& items);
  virtual void DisableItem(const std::string& itemType);
  virtual void DisableAllItems();
  void UpdateItem(const std::string& itemType, int count);

  const std::vector<IndicatorItemLine>& Lines() const { return lines_; }
  const IndicatorItemLine* FindLine(const std::string& itemType) const;

 private:
  IndicatorItemLine* Find(const std::string& itemType);

  // Lines are created once per item id and kept.
  std::vector<IndicatorItemLine> lines_;
};

}  // namespace zorrel::stations
