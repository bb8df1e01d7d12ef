/*
 * Floors table prices at 0: 25 comes back as 25, while -25 comes back as 0 and logs an error the
 * first time.
 */
#include "scene/blueprint/IPurchaseObjectRecord.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace zorrel::scene {

int CostAmountGuard::Read(int amount, std::string_view rowClass) const {
  if (amount >= 0)
    return amount;
  if (!logged_) {
    logged_ = true;
    engine::Debug::LogError(
        fmt::format("[{0}] A negative cost amount {1} reads as 0", rowClass, amount));
  }
  return 0;
}

}  // namespace zorrel::scene
