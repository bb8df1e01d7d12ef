/*
 * Looks up a sickness's row, spawns the pooled look for an animal of a given kind, and plays the
 * cure particle. PlayParticle keeps one entry per row, keyed by the row's address: a registered
 * particle plays at once, otherwise the position is queued and LoadAndPlay fetches the template,
 * registers it and empties the queue. Rows must therefore stay alive and in place for as long as
 * the controller or one of its loads uses them.
 */
#include "scene/sicknesses/SicknessController.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/template/effects/ParticlesController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace zorrel::scene {

namespace {
// Gives the reflected name of an enum value, or its number as text when reflection has no entry
// for it, so messages and particle names can be built from unlisted values too.
template <class E>
std::string EnumText(E value) {
  const auto& info = zorrel_reflect_enum(reflect::Tag<E>{});
  if (const auto* entry = info.FindValue(static_cast<std::int64_t>(value)))
    return std::string(entry->name);
  return std::to_string(static_cast<int>(value));
}
}  // namespace

SicknessController::SicknessController(core::IGameAssets& gameAssets,
                                       SicknessBlueprint& sicknessBlueprint,
                                       core::ObjectPoolManager& objectPoolManager)
    : gameAssets_(gameAssets),
      sicknessBlueprint_(sicknessBlueprint),
      objectPoolManager_(objectPoolManager) {}

const SicknessRecord* SicknessController::GetSicknessRecord(SicknessType type) const {
  return sicknessBlueprint_.TryGetValue(type);
}

async::Task<engine::GameObject*> SicknessController::GetSicknessBehaviour(
    SicknessType type, CustomerRecord::Type animalType) {
  const SicknessRecord* record = GetSicknessRecord(type);
  const std::string* key = nullptr;
  if (record != nullptr) {
    // The first override for the animal kind wins. A missing row and a row without that kind both
    // leave the key null and share the error below.
    for (const auto& look : record->SicknessBehavioursOverride) {
      if (look.AnimalRecordType == animalType) {
        key = &look.SicknessBehaviours;
        break;
      }
    }
  }
  if (key == nullptr) {
    engine::Debug::LogError(fmt::format("Sickness with type {0} for {1} is missing!",
                                        EnumText(type), EnumText(animalType)));
    co_return nullptr;
  }
  co_return co_await objectPoolManager_.Spawn(*key);
}

async::Task<std::shared_ptr<engine::GameObject>> SicknessController::GetParticleObject(
    const SicknessRecord& record) {
  const std::string active = engine::SceneManager::GetActiveScene().name();
  co_return co_await gameAssets_
      .LoadAssetAsync<engine::GameObject>(record.SicknessParticleObject, true, active)
      .Task();
}

int SicknessController::ParticleHash(const SicknessRecord& record) const {
  // Uses find rather than operator[], so asking does not create an entry. A row whose template is
  // still loading also answers -1.
  auto it = sicknessParticleHashs_.find(&record);
  return it != sicknessParticleHashs_.end() ? it->second.hash : -1;
}

void SicknessController::PlayParticle(const SicknessRecord& record, glm::vec3 position) {
  ParticleEntry& entry = sicknessParticleHashs_[&record];
  if (entry.hash >= 0) {
    if (auto particle = core::ParticlesController::PlayParticle(entry.hash))
      particle->SetPosition(position);
    return;
  }
  // Queued before the loading check, so a cure asked during a load is kept: three cures within one
  // load leave three positions, one LoadAndPlay and three plays.
  entry.pending.push_back(position);
  if (entry.loading)
    return;  // the load in flight plays it too
  // Set before the load starts, because LoadAndPlay clears it; set afterwards, a load that
  // finished at once would leave the row marked as loading for good.
  entry.loading = true;
  LoadAndPlay(&record).Forget();
}

async::Task<> SicknessController::LoadAndPlay(const SicknessRecord* record) {
  // A copy of the shared flag outlives the controller, so it can be tested after the wait before
  // any member is touched.
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<engine::GameObject> prefab;
  try {
    auto loading = GetParticleObject(*record);
    prefab = co_await std::move(loading);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(fmt::format("[SicknessController] cure particle {0}: {1}",
                                          record->SicknessParticleObject, error.what()));
  }
  if (!*alive)
    co_return;
  ParticleEntry& entry = sicknessParticleHashs_[record];
  // Cleared on failure as well, otherwise no later cure could start a new load. The queue is
  // emptied too, so positions from a failed load are not played late.
  entry.loading = false;
  std::vector<glm::vec3> pending = std::move(entry.pending);
  entry.pending.clear();
  if (prefab == nullptr)
    co_return;  // not registered: the next cure tries again
  const std::string name = EnumText(record->SicknessType) + record->RequiredItem;
  int hash = core::ParticlesController::RegisterParticle(name, *prefab);
  // A negative answer from registering falls back to the hash already held under that name. If
  // that is negative too, the row still counts as unregistered and the next cure loads again.
  if (hash < 0)
    hash = core::ParticlesController::GetHash(name);
  entry.hash = hash;
  for (glm::vec3 position : pending)
    if (auto particle = core::ParticlesController::PlayParticle(hash))
      particle->SetPosition(position);
}

}  // namespace zorrel::scene
