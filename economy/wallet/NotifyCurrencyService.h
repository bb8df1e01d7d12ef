// Tells listeners that a currency changed since they last marked it as seen (a badge that
// lights up on a new balance). Created with the wallet; nothing in the game listens yet.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/rx/Disposables.h"

namespace zorrel::economy {

class Currency;

class NotifyCurrencyService {
 public:
  struct ValueRecord {
    int PreviousValue = 0;
    int NewestValue = 0;
  };
  using Callback = std::function<void(const ValueRecord&)>;

  // One listener of one currency: marks its changes as seen, and stops listening when dropped.
  class NotifyListener {
   public:
    NotifyListener(NotifyCurrencyService& service, std::string currencyId, Subscription callback)
        : service_(&service), currencyId_(std::move(currencyId)), callback_(std::move(callback)) {}
    void MarkRead();
    void Dispose() { callback_.Reset(); }

   private:
    NotifyCurrencyService* service_;
    std::string currencyId_;
    Subscription callback_;
  };

  NotifyCurrencyService() = default;
  NotifyCurrencyService(const NotifyCurrencyService&) = delete;
  NotifyCurrencyService& operator=(const NotifyCurrencyService&) = delete;
  ~NotifyCurrencyService() { Dispose(); }

  // Calls back at once with the currency's record, then on every unseen change. The listener
  // lives no longer than the service.
  std::unique_ptr<NotifyListener> Subscribe(Currency& source, Callback callback);
  void RegisterTracking(Currency& source);
  void Dispose();

 private:
  void OnChanged(const Currency& source);
  void Dispatch(const std::string& currencyId);

  std::map<std::string, ValueRecord> records_;
  std::map<std::string, std::unique_ptr<Event<const ValueRecord&>>> chains_;
  rx::CompositeDisposable subscriptions_;
};

}  // namespace zorrel::economy
