// Where the item views stored on a station stand: a grid of cells laid out over the station,
// each holding a vertical stack. It only hands out and takes back places; its owner keeps the
// items and bounds the stock.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::stations {

class ItemStorageTank : public engine::Component {
 public:
  struct CellInfo {
    glm::vec3 position{0};  // world position of the cell's base
    int numberOfItems = 0;
  };

  // Set in the template. Fewer than one row or column reads as one.
  int fixedRows = 1;
  int fixedColumns = 1;
  float spacing = 0;  // gap between two items of one stack
  glm::vec3 rootCenterPosition{0};
  glm::vec3 tankSize{1, 0, 1};  // x spans the columns, z the rows

  // Lays the grid out along the world axes where the tank stands now; every cell empty. The
  // capacity does not limit placement.
  void Initialize(int maxCapacity, float itemHeight);
  // Takes the next place (the lowest layer first, each layer in row order); its world position.
  void AddItem(glm::vec3& itemPosition);
  // Frees the topmost place of the fullest cell (the last such cell in row order). Nothing when
  // the tank is empty.
  void RemoveLastItem();

  float ItemHeight() const { return itemHeight_; }
  const std::vector<std::vector<CellInfo>>& NumberOfItemsInCell() const { return cells_; }

 private:
  float itemHeight_ = 0;
  std::vector<std::vector<CellInfo>> cells_;  // [row][column]
};
ZORREL_REFLECT(ItemStorageTank, fixedRows, fixedColumns, spacing, rootCenterPosition, tankSize)

}  // namespace zorrel::stations
