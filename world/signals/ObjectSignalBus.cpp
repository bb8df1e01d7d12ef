#include "world/signals/ObjectSignalBus.h"

namespace zorrel::world {

void ObjectSignalBus::Clear() {
  // By index: a callback's destruction may subscribe anew and grow the table.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].hasPayload = false;
    entries_[i].hasPlain = false;
    if (entries_[i].payload)
      entries_[i].payload->Reset();
    if (entries_[i].plain)
      entries_[i].plain->Reset();
  }
}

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
  entry.hasPayload = true;
  return entry.payload->Add(std::move(callback));
}

Subscription ObjectSignalBus::SubscribePlain(std::type_index type, std::function<void()> callback) {
  Entry& entry = FindOrAdd(type);
  if (!entry.plain)
    entry.plain = std::make_unique<SignalList<>>();
  entry.hasPlain = true;
  return entry.plain->Add(std::move(callback));
}

void ObjectSignalBus::DispatchRecord(std::type_index type, ICommandSignal& record) {
  Entry* entry = Find(type);
  if (entry == nullptr)
    return;
  // A callback that clears the tables (the actor retires inside its own signal) leaves the
  // running list's storage alive for the rest of this dispatch.
  if (entry->hasPayload) {
    entry->payload->Invoke(record);
  } else if (entry->hasPlain) {
    entry->plain->Invoke();
  }
}

bool ObjectSignalBus::DispatchPlain(std::type_index type) {
  Entry* entry = Find(type);
  if (entry == nullptr)
    return true;
  if (entry->hasPlain) {
    entry->plain->Invoke();
    return true;
  }
  return !entry->hasPayload;
}

}  // namespace zorrel::world
