// Rebinding a button: the screens that reuse one button for several offers (the pass) drop its
// earlier listeners and give it one new action.
#pragma once

#include <functional>

#include "platform/engine/Subscription.h"

namespace zorrel::ui {
class Button;
}

namespace zorrel::economy::UIUtils {

// Removes every click listener of the button and adds `action` as its only one; the caller
// keeps the handle for as long as the action may run.
[[nodiscard]] Subscription Inject(ui::Button& button, std::function<void()> action);

}  // namespace zorrel::economy::UIUtils
