// The template fields every purchasable point registers (where its pad stands, the objects shown
// per state, the Locked pad's text), for the points' own registrations.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "scene/points/BasePoiObject.h"

namespace zorrel::scene {

template <class T>
auto RegisterPoint(const char* name) {
  return engine::ComponentRegistry::Global()
      .Register<T>(name)
      .Field("purchaseGO", &T::purchaseGO)
      .Field("purchasePosition", &T::purchasePosition)
      .Field("purchaseSize", &T::purchaseSize)
      .Field("disabledObjects", &T::disabledObjects)
      .Field("lockedObjects", &T::lockedObjects)
      .Field("unlockedObjects", &T::unlockedObjects)
      .Field("openedObjects", &T::openedObjects)
      .Field("disclaimerText", &T::disclaimerText);
}

}  // namespace zorrel::scene
