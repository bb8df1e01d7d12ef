/*
 * Extends the base list with a canvas resize, a tap listener and switching the object on or off.
 * Initialise takes the listener, which is held until DisableItem finds no line shown or
 * DisableAllItems runs. Taps from these indicators meet in one event kept by the current Host, and
 * OnOpenOnlineOrderScreen hands out its sink.
 */
#include "stations/indicators/OnlineOrderIndicatorBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<OnlineOrderIndicatorBehaviour>(
         "OnlineOrderIndicatorBehaviour"),
     true);

// One per run: the Host drops the listeners with the run.
struct OnlineOrderScreenRequests {
  Event<> event;
};
Event<>& ScreenRequests() {
  return engine::Host::Current().Get<OnlineOrderScreenRequests>().event;
}
}  // namespace

EventSink<> OnlineOrderIndicatorBehaviour::OnOpenOnlineOrderScreen() {
  return ScreenRequests().Sink();
}

void OnlineOrderIndicatorBehaviour::Initialise(const std::vector<ItemLine>& items) {
  MultipleItemsIndicatorBehaviour::Initialise(items);
  if (ui::RectTransform* canvas = indicatorCanvas.Get()) {
    glm::vec2 size = canvas->sizeDelta();
    // LineCount() is read after the base call has set up the lines: baseHeight 40, heightPerItem
    // 30 and 3 lines give a height of 130. The width stays as it was.
    size.y = baseHeight + heightPerItem * static_cast<float>(LineCount());
    canvas->SetSizeDelta(size);
  }
  buttonListener_ = Subscription();
  if (ui::Button* tap = button.Get())
    buttonListener_ = tap->onClick.AddListener([] { ScreenRequests().Invoke(); });
}

void OnlineOrderIndicatorBehaviour::DisableItem(const std::string& itemType) {
  MultipleItemsIndicatorBehaviour::DisableItem(itemType);
  if (!AnyLineShown()) {
    buttonListener_ = Subscription();
    gameObject().SetActive(false);
  } else {
    gameObject().SetActive(true);
  }
}

void OnlineOrderIndicatorBehaviour::DisableAllItems() {
  MultipleItemsIndicatorBehaviour::DisableAllItems();
  gameObject().SetActive(false);
  buttonListener_ = Subscription();
}

}  // namespace zorrel::stations
