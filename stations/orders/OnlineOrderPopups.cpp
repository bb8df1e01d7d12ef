#include "stations/orders/OnlineOrderPopups.h"

#include "platform/engine/Host.h"

namespace zorrel::stations {

namespace {
// One per run, so no subscriber of an earlier run is called.
struct OnlineOrderEvents {
  Event<> onClaimOnlineOrder;
};
OnlineOrderEvents& Events() {
  return engine::Host::Current().Get<OnlineOrderEvents>();
}
}  // namespace

EventSink<> OnlineOrderPopupPresenter::OnClaimOnlineOrder() {
  return Events().onClaimOnlineOrder.Sink();
}

void OnlineOrderPopupPresenter::RaiseClaimOnlineOrder() {
  Events().onClaimOnlineOrder.Invoke();
}

}  // namespace zorrel::stations
