/*
 * Ties an ad button to one point and tracks whether it is shown. Initialise activates the game
 * object before Show, which itself only sets the flag, and Hide clears both.
 */
#include "scene/tables/TableZoneAdButtonBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "scene/points/BasePoiObject.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TableZoneAdButtonBehaviour>(
         "TableZoneAdButtonBehaviour"),
     true);
}  // namespace

BasePoiObject* TableZoneAdButtonBehaviour::PoiObject() const {
  return poiObject_.Get();
}

void TableZoneAdButtonBehaviour::Initialise(BasePoiObject& point) {
  poiObject_ = &point;
  gameObject().SetActive(true);
  // Cleared so that Show gets past its early return when a button already showing is bound to
  // another point.
  isActive_ = false;
  Show();
}

void TableZoneAdButtonBehaviour::Show() {
  if (isActive_)
    return;
  isActive_ = true;
}

void TableZoneAdButtonBehaviour::Hide() {
  if (!isActive_)
    return;
  isActive_ = false;
  gameObject().SetActive(false);
}

}  // namespace zorrel::scene
