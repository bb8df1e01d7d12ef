// The list indicator over an online-order table: its height follows the lines made so far, and
// a tap on it asks for the online-order screen.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "stations/indicators/MultipleItemsIndicatorBehaviour.h"

namespace zorrel::stations {

class OnlineOrderIndicatorBehaviour : public MultipleItemsIndicatorBehaviour {
 public:
  // Set in the template.
  engine::Ref<ui::Button> button;
  engine::Ref<ui::RectTransform> indicatorCanvas;
  float baseHeight = 0;
  float heightPerItem = 0;

  // Raised by a tap on any online-order indicator of the run.
  static EventSink<> OnOpenOnlineOrderScreen();

  void Initialise(const std::vector<ItemLine>& items) override;
  void DisableItem(const std::string& itemType) override;
  void DisableAllItems() override;

 private:
  Subscription buttonListener_;
};
ZORREL_REFLECT(OnlineOrderIndicatorBehaviour, canvasGroup, itemsContainer, itemIndicatorPrefab,
               button, indicatorCanvas, baseHeight, heightPerItem)

}  // namespace zorrel::stations
