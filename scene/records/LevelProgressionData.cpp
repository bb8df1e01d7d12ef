/*
 * Links saved progression entries to their table rows: each Record override returns the attached
 * row through the common interface, or null before attachment. It also holds the one-time hiring
 * of workers.
 */
#include "scene/records/LevelProgressionData.h"

#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"

namespace zorrel::scene {

// The event is left out, so subscribers of the assigned-to worker stay subscribed to it.
WorkerData& WorkerData::operator=(const WorkerData& other) {
  Index = other.Index;
  IsHired = other.IsHired;
  IsUnlocked = other.IsUnlocked;
  HireWorkerRecord = other.HireWorkerRecord;
  WorkerRecord = other.WorkerRecord;
  return *this;
}

void WorkerData::HireWorker() {
  if (IsHired)
    return;
  // Set before the event, so a subscriber sees the worker hired and a nested call returns at once.
  IsHired = true;
  onPurchaseCompleted_.Invoke();
}

const IPurchaseObjectRecord* TableData::Record() const {
  return TableRecord;
}
const IPurchaseObjectRecord* TableGroupData::Record() const {
  return TableGroupRecord;
}
const IPurchaseObjectRecord* DispenserData::Record() const {
  return DispenserZoneRecord;
}
const IPurchaseObjectRecord* QueueTableData::Record() const {
  return QueueTableRecord;
}
const IPurchaseObjectRecord* UpgradePoiData::Record() const {
  return UpgradePoiRecord;
}
const IPurchaseObjectRecord* ZoneData::Record() const {
  return ZoneRecord;
}
const IPurchaseObjectRecord* LevelData::Record() const {
  return LevelRecord;
}
const IPurchaseObjectRecord* BusinessModelData::Record() const {
  return businessModelRecord_;
}

// The points keep pointers into the record, which must therefore outlive this data. A null record
// clears them all.
void BusinessModelData::SetBusinessModelRecord(const scene::BusinessModelRecord* record) {
  businessModelRecord_ = record;
  HireData.RecordRow = record != nullptr ? &record->HireRecord : nullptr;
  const BusinessUpgradeRecord* first =
      record != nullptr && !record->UpgradeRecords.empty() ? &record->UpgradeRecords[0] : nullptr;
  UpgradeData.RecordRow = first;
  UpgradeData.UpgradeRecord = first;
}

}  // namespace zorrel::scene
