// The saved running totals of every counter the quests read, kept across runs under
// "LD-TrackingServiceData", and the local day of the last counted new session. Entries are only
// ever added; totals only grow, and stop at the 32-bit range.
#pragma once

#include <map>
#include <string>

#include "core/records/LocalData.h"
#include "platform/engine/Event.h"
#include "platform/reflect/DateTime.h"
#include "platform/reflect/Reflect.h"
#include "progression/quests/QuestRecord.h"

namespace zorrel::progression {

struct Requirement {
  std::string RequirementId;
  int RequirementValue = 0;
};
ZORREL_REFLECT(Requirement, RequirementId, RequirementValue)

class TrackingServiceData final : public core::ILocalData, public core::IUserData {
 public:
  using Counters = std::map<std::string, Requirement, std::less<>>;

  reflect::DateTime LastLoginDay;
  std::map<RequirementRecord::Type, Counters> RequirementDictionary;

  // The entry, made with 0 when absent.
  Requirement& GetRequirement(const std::string& requirementId, RequirementRecord::Type type);
  // Adds `value` to the entry (made with 0 when absent), stopping at the 32-bit range, and
  // returns the new total.
  int UpdateInventoryItems(const std::string& requirementId, int value,
                           RequirementRecord::Type type);
};
ZORREL_REFLECT_CLASS(TrackingServiceData, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     LastLoginDay, RequirementDictionary)

}  // namespace zorrel::progression
