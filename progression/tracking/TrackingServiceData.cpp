/*
 * Finds or creates the counter of a type and id and adds to it, so merely reading an unknown
 * counter also leaves a 0 entry in the saved record.
 */
#include "progression/tracking/TrackingServiceData.h"

#include "progression/quests/SaturatedAdd.h"

namespace zorrel::progression {

Requirement& TrackingServiceData::GetRequirement(const std::string& requirementId,
                                                 RequirementRecord::Type type) {
  Counters& counters = RequirementDictionary[type];
  auto found = counters.find(requirementId);
  if (found == counters.end()) {
    found = counters.emplace(requirementId, Requirement{requirementId, 0}).first;
  }
  return found->second;
}

int TrackingServiceData::UpdateInventoryItems(const std::string& requirementId, int value,
                                              RequirementRecord::Type type) {
  Requirement& entry = GetRequirement(requirementId, type);
  // With 2147483640 stored, adding 10 gives 2147483647 instead of wrapping to a negative total.
  entry.RequirementValue = SaturatedAdd(entry.RequirementValue, value);
  return entry.RequirementValue;
}

}  // namespace zorrel::progression
