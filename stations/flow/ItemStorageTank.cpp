/*
 * Computes stacking places on a grid and tracks just a count per cell. Initialize must come first,
 * since it builds the cells and resets their counts; AddItem then fills the emptiest cell and
 * RemoveLastItem drains the fullest. The two scan in opposite directions, so a removal undoes the
 * latest addition.
 */
#include "stations/flow/ItemStorageTank.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ItemStorageTank>("ItemStorageTank"), true);

// Initialize divides the tank size by this value, so zero must not reach it.
int AtLeastOne(int value, const char* what, const std::string& owner) {
  if (value >= 1)
    return value;
  engine::Debug::LogError(
      fmt::format("[ItemStorageTank] {0} has {1} {2}; using 1", owner, value, what));
  return 1;
}
}  // namespace

void ItemStorageTank::Initialize(int /*maxCapacity*/, float itemHeight) {
  itemHeight_ = itemHeight;
  const int rows = AtLeastOne(fixedRows, "rows", gameObject().name());
  const int columns = AtLeastOne(fixedColumns, "columns", gameObject().name());
  const glm::vec3 p = transform().position();
  const float w = tankSize.x / static_cast<float>(columns);
  const float d = tankSize.z / static_cast<float>(rows);
  cells_.assign(static_cast<std::size_t>(rows),
                std::vector<CellInfo>(static_cast<std::size_t>(columns)));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With tankSize.x 1 and two columns w is 0.5, so the cell centres lie at -0.25 and 0.25 from
      // the root centre.
      cells_[r][c].position = {p.x + rootCenterPosition.x - tankSize.x / 2 + w / 2 + w * c,
                               p.y + rootCenterPosition.y,
                               p.z + rootCenterPosition.z - tankSize.z / 2 + d / 2 + d * r};
    }
  }
}

void ItemStorageTank::AddItem(glm::vec3& itemPosition) {
  CellInfo* chosen = nullptr;
  for (auto& row : cells_) {
    for (CellInfo& cell : row) {
      // The strict comparison keeps the first of equal cells, so counts of 1, 1, 0 choose the
      // third and 1, 1, 1 the first.
      if (chosen == nullptr || cell.numberOfItems < chosen->numberOfItems)
        chosen = &cell;
    }
  }
  if (chosen == nullptr) {
    itemPosition = transform().position() + rootCenterPosition;
    engine::Debug::LogError(
        fmt::format("[ItemStorageTank] {0} is used before Initialize", gameObject().name()));
    return;
  }
  itemPosition = chosen->position;
  // With itemHeight_ 0.2 and spacing 0.05, a cell's third item stands 0.5 above the base.
  itemPosition.y += static_cast<float>(chosen->numberOfItems) * (itemHeight_ + spacing);
  ++chosen->numberOfItems;
}

void ItemStorageTank::RemoveLastItem() {
  CellInfo* chosen = nullptr;
  for (auto row = cells_.rbegin(); row != cells_.rend(); ++row) {
    for (auto cell = row->rbegin(); cell != row->rend(); ++cell) {
      if (chosen == nullptr || cell->numberOfItems > chosen->numberOfItems)
        chosen = &*cell;
    }
  }
  if (chosen != nullptr && chosen->numberOfItems > 0)
    --chosen->numberOfItems;
}

}  // namespace zorrel::stations
