/*
 * Keeps the current NavigationController in state held by the engine host: Initialise stores it,
 * Instance hands it out and OnDestroy clears it.
 */
#include "progression/navigation/NavigationController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"

namespace zorrel::progression {

namespace {
struct NavigationState {
  engine::Ref<NavigationController> instance;
};

NavigationState& State() {
  return engine::Host::Current().Get<NavigationState>();
}

// Registers the component during static initialisation; the comma leaves true as the value.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<NavigationController>("NavigationController"),
     true);
}  // namespace

NavigationController* NavigationController::Instance() {
  return State().instance.Get();
}

void NavigationController::Initialise() {
  State().instance = this;
}

void NavigationController::Unload() {}

void NavigationController::OnDestroy() {
  NavigationState& state = State();
  // If a newer controller has already called Initialise, destroying the old one must leave it in
  // place.
  if (state.instance.Get() == this)
    state.instance = nullptr;
}

}  // namespace zorrel::progression
