#include "screens/adapters/MultipleTemplatesListAdapter.h"

#include <algorithm>
#include <stdexcept>

namespace zorrel::screens::detail {

void InitMultipleTemplatesParams(MultipleTemplatesParams& params, float& defaultItemSize) {
  params.ItemTemplates.clear();
  params.ItemSizes.clear();
  for (const auto& entry : params.itemTemplates) {
    ui::RectTransform* rowTemplate = entry.Get();
    if (rowTemplate == nullptr)
      throw std::invalid_argument("[MultipleTemplatesListAdapter] A row template is missing");
    const ui::Rect rect = rowTemplate->rect();
    const std::string& name = rowTemplate->gameObject().name();
    if (!(rect.width > 0) || !(rect.height > 0)) {
      throw std::invalid_argument("[MultipleTemplatesListAdapter] The row template " + name +
                                  " has no width or no height");
    }
    params.ItemTemplates.insert_or_assign(name, entry);
    if (params.templateControlsDefaultItemSize) {
      params.ItemSizes.insert_or_assign(name, rect.height);
      defaultItemSize = std::max(defaultItemSize, rect.height);
    }
  }
}

ui::RectTransform& FindRowTemplate(const MultipleTemplatesParams& params, const std::string& name) {
  ui::RectTransform* found = params.ItemTemplates.at(name).Get();
  if (found == nullptr)
    throw std::out_of_range("[MultipleTemplatesListAdapter] The row template " + name + " is gone");
  return *found;
}

float FindRowSize(const MultipleTemplatesParams& params, const std::string& name) {
  return params.ItemSizes.at(name);
}

}  // namespace zorrel::screens::detail
