// The scene's sicknesses: the row of each sickness, the look a sick animal of a given kind wears,
// and the particle that plays when it is cured (loaded once per sickness and kept for the scene).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/SicknessRecord.h"

namespace zorrel::engine {
class GameObject;
}
namespace zorrel::core {
class IGameAssets;
class ObjectPoolManager;
}  // namespace zorrel::core

namespace zorrel::scene {

class SicknessController {
 public:
  using Inject = di::Inject<core::IGameAssets, SicknessBlueprint, core::ObjectPoolManager>;
  SicknessController(core::IGameAssets& gameAssets, SicknessBlueprint& sicknessBlueprint,
                     core::ObjectPoolManager& objectPoolManager);

  // The row, or null for a type without one.
  const SicknessRecord* GetSicknessRecord(SicknessType type) const;
  // A pooled look for the sickness on that kind of animal, not yet activated; null (logged) when
  // the row lists no look for the kind.
  async::Task<engine::GameObject*> GetSicknessBehaviour(SicknessType type,
                                                        CustomerRecord::Type animalType);
  async::Task<std::shared_ptr<engine::GameObject>> GetParticleObject(const SicknessRecord& record);
  // Plays the row's cure particle at the point; returns at once. Cures asked while the template
  // is still loading share that one load and play when it lands.
  void PlayParticle(const SicknessRecord& record, glm::vec3 position);

  // The particle key registered for the row, or -1 while it has none.
  int ParticleHash(const SicknessRecord& record) const;

 private:
  struct ParticleEntry {
    int hash = -1;
    bool loading = false;
    std::vector<glm::vec3> pending;
  };
  async::Task<> LoadAndPlay(const SicknessRecord* record);

  core::IGameAssets& gameAssets_;
  SicknessBlueprint& sicknessBlueprint_;
  core::ObjectPoolManager& objectPoolManager_;
  // Lives as long as the scene.
  std::map<const SicknessRecord*, ParticleEntry> sicknessParticleHashs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~SicknessController() { *alive_ = false; }
};

}  // namespace zorrel::scene
