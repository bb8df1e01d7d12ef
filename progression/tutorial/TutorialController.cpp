#include "progression/tutorial/TutorialController.h"

#include "platform/engine/Host.h"

namespace zorrel::progression {

namespace {
struct TutorialHooks {
  Event<world::CustomerObjectBrain&> customerPicked;
  Event<const scene::ItemRecord&> itemPicked;
  Event<world::CustomerObjectBrain&> customerLeaving;
};
}  // namespace

Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerPicked() {
  return engine::Host::Current().Get<TutorialHooks>().customerPicked;
}

}  // namespace zorrel::progression

namespace zorrel::progression {

Event<const scene::ItemRecord&>& TutorialController::OnItemPickedEvent() {
  return engine::Host::Current().Get<TutorialHooks>().itemPicked;
}

Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerLeavingEvent() {
  return engine::Host::Current().Get<TutorialHooks>().customerLeaving;
}

}  // namespace zorrel::progression
