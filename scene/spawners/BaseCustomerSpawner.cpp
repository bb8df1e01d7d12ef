/*
 * Runs the timed loop that brings visitors into a zone and turns a template key into an
 * initialised pooled visitor. Initialise picks the template lists and starts the loop; each pass
 * asks CanSpawnNewCustomer and, if there is room, launches RunSpawn without waiting for it.
 * RunSpawn calls the virtual SpawnCustomerWithDemand, which derived spawners override and which
 * can reach SpawnRandomHuman through SpawnRandomCustomer. Spawns in flight are counted in
 * pendingSpawns_, and each holds a copy of alive_ so that it can tell after a wait whether the
 * spawner still exists.
 */
#include "scene/spawners/BaseCustomerSpawner.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "core/pools/ObjectPoolManager.h"
#include "core/reflection/ContainerUtils.h"
#include "platform/async/Waits.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "scene/zones/Zone.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
// Registers the component type during static initialisation; the comma expression only gives the
// constant a value to hold.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<HumanCustomerSpawner>(), true);

// Prefers the pool manager of the current container and falls back to the global instance when
// there is no container or it has none. The result can still be null, which SpawnFromPool checks.
core::ObjectPoolManager* ScenePools() {
  di::Container* container = core::ContainerUtils::TryGetCurrentContainer();
  auto* pools = container != nullptr ? container->TryResolve<core::ObjectPoolManager>() : nullptr;
  return pools != nullptr ? pools : core::ObjectPoolManager::Instance();
}
}  // namespace

glm::vec3 BaseCustomerSpawner::GetRandomSpawnShipperPosition() const {
  engine::Random& random = engine::Random::Shared();
  // Without a spawn point the spawner's own position is the centre. The offsets are drawn
  // separately, so the area is a square, not a disc: radius 1 around (10, 0, 5) gives X 9 to 11
  // and Z 4 to 6, with the height unchanged.
  const glm::vec3 centre = spawnPoint != nullptr ? spawnPoint->position() : transform().position();
  return centre + glm::vec3(random.Range(-spawnRadius, spawnRadius), 0,
                            random.Range(-spawnRadius, spawnRadius));
}

bool BaseCustomerSpawner::CheckOnce(bool ok, const char* what) {
  if (ok)
    return true;
  // The message text is the key, compared by content, so a check that fails on every pass of the
  // loop logs one error while different messages are still logged separately.
  if (std::find(logged_.begin(), logged_.end(), what) == logged_.end()) {
    logged_.emplace_back(what);
    engine::Debug::LogError(
        fmt::format("[{0}] {1} for the customer spawner", gameObject().name(), what));
  }
  return false;
}

void BaseCustomerSpawner::Initialise(scene::Zone* zone) {
  if (objectPoolManager == nullptr)
    objectPoolManager = ScenePools();
  zone_ = zone;
  // Visitors the template does not name come from the zone's row; a zone without a row has no
  // lists to give, and a spawner left without its kind's list stays idle.
  const bool zoneHasRow =
      zone != nullptr && zone->zoneData != nullptr && zone->zoneData->ZoneRecord != nullptr;
  // Customers named in the template take precedence over the zone's list, whereas the thief list
  // is replaced whenever the zone has a row.
  if (customerTemplates.empty() && zoneHasRow)
    customerTemplates = zone->Customers();
  if (zoneHasRow)
    thiefTemplates = zone->Thieves();
  if (customerSpawnerType == CustomerSpawnerType::Thief && !zoneHasRow) {
    CheckOnce(false, "No thief templates were found");
    return;
  }
  if (customerSpawnerType == CustomerSpawnerType::Customer && customerTemplates.empty() &&
      !zoneHasRow) {
    CheckOnce(false, "No customer templates were found");
    return;
  }
  StartAutoSpawn(defaultDelay).Forget();
}

async::Task<> BaseCustomerSpawner::StartAutoSpawn(float delay) {
  // A spawner on an inactive object never starts, and one loop runs at a time.
  if (!gameObject().activeInHierarchy() || cancellationTokenSource_ != nullptr)
    co_return;
  // The source doubles as the running mark: it exists from before the first delay, so a second
  // call during that delay is turned away.
  cancellationTokenSource_ = std::make_unique<CancellationSource>();
  const CancellationToken token = cancellationTokenSource_->Token();
  // A cancelled wait unwinds the loop: DisableAutoSpawn has already let go of its source.
  co_await async::Delay(delay, token);
  auto loop = SpawnLoop(token);
  co_await std::move(loop);
}

async::Task<> BaseCustomerSpawner::SpawnLoop(CancellationToken token) {
  while (!token.IsCancelled()) {
    // The spawn is detached so that a slow load does not hold up the timer; the capacity check on
    // later passes sees it through pendingSpawns_.
    if (CanSpawnNewCustomer())
      RunSpawn().Forget();
    // Drawn anew on each pass, so arrivals are unevenly spaced: with the default range the pause
    // lies between 2 and 4.
    const float pause =
        engine::Random::Shared().Range(spawnDurationRange.min, spawnDurationRange.max);
    co_await async::Delay(pause, token);
  }
}

async::Task<> BaseCustomerSpawner::RunSpawn() {
  // Counted toward the capacity until it is set up, so slow loads never overshoot.
  ++pendingSpawns_;
  const std::shared_ptr<bool> alive = alive_;
  try {
    auto spawning = SpawnCustomerWithDemand();
    co_await std::move(spawning);
  } catch (const std::exception& error) {
    if (*alive)
      engine::Debug::LogWarning(
          fmt::format("[{0}] a spawn failed: {1}", gameObject().name(), error.what()));
  }
  // Reached after a success, a null result or a caught exception alike. A count left raised would
  // take one place from the capacity for the rest of the spawner's life.
  if (*alive)
    --pendingSpawns_;
}

void BaseCustomerSpawner::DisableAutoSpawn() {
  if (cancellationTokenSource_ == nullptr)
    return;
  cancellationTokenSource_->Cancel();
  // Letting go of the source lets StartAutoSpawn begin a new loop later; the old loop keeps its
  // own token and sees the cancellation there.
  cancellationTokenSource_.reset();
}

void BaseCustomerSpawner::OnDestroy() {
  // Cancelling stops only the loop, as RunSpawn takes no token. Spawns still loading learn from
  // the alive flag that they must not touch the spawner again.
  DisableAutoSpawn();
  *alive_ = false;
}

bool BaseCustomerSpawner::CanSpawnNewCustomer() {
  if (zone_ == nullptr)
    return false;
  // Visitors still loading count as waiting, and the sum must be below both limits. With 3
  // waiting, 1 pending and a maximum of 7, five free tables allow a spawn and four do not.
  const int waiting = zone_->WaitingCustomerAmount() + pendingSpawns_;
  return waiting < zone_->GetFreeTablesAmount() && waiting < maxWaitingCustomer;
}

async::Task<world::ObjectBrain*> BaseCustomerSpawner::SpawnRandomCustomer() {
  const bool thief = customerSpawnerType == CustomerSpawnerType::Thief;
  co_return co_await SpawnRandomHuman(thief ? thiefTemplates : customerTemplates);
}

async::Task<engine::GameObject*> BaseCustomerSpawner::SpawnFromPool(std::string key,
                                                                    glm::vec3 position,
                                                                    glm::quat rotation) {
  if (objectPoolManager == nullptr)
    objectPoolManager = ScenePools();
  if (objectPoolManager == nullptr)
    co_return nullptr;
  co_return co_await objectPoolManager->Spawn(std::move(key), position, rotation);
}

// The list is taken by value so that the coroutine owns it: templates[index] stays valid after the
// wait even if the spawner's lists were replaced or destroyed meanwhile.
async::Task<world::ObjectBrain*> BaseCustomerSpawner::SpawnRandomHuman(
    std::vector<std::string> templates) {
  if (!CheckOnce(!templates.empty(), "No templates were found"))
    co_return nullptr;
  const int index = engine::Random::Shared().Range(0, static_cast<int>(templates.size()));
  const glm::vec3 position = GetRandomSpawnShipperPosition();
  const glm::quat rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  const std::shared_ptr<bool> alive = alive_;
  engine::GameObject* copy = nullptr;
  try {
    auto spawning = SpawnFromPool(templates[index], position, rotation);
    copy = co_await std::move(spawning);
  } catch (const std::exception& error) {
    // Handled here rather than in RunSpawn, so the log names the template that failed and the
    // caller just sees null.
    engine::Debug::LogError(fmt::format("[CustomerSpawner] {0} could not be spawned: {1}",
                                        templates[index], error.what()));
    co_return nullptr;
  }
  if (copy == nullptr)
    co_return nullptr;  // unknown key: that spawn ends
  // A visitor arriving after its spawner was switched off or destroyed goes back to its pool.
  if (!*alive || !isActiveAndEnabled()) {
    // The alive flag is tested first in the condition above, because isActiveAndEnabled reads the
    // spawner itself.
    world::ReturnToPool(*copy);
    co_return nullptr;
  }
  // Pooled copies are reused, so a scale left over from an earlier use is reset before the visitor
  // appears.
  copy->transform().SetLocalScale(glm::vec3(1));
  auto* brain = copy->GetComponent<world::ObjectBrain>();
  if (brain == nullptr) {
    engine::Debug::LogError(
        fmt::format("[CustomerSpawner] {0} has no object brain", templates[index]));
    world::ReturnToPool(*copy);
    co_return nullptr;
  }
  brain->Initialise(zone_);
  co_return brain;
}

// The default brings nobody: the loop runs, but visitors come only from an override.
async::Task<world::ObjectBrain*> BaseCustomerSpawner::SpawnCustomerWithDemand() {
  co_return nullptr;
}

}  // namespace zorrel::scene
