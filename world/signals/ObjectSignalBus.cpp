#include "world/signals/ObjectSignalBus.h"

namespace zorrel::world {

ObjectSignalBus::Entry* ObjectSignalBus::Find(std::type_index type) {
  for (auto& entry : entries_) {
    if (entry.type == type)
      return &entry;
  }
  return nullptr;
}

ObjectSignalBus::Entry& ObjectSignalBus::FindOrAdd(std::type_index type) {
  if (Entry* entry = Find(type))
    return *entry;
  entries_.push_back(Entry{type, nullptr, nullptr});
  return entries_.back();
}

Subscription ObjectSignalBus::SubscribePayload(std::type_index type,
                                               std::function<void(ICommandSignal&)> callback) {
  Entry& entry = FindOrAdd(type);
  if (!entry.payload)
    entry.payload = std::make_unique<SignalList<ICommandSignal&>>();
  return entry.payload->Add(std::move(callback));
}

Subscription ObjectSignalBus::SubscribePlain(std::type_index type, std::function<void()> callback) {
  Entry& entry = FindOrAdd(type);
  if (!entry.plain)
    entry.plain = std::make_unique<SignalList<>>();
  return entry.plain->Add(std::move(callback));
}

void ObjectSignalBus::DispatchRecord(std::type_index type, ICommandSignal& record) {
  Entry* entry = Find(type);
  if (entry == nullptr)
    return;
  // The lists are held by unique_ptr, so a callback that clears the tables (the actor retires
  // inside its own signal) leaves the running list alive through its shared state.
  if (entry->payload) {
    entry->payload->Invoke(record);
  } else if (entry->plain) {
    entry->plain->Invoke();
  }
}

bool ObjectSignalBus::DispatchPlain(std::type_index type) {
  Entry* entry = Find(type);
  if (entry == nullptr)
    return true;
  if (entry->plain) {
    entry->plain->Invoke();
    return true;
  }
  return entry->payload == nullptr;
}

}  // namespace zorrel::world
