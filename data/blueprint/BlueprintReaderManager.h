// Loads every blueprint table from its source and reads it into its reader. The master data
// manager starts it beside the saved records at start-up.
#pragma once

#include "platform/async/Task.h"

namespace zorrel::data {

class BlueprintReaderManager {
 public:
  virtual ~BlueprintReaderManager() = default;
  // Completes when every table has been read (also when some failed; failures are logged).
  virtual async::Task<> LoadBlueprint() { co_return; }
};

}  // namespace zorrel::data
