// The popup that offers a fallen player a revive. The level controller opens it with the
// callback that applies the player's answer: true revives in place, false takes the penalty.
#pragma once

#include <functional>

namespace zorrel::economy {

struct RevivePopupModel {
  std::function<void(bool isRevive)> reviveAction;
};

class RevivePopupPresenter {
 public:
  virtual ~RevivePopupPresenter() = default;
};

}  // namespace zorrel::economy
