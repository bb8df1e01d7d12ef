// The two popups of an online-order station as its courier queue calls them: the order popup,
// whose claim of an order's reward is announced to every courier queue, and the popup that shows
// the next order while the courier is away. Their contents (reward rows, gem and ad buttons)
// come with the online orders themselves.
#pragma once

#include <memory>

#include "platform/di/Inject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Event.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/BaseView.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/popups/BasePopupPresenter.h"
#include "world/demands/IInputRequirement.h"

namespace zorrel::scene {
struct OnlineOrderRecord;
class OnlineOrderModelData;
}  // namespace zorrel::scene

namespace zorrel::stations {

class BusinessShipperQueue;

class OnlineOrderPopupPresenter {
 public:
  // Raised once the player claimed an order's reward (the courier then shows the next order).
  static EventSink<> OnClaimOnlineOrder();

 protected:
  static void RaiseClaimOnlineOrder();
};

struct NextOnlineOrderModel {
  BusinessShipperQueue* queue = nullptr;
  // The order the next courier brings.
  std::shared_ptr<world::RequirementMap> inputRequirements;
  const scene::OnlineOrderRecord* record = nullptr;
  scene::OnlineOrderModelData* data = nullptr;
  // Seconds until the courier comes back.
  float timeElapse = 0;
};

class NextOnlineOrderPopupView final : public screens::BaseView {};
ZORREL_REFLECT_CLASS(NextOnlineOrderPopupView, (reflect::Base<screens::BaseView>))

inline const bool kNextOnlineOrderPopupViewRegistered =
    (engine::ComponentRegistry::Global().Register<NextOnlineOrderPopupView>(), true);

class NextOnlineOrderPopupPresenter final
    : public screens::BasePopupPresenter<NextOnlineOrderPopupView, NextOnlineOrderModel> {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService>;
  NextOnlineOrderPopupPresenter(di::SignalBus& signalBus, core::ILogService& logService)
      : BasePopupPresenter(signalBus, logService) {}

  using BasePopupPresenter::BindData;
  async::Task<> BindData(NextOnlineOrderModel /*model*/) override { co_return; }
};
ZORREL_REFLECT_CLASS(NextOnlineOrderPopupPresenter,
                     (screens::PopupInfoAttribute("NextOnlineOrderPopupView", false, false, false)))

}  // namespace zorrel::stations
