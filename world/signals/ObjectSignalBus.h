// The tables of an actor's signal bus: one payload list and one no-payload list per record type,
// each taking part from the first subscription to the type until Clear() (possibly emptied on
// the way). The lists themselves outlive Clear(), so a pooled actor's next life subscribes
// into the storage of the last one.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "world/signals/IObjectObserver.h"
#include "world/signals/SignalList.h"

namespace zorrel::world {

class ObjectSignalBus final : public IObjectObserver {
 public:
  // Drops every subscription and every list from the precedence: handles of earlier
  // subscriptions become inert.
  void Clear();

  // The erased operations, public so that the brain can forward to them.
  Subscription SubscribePayload(std::type_index type,
                                std::function<void(ICommandSignal&)> callback) override;
  Subscription SubscribePlain(std::type_index type, std::function<void()> callback) override;
  void DispatchRecord(std::type_index type, ICommandSignal& record) override;
  bool DispatchPlain(std::type_index type) override;

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<SignalList<ICommandSignal&>> payload;
    std::unique_ptr<SignalList<>> plain;
    // Whether each list was subscribed to since the last Clear(): only those take dispatches.
    bool hasPayload = false;
    bool hasPlain = false;
  };
  Entry* Find(std::type_index type);
  Entry& FindOrAdd(std::type_index type);
  std::vector<Entry> entries_;
};

}  // namespace zorrel::world
