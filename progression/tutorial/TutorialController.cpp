#include "progression/tutorial/TutorialController.h"

#include "platform/engine/Host.h"

namespace zorrel::progression {

namespace {
struct TutorialHooks {
  Event<world::CustomerObjectBrain&> customerPicked;
};
}  // namespace

Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerPicked() {
  return engine::Host::Current().Get<TutorialHooks>().customerPicked;
}

}  // namespace zorrel::progression
