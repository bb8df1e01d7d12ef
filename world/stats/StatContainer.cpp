/*
 * Keeps an actor's live stats, restores them for each life and tells listeners and stat views of
 * changes. Initialise writes the copied template values back before it collects the views, so
 * views start from restored numbers. Writers find the element, change it in place and pass it to
 * OnStatChange unless asked to be silent.
 */
#include "world/stats/StatContainer.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::world {

namespace {
void LogAbsent(StatType type) {
  engine::Debug::LogError(
      fmt::format("[StatContainer] No stat {0} to write", static_cast<int>(type)));
}
}  // namespace

StatDataElement* StatContainer::Find(StatType type) const {
  for (const auto& element : live_) {
    if (element->Type == type)
      return element.get();
  }
  return nullptr;
}

void StatContainer::CloneStats() {
  // Restored values come from this copy, so later edits to stats do not reach them unless
  // CloneStats runs again.
  clonedStats_ = stats;
  cloned_ = true;
}

void StatContainer::ResetStats() {
  if (!cloned_)
    return;
  // By type: stats added during a life keep their element (and their value) for the next one.
  for (const auto& clone : clonedStats_) {
    if (StatDataElement* element = Find(clone.Type)) {
      element->BaseValue = clone.BaseValue;
      element->AddedValue = clone.AddedValue;
    }
  }
}

void StatContainer::Initialise(engine::GameObject* owner) {
  if (!cloned_)
    CloneStats();
  if (live_.empty()) {
    for (const auto& stat : stats) {
      if (Find(stat.Type) != nullptr) {
        engine::Debug::LogError(
            fmt::format("[StatContainer] Stat {0} is listed twice", static_cast<int>(stat.Type)));
        continue;
      }
      live_.push_back(std::make_unique<StatDataElement>(stat));
    }
  }
  ResetStats();
  // Drops the views of every owner, not just this one; other owners have to register again.
  ownerToStatChangeExecutor_.clear();
  RegisterStatChangeExecutor(owner);
}

void StatContainer::RegisterStatChangeExecutor(engine::GameObject* owner) {
  if (owner == nullptr)
    return;
  // Without this, registering an owner twice would leave two tables and update its views twice per
  // change.
  UnregisterStatChangeExecutor(owner);
  OwnerViews table{owner, {}};
  std::vector<IStatChangeExecutor*> views;
  owner->GetComponentsInChildren(views);
  for (IStatChangeExecutor* view : views) {
    StatDataElement* element = Find(view->StatName());
    if (element == nullptr) {
      engine::Debug::LogError(fmt::format("[StatContainer] {0} shows stat {1}, which it lacks",
                                          owner->name(), static_cast<int>(view->StatName())));
      continue;
    }
    view->InitStatView(*element, *this);
    table.views[view->StatName()].push_back(view);
  }
  // Added last, so a stat changed from within InitStatView does not yet reach this owner's views.
  ownerToStatChangeExecutor_.push_back(std::move(table));
}

void StatContainer::UnregisterStatChangeExecutor(engine::GameObject* owner) {
  std::erase_if(ownerToStatChangeExecutor_,
                [owner](const OwnerViews& table) { return table.owner == owner; });
}

float StatContainer::GetStatValue(StatType type) const {
  const StatDataElement* element = Find(type);
  // An absent stat reads as 0, just like a present one whose sum is 0; HasStat tells them apart.
  return element != nullptr ? element->Value() : 0.0f;
}

void StatContainer::SetBaseStatValue(StatType type, float value, bool isSilent) {
  StatDataElement* element = Find(type);
  if (element == nullptr)
    return LogAbsent(type);
  element->BaseValue = value;
  if (!isSilent) {
    // Base listeners run before the general ones and already see the new sum: base 12 with added 5
    // reads 17.
    onBaseStatChanged_(*element);
    OnStatChange(*element);
  }
}

void StatContainer::SetOrAddBaseStatValue(StatType type, float value, bool isSilent) {
  if (HasStat(type)) {
    SetBaseStatValue(type, value, isSilent);
  } else {
    AddStatData(type, value);
  }
}

void StatContainer::AddStatData(StatType type, float value) {
  StatDataElement* element = Find(type);
  if (element == nullptr) {
    // Growing the vector moves only the pointers, so element references given to views stay valid.
    live_.push_back(std::make_unique<StatDataElement>(StatDataElement{type, value, 0}));
    element = live_.back().get();
  } else {
    // Kept, so views holding the element go on seeing it.
    element->BaseValue = value;
    // Clearing the added part sets this apart from SetBaseStatValue: from 10 + 5, a value of 8
    // gives 8 here and 13 there.
    element->AddedValue = 0;
  }
  OnStatChange(*element);
}

void StatContainer::SetAddedStatValue(StatType type, float value, bool isSilent) {
  StatDataElement* element = Find(type);
  if (element == nullptr)
    return LogAbsent(type);
  element->AddedValue = value;
  if (!isSilent)
    OnStatChange(*element);
}

void StatContainer::AddAddedStatValue(StatType type, float value) {
  StatDataElement* element = Find(type);
  if (element == nullptr)
    return LogAbsent(type);
  // Adds to what is there, so effects stack: 5 and then -2 leave 3.
  element->AddedValue += value;
  OnStatChange(*element);
}

void StatContainer::OnStatChange(StatDataElement& element) {
  onStatChanged_(element);
  for (auto& table : ownerToStatChangeExecutor_) {
    auto found = table.views.find(element.Type);
    if (found == table.views.end())
      continue;
    for (IStatChangeExecutor* view : found->second)
      view->UpdateStatView(element);
  }
}

}  // namespace zorrel::world
