/*
 * Clears a button's click listeners before adding the new action, so earlier actions no longer
 * run.
 */
#include "economy/ui/UIUtils.h"

#include <utility>

#include "platform/ui/Selectable.h"

namespace zorrel::economy::UIUtils {

Subscription Inject(ui::Button& button, std::function<void()> action) {
  button.onClick.RemoveAllListeners();
  return button.onClick.AddListener(std::move(action));
}

}  // namespace zorrel::economy::UIUtils
