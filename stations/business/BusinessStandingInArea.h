// The counter of a cashier station: it can serve while a human (the player or a worker) stands
// in its area, and for good once a cashier is hired at the hire point. The border of the area
// lights up while it is ready; the player standing in it takes the checkout pose.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Color.h"
#include "platform/rx/ReactiveProperty.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::ui {
class Image;
}
namespace zorrel::world {
class HumanObjectBrain;
class PlayerController;
}  // namespace zorrel::world

namespace zorrel::stations {

class BusinessStandingInArea : public world::BaseInitObjectController<BusinessModelBrain>,
                               public IBusinessInputController {
 public:
  // Configured in the scene.
  ui::Image* border = nullptr;
  render::Color notActiveColor{1, 1, 1, 1};
  render::Color activeColor{0, 1, 0, 1};

  // Distinct humans in the area, plus one for good once a cashier is hired.
  int humanInAreaCount() const;
  // A cashier is hired at the station's hire point.
  bool IsUpgraded() const { return hired_; }

  const rx::ReactiveProperty<bool>& IsBusinessInputReady() const override {
    return isBusinessInputReady_;
  }

  void OnInitialized() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessInputController>(out);
  }

 private:
  // A human standing in the area with the number of its colliders inside.
  struct Standing {
    engine::Ref<world::HumanObjectBrain> human;
    int colliders = 0;
  };
  void Refresh();
  void DropGone();

  std::vector<Standing> standing_;
  engine::Ref<world::PlayerController> posedPlayer_;
  bool hired_ = false;
  rx::ReactiveProperty<bool> isBusinessInputReady_{false};
  Subscription hireState_;
};
ZORREL_REFLECT(BusinessStandingInArea, border, notActiveColor, activeColor)

}  // namespace zorrel::stations
