#include "stations/indicators/MultipleItemsIndicatorBehaviour.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MultipleItemsIndicatorBehaviour>(
         "MultipleItemsIndicatorBehaviour"),
     true);
}  // namespace

IndicatorItemLine* MultipleItemsIndicatorBehaviour::Find(const std::string& itemType) {
  return const_cast<IndicatorItemLine*>(FindLine(itemType));
}

const IndicatorItemLine* MultipleItemsIndicatorBehaviour::FindLine(
    const std::string& itemType) const {
  for (const auto& line : lines_)
    if (line.itemType == itemType)
      return &line;
  return nullptr;
}

void MultipleItemsIndicatorBehaviour::Initialise(const std::vector<Item>& items) {
  for (auto& line : lines_)
    line.active = false;
  for (const auto& item : items) {
    IndicatorItemLine* line = Find(item.itemType);
    if (line == nullptr)
      line = &lines_.emplace_back(IndicatorItemLine{item.itemType});
    line->count = item.count;
    line->maxCount = item.maxCount;
    line->active = true;
  }
  gameObject().SetActive(true);
}

void MultipleItemsIndicatorBehaviour::UpdateItem(const std::string& itemType, int count) {
  if (IndicatorItemLine* line = Find(itemType))
    line->count = count;
}

void MultipleItemsIndicatorBehaviour::DisableItem(const std::string& itemType) {
  if (IndicatorItemLine* line = Find(itemType))
    line->active = false;
}

void MultipleItemsIndicatorBehaviour::DisableAllItems() {
  for (auto& line : lines_)
    line.active = false;
}

}  // namespace zorrel::stations
