// What the tracking service hands counter values to: a quest requirement, or a valuation stat.
// It is keyed by (type, id) and leaves the registries by raising OnRemove.
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/QuestRecord.h"

namespace zorrel::progression {

class IQuestSubscriber {
 public:
  // Total: the value is a running total; Added: it is an increment.
  enum class UpdateMode { Total = 0, Added = 1 };

  virtual ~IQuestSubscriber() = default;
  virtual const std::string& GetRequirementId() const = 0;
  virtual RequirementRecord::Type GetType() const = 0;
  virtual EventSink<> OnRemove() = 0;
  virtual void UpdateRequirementValue(int value, UpdateMode mode) = 0;
};
ZORREL_REFLECT_CLASS(IQuestSubscriber, (reflect::Abstract))

}  // namespace zorrel::progression
