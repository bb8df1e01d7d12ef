/*
 * Keeps a previous and a newest value for each tracked currency and calls that currency's
 * listeners while the two differ. A change runs from the currency's own subscription through
 * OnChanged into the record, then through Dispatch to the chain of that id. MarkRead closes the
 * gap; the record is shared by the listeners of a currency, so one marking counts for them all.
 */
#include "economy/wallet/NotifyCurrencyService.h"

#include "economy/wallet/Currency.h"

namespace zorrel::economy {

std::unique_ptr<NotifyCurrencyService::NotifyListener> NotifyCurrencyService::Subscribe(
    Currency& source, Callback callback) {
  const std::string& id = source.Id();
  // A second registration would overwrite the unseen change and subscribe to the currency twice.
  if (!records_.contains(id))
    RegisterTracking(source);
  auto& chain = chains_[id];
  if (!chain)
    chain = std::make_unique<Event<const ValueRecord&>>();
  if (callback)
    callback(records_[id]);
  Subscription added = callback ? chain->Subscribe(std::move(callback)) : Subscription();
  return std::make_unique<NotifyListener>(*this, id, std::move(added));
}

void NotifyCurrencyService::RegisterTracking(Currency& source) {
  records_[source.Id()] = ValueRecord{source.Value(), source.Value()};
  subscriptions_.Add(source.Subscribe([this](const Currency& currency) { OnChanged(currency); }));
}

void NotifyCurrencyService::OnChanged(const Currency& source) {
  auto found = records_.find(source.Id());
  if (found == records_.end())
    return;
  // Tracked at 50, a rise to 70 reports 50 and 70; falling back to 50 unread reports nothing.
  found->second.NewestValue = source.Value();
  if (found->second.NewestValue != found->second.PreviousValue)
    Dispatch(source.Id());
}

void NotifyCurrencyService::Dispatch(const std::string& currencyId) {
  auto chain = chains_.find(currencyId);
  if (chain == chains_.end() || !chain->second->HasSubscribers())
    return;
  chain->second->Invoke(records_[currencyId]);
}

void NotifyCurrencyService::NotifyListener::MarkRead() {
  auto found = service_->records_.find(currencyId_);
  if (found != service_->records_.end())
    found->second.PreviousValue = found->second.NewestValue;
}

void NotifyCurrencyService::Dispose() {
  subscriptions_.Clear();
  records_.clear();
  chains_.clear();
}

}  // namespace zorrel::economy
