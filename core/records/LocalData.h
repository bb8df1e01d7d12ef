// What every saved record of the game is: an ILocalData (stored as one JSON document under
// "LD-" and its class name, with first-run defaults from Init) and, when a data manager owns it,
// an IUserData as well.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class ILocalData {
 public:
  virtual ~ILocalData() = default;
  // Fills the first-run defaults of a record that was never saved.
  virtual void Init() {}
};
ZORREL_REFLECT_CLASS(ILocalData, (reflect::Abstract))

// The marker of a record that the master data manager hands to a data manager.
class IUserData {
 public:
  virtual ~IUserData() = default;
};
ZORREL_REFLECT_CLASS(IUserData, (reflect::Abstract))

}  // namespace zorrel::core
