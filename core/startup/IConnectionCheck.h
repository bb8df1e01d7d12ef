// Whether the device reaches the internet, as the services that fetch something ask it. The
// start-up sequence gives it through the project context; with the popup switched on a failure
// opens the no-connection popup, whose try-again button runs `onFail`.
#pragma once

#include <functional>

namespace zorrel::core {

class IConnectionCheck {
 public:
  using Action = std::function<void()>;
  virtual ~IConnectionCheck() = default;
  // Returns at once; calls back later.
  virtual void CheckInternetConnection(Action onSuccess, Action onFail = nullptr,
                                       bool isShowPopupNotifyOnFail = true) = 0;
};

}  // namespace zorrel::core
