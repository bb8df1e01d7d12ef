// An actor's (or a crafter's) stats: base values from upgrades and instant effects, added values
// from timed effects and boosters, current value their sum. Template values are copied when the
// object is made and restored at every life; stat views hear every change of their stat.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/reflect/Reflect.h"
#include "world/stats/StatType.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::world {

class StatContainer;

// One stat. The same element is shared by the list, the lookup and every notification, so a view
// that keeps it sees later writes.
struct StatDataElement {
  StatType Type = StatType::MovementSpeed;
  float BaseValue = 0;
  float AddedValue = 0;
  float Value() const { return BaseValue + AddedValue; }
};
ZORREL_REFLECT(StatDataElement, Type, BaseValue, AddedValue)

// A component that shows or applies one stat (health bar, stat-driven visual).
class IStatChangeExecutor {
 public:
  virtual ~IStatChangeExecutor() = default;
  virtual StatType StatName() const = 0;
  virtual void InitStatView(StatDataElement& element, StatContainer& container) = 0;
  virtual void UpdateStatView(StatDataElement& element) = 0;
};

class StatContainer {
 public:
  // The template's stats (configured), read from documents as a list of elements.
  std::vector<StatDataElement> stats;

  StatContainer() = default;
  StatContainer(const StatContainer& other) : stats(other.stats) {}
  StatContainer& operator=(const StatContainer& other) {
    stats = other.stats;
    return *this;
  }
  virtual ~StatContainer() = default;

  EventSink<StatDataElement&> OnBaseStatChanged() { return onBaseStatChanged_.Sink(); }
  EventSink<StatDataElement&> OnStatChanged() { return onStatChanged_.Sink(); }

  // Takes the template copy, once per object.
  void CloneStats();
  // A new life: template values restored by type, lookup and stat views rebuilt.
  void Initialise(engine::GameObject* owner);
  void ResetStats();
  void RegisterStatChangeExecutor(engine::GameObject* owner);
  void UnregisterStatChangeExecutor(engine::GameObject* owner);

  bool HasStat(StatType type) const { return Find(type) != nullptr; }
  StatDataElement* GetStat(StatType type) { return Find(type); }
  float GetStatValue(StatType type) const;
  void SetBaseStatValue(StatType type, float value, bool isSilent = false);
  void SetOrAddBaseStatValue(StatType type, float value, bool isSilent = false);
  void AddStatData(StatType type, float value);
  void SetAddedStatValue(StatType type, float value, bool isSilent = false);
  void AddAddedStatValue(StatType type, float value);

 protected:
  virtual void OnStatChange(StatDataElement& element);

 private:
  StatDataElement* Find(StatType type) const;
  Event<StatDataElement&> onBaseStatChanged_;
  Event<StatDataElement&> onStatChanged_;
  // The live elements, each made once per object or when a stat is added; stable addresses.
  std::vector<std::unique_ptr<StatDataElement>> live_;
  std::vector<StatDataElement> clonedStats_;
  bool cloned_ = false;
  struct OwnerViews {
    engine::GameObject* owner;
    std::map<StatType, std::vector<IStatChangeExecutor*>> views;
  };
  std::vector<OwnerViews> ownerToStatChangeExecutor_;
};
ZORREL_REFLECT(StatContainer, stats)

}  // namespace zorrel::world
