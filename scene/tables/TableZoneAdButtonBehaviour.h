// The HUD's button that buys a table group, or any point whose pad allows it, for a rewarded
// video. A pad's ad trigger binds it to its point and shows it while the player stands there.
// Until the table groups and the rewarded video join it, the button only keeps its point and
// shows or hides itself; its fades, its place over the point and its click come with them.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::scene {

class BasePoiObject;

class TableZoneAdButtonBehaviour : public engine::Component {
 public:
  bool IsActive() const { return isActive_; }
  // The point the button opens, or none.
  BasePoiObject* PoiObject() const;

  // Binds the button to a point and shows it.
  virtual void Initialise(BasePoiObject& point);
  virtual void Show();
  virtual void Hide();

 private:
  engine::Ref<BasePoiObject> poiObject_;
  bool isActive_ = false;
};

}  // namespace zorrel::scene
