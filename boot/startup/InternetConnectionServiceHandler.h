// Tells a caller whether the device reaches the internet: first what the platform says about
// reachability, then one HTTPS GET to the probe address of the settings. On failure it can show
// the no-connection popup, whose try-again button runs the failure callbacks waiting for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/startup/NoConnectionPopupPresenter.h"
#include "core/startup/IConnectionCheck.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"

namespace zorrel::screens {
class IScreenManager;
}

namespace zorrel::boot {

// Where the probe goes, from the game's configuration; empty switches the probe off (a check
// then trusts what the platform says about reachability). Tests and the host point it at
// 127.0.0.1 or leave it off.
struct ConnectionProbeSettings {
  std::string probeUrl;
};

class InternetConnectionServiceHandler final : public core::IConnectionCheck {
 public:
  using Action = std::function<void()>;
  using Inject = di::Inject<screens::IScreenManager>;
  using Interfaces = di::Interfaces<core::IConnectionCheck>;
  explicit InternetConnectionServiceHandler(screens::IScreenManager& screenManager,
                                            ConnectionProbeSettings settings = {});
  ~InternetConnectionServiceHandler() override;

  // The handler of the current run, or none.
  static InternetConnectionServiceHandler* Instance();

  // Returns at once; calls back later.
  void CheckInternetConnection(Action onSuccess, Action onFail = nullptr,
                               bool isShowPopupNotifyOnFail = true) override;
  async::Task<> PingServer(Action onSuccess, Action onFail);
  // Runs and clears the failure callbacks waiting for the try-again button.
  void CallOnFailActions();

 private:
  void OnFail(const Action& onFail, bool isShowPopupNotifyOnFail);

  screens::IScreenManager& screenManager;
  ConnectionProbeSettings settings;
  std::vector<Action> cacheOnFailActions;
  CancellationSource lifetime_;
};

}  // namespace zorrel::boot
