/*
 * Decides whether the device is online in two steps and reports through one of two callbacks. A
 * check first asks the platform, and starts the probe coroutine only when that does not rule a
 * network out. Failures meet in OnFail, which either calls back at once or queues the callback and
 * opens the popup, whose button drains the queue. The current handler sits in a slot of the engine
 * host, where static callers find it.
 */
#include "boot/startup/InternetConnectionServiceHandler.h"

#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/net/NetSettings.h"
#include "platform/net/WebRequests.h"
#include "screens/IScreenManager.h"

namespace zorrel::boot {

namespace {

struct InstanceSlot {
  InternetConnectionServiceHandler* handler = nullptr;
};

InstanceSlot& Slot() {
  return engine::Host::Current().Get<InstanceSlot>();
}

}  // namespace

InternetConnectionServiceHandler::InternetConnectionServiceHandler(
    screens::IScreenManager& screenManager, ConnectionProbeSettings settings)
    : screenManager(screenManager), settings(std::move(settings)) {
  // The newest handler takes the slot from an earlier one.
  Slot().handler = this;
}

InternetConnectionServiceHandler::~InternetConnectionServiceHandler() {
  // Ends a probe that is still waiting, because its failure callback uses this handler.
  lifetime_.Cancel();
  if (auto* host = engine::Host::TryCurrent()) {
    // A newer handler may hold the slot by now, so it is cleared only while it still points here.
    if (auto* slot = host->TryGet<InstanceSlot>(); slot && slot->handler == this)
      slot->handler = nullptr;
  }
}

InternetConnectionServiceHandler* InternetConnectionServiceHandler::Instance() {
  auto* host = engine::Host::TryCurrent();
  auto* slot = host ? host->TryGet<InstanceSlot>() : nullptr;
  return slot ? slot->handler : nullptr;
}

void InternetConnectionServiceHandler::CheckInternetConnection(Action onSuccess, Action onFail,
                                                               bool isShowPopupNotifyOnFail) {
  auto success = [onSuccess = std::move(onSuccess)] {
    if (onSuccess)
      onSuccess();
    engine::Debug::Log("Has connection");
  };
  auto fail = [this, onFail = std::move(onFail), isShowPopupNotifyOnFail] {
    OnFail(onFail, isShowPopupNotifyOnFail);
  };
  if (net::InternetReachability() == net::NetworkReachability::NotReachable) {
    fail();
    return;
  }
  PingServer(std::move(success), std::move(fail)).Forget();
}

void InternetConnectionServiceHandler::OnFail(const Action& onFail, bool isShowPopupNotifyOnFail) {
  engine::Debug::Log("No connection");
  if (!isShowPopupNotifyOnFail) {
    if (onFail)
      onFail();
    return;
  }
  // An empty callback is queued too; CallOnFailActions skips it.
  cacheOnFailActions.push_back(onFail);
  screenManager.OpenScreen<NoConnectionPopupPresenter, Action>([this] { CallOnFailActions(); })
      .Forget();
}

async::Task<> InternetConnectionServiceHandler::PingServer(Action onSuccess, Action onFail) {
  if (settings.probeUrl.empty()) {
    if (onSuccess)
      onSuccess();
    co_return;
  }
  try {
    const net::HttpResponse response =
        co_await net::GetTextAsync(settings.probeUrl).WithCancellation(lifetime_.Token());
    // A server that answers with an HTTP error also counts as no connection.
    if (!response.IsConnectionError() && !response.IsHttpError()) {
      engine::Debug::Log("Connected to the internet.");
      if (onSuccess)
        onSuccess();
    } else {
      engine::Debug::Log("Error: " + response.error);
      if (onFail)
        onFail();
    }
  } catch (const async::Canceled&) {
    throw;  // the handler is gone: nobody is left to call back
  } catch (const std::exception& error) {
    if (onFail)
      onFail();
    engine::Debug::LogError(std::string("Error checking connection: ") + error.what());
  }
}

void InternetConnectionServiceHandler::CallOnFailActions() {
  // The list is emptied before any action runs, because an action may start a new check that
  // queues again; such an entry then waits for the next press.
  std::vector<Action> actions = std::exchange(cacheOnFailActions, {});
  for (const Action& action : actions) {
    if (action)
      action();
  }
}

}  // namespace zorrel::boot
