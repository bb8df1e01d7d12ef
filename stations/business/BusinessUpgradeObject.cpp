/*
 * Binds the point to the station's upgrade data once per hub life and writes the row's values into
 * the hub's stats when the open state is set up. The values replace the base stats, so applying
 * them again changes nothing more. objectBrain_ and initialisedLife_ together record which life is
 * already bound.
 */
#include "stations/business/BusinessUpgradeObject.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessUpgradeObject>(), true);
}  // namespace

void BusinessUpgradeObject::Initialize(world::ObjectBrain& brain,
                                       world::ObjectStateMachineController* /*machine*/) {
  BusinessModelBrain* hub = StationHubOf(brain, "BusinessUpgradeObject", *this);
  if (hub == nullptr)
    return;
  // Calls for one hub with life 3, 3 and then 4 bind, return here, and bind again.
  if (hub == objectBrain_ && initialisedLife_ == hub->LifeIndex())
    return;
  objectBrain_ = hub;
  initialisedLife_ = hub->LifeIndex();
  // The record is non-null because StationHubOf checked it. Data and objectBrain_ have to be set
  // before the state is initialised, since SetUnlockState and UpgradeStat read them.
  BindData(hub->BusinessModelData()->UpgradeData);
  InitialisePoiState();
}

void BusinessUpgradeObject::SetUnlockState(bool value) {
  if (Data == nullptr || Data->UpgradeRecord == nullptr) {
    engine::Debug::LogError(fmt::format(
        "[BusinessUpgradeObject] {0} has no upgrade row: it stays closed", gameObject().name()));
    // The base method is not reached, so a missing row leaves the point's state as it was.
    return;
  }
  BasePoiObject::SetUnlockState(value);
}

void BusinessUpgradeObject::SetupOpenState() {
  BasePoiObject::SetupOpenState();
  UpgradeStat();
}

void BusinessUpgradeObject::UpgradeStat() {
  if (objectBrain_ == nullptr || Data == nullptr || Data->UpgradeRecord == nullptr)
    return;
  world::StatContainer& stats = objectBrain_->GetStatContainer();
  for (const auto& [stat, value] : Data->UpgradeRecord->StatTypeToValue) {
    if (!stats.HasStat(stat)) {
      const auto* entry = world::zorrel_reflect_enum(reflect::Tag<world::StatType>{})
                              .FindValue(static_cast<std::int64_t>(stat));
      // Logs the stat by its reflected name, or by its number when the enum has no entry for the
      // value.
      engine::Debug::LogError(fmt::format(
          "[BusinessUpgradeObject] {0} has no stat {1} to upgrade; the others still apply",
          objectBrain_->gameObject().name(),
          entry != nullptr ? std::string(entry->name) : std::to_string(static_cast<int>(stat))));
      continue;
    }
    // A base of 5 with a row value of 8 becomes 8, and is still 8 after a second run.
    stats.SetBaseStatValue(stat, value, false);
  }
}

void BusinessUpgradeObject::OnPurchaseCompleted() {
  // Read before the base call, which may open the point. The particle therefore plays only when
  // this purchase opened it, and not when an open point is merely set up again.
  const bool wasOpen = IsOpen();
  BasePoiObject::OnPurchaseCompleted();
  if (!wasOpen && IsOpen() && upgradeParticle != nullptr)
    upgradeParticle->Play();
}

}  // namespace zorrel::stations
