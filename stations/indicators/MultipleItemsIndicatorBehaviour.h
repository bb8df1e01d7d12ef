// A list of wanted items with counts over a customer or an order table: one line per item id,
// made once and kept, hidden when not listed. A line follows its item's look: a change of look
// reloads its icon while the line is shown.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "stations/indicators/ItemIndicatorView.h"

namespace zorrel::scene {
class ItemController;
}

namespace zorrel::stations {

class MultipleItemsIndicatorBehaviour : public engine::Component {
 public:
  using ItemLine = std::tuple<std::string, int, int>;  // item type, count, max count

  // Set in the template.
  engine::Ref<ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::Transform> itemsContainer;
  engine::Ref<ItemIndicatorView> itemIndicatorPrefab;  // the line template
  // Taken from the scene's container when it starts (one already set is kept).
  scene::ItemController* ItemController = nullptr;

  ~MultipleItemsIndicatorBehaviour() override;

  // Hides every line, then shows the listed ones (made on first use) and fades in.
  virtual void Initialise(const std::vector<ItemLine>& items);
  void UpdateItem(const std::string& itemType, int count);
  void UpdateItem(const std::string& itemType, int count, int maxCount);
  void UpdateItemText(const std::string& itemType, std::string_view text);
  void EnableItem(const std::string& itemType);
  // Hides the line and stops following its item's look.
  virtual void DisableItem(const std::string& itemType);
  virtual void DisableAllItems();
  void Enable();
  void Disable();

  // Lines ever made (shown or not), and whether the id's line is shown.
  int LineCount() const { return static_cast<int>(itemIndicators_.size()); }
  ItemIndicatorView* Line(const std::string& itemType) const;
  bool IsLineShown(const std::string& itemType) const;

  void Start() override;
  void OnDestroy() override;

 protected:
  bool AnyLineShown() const;

 private:
  struct LineState {
    engine::Ref<ItemIndicatorView> view;
    Subscription lookChanges;  // held only while the line is shown
    bool shown = false;
    int count = 0;
    int iconLoads = 0;  // bumped on hide: an icon load started before it sets nothing
  };

  void Inject();
  LineState* Find(const std::string& itemType);
  void HideLine(LineState& line);
  void FollowLook(const std::string& itemType, LineState& line);
  async::Task<> LoadIcon(std::string itemType, bool initialise);
  void SetCanvas(bool on);

  std::map<std::string, LineState> itemIndicators_;
  core::TweenCasePtr fadeTweenCase_;
};
ZORREL_REFLECT(MultipleItemsIndicatorBehaviour, canvasGroup, itemsContainer, itemIndicatorPrefab)

}  // namespace zorrel::stations
