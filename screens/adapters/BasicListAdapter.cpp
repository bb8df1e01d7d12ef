#include "screens/adapters/BasicListAdapter.h"

#include <string>

namespace zorrel::screens::detail {

void LogMissingRowTemplate(const engine::Component& adapter) {
  engine::Debug::LogError("[ListAdapter] " + adapter.name() +
                          " has no row template with a rectangle, or no content to put rows in");
}

void LogMissingRowView(const engine::Component& adapter, int itemIndex) {
  engine::Debug::LogError("[ListAdapter] The row of item " + std::to_string(itemIndex) + " in " +
                          adapter.name() + " has no view of the adapter's class");
}

void ThrowNoPresenterAt(int index) {
  throw std::out_of_range("[ListAdapter] No presenter for item " + std::to_string(index));
}

void RefuseRefillDuringPass(const ui::RecyclingList& list) {
  if (list.IsComputingVisibility()) {
    throw ui::RecyclingListException(
        "ForceUpdateFullVisibleItems is not allowed during a visibility computation, nor while "
        "an item's holder is being created or filled");
  }
}

}  // namespace zorrel::screens::detail
