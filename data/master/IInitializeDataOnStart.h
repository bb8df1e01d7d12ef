// What the master data manager asks of a data manager: the record type to preload at start-up,
// and the hand-over of that record once it is loaded.
#pragma once

#include <memory>

#include "core/records/LocalData.h"
#include "platform/engine/Cancellation.h"

namespace zorrel::data {

class IInitializeDataOnStart {
 public:
  virtual ~IInitializeDataOnStart() = default;
  virtual const reflect::TypeInfo& GetDataType() const = 0;
  virtual void InitializeData(std::shared_ptr<core::IUserData> userData) = 0;
  // Cancelled when the manager goes away: a record that arrives later is not handed over.
  virtual CancellationToken DataLifetime() const { return {}; }
};

}  // namespace zorrel::data
