/*
 * Turns rectangles on scene objects into walkable grids and steers agents over them. A surface's
 * build, immediate or queued, collects the rectangles, replaces the grid and raises the world's
 * version, which agents compare with the version they planned at to know when to plan again. Each
 * frame an agent's `Update` plans if needed, picks a velocity and walks its corners. The world's
 * hook then runs at most one queued rebuild and cuts back moves made by other code. The two halves
 * share `surfacePosition_`: any code here that places an agent must refresh it, or the next pass
 * treats the placement as a foreign move.
 */
#include "platform/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace zorrel::navigation {
namespace {

// The rectangle of a component on its object, in world space (turned with the object's yaw,
// scaled by its x and z scale).
GroundRect WorldRectOf(const engine::Component& owner, glm::vec3 center, glm::vec2 size) {
  const engine::Transform& t = owner.transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 forward = t.forward();
  GroundRect rect;
  rect.center = t.TransformPoint(center);
  // Absolute, because a mirrored object has a negative scale and half extents must not be. Size
  // (4, 2) under scale (-1, 1, 3) gives (2, 3).
  rect.halfExtents = glm::abs(glm::vec2(size.x * scale.x, size.y * scale.z)) * 0.5f;
  // Yaw measured so that the grid's local frame matches the object's right/forward axes.
  rect.yaw = std::atan2(forward.x, forward.z);
  return rect;
}

template <class T>
void Collect(const NavMeshSurface& surface, std::vector<GroundRect>& out) {
  const std::vector<T*> found = surface.collectChildrenOnly
                                    ? surface.gameObject().GetComponentsInChildren<T>()
                                    : engine::FindObjectsOfType<T>();
  for (T* item : found) {
    if (!item->enabled())
      continue;
    // Resolved at compile time, since walkable areas have no `carving` member to test.
    if constexpr (std::is_same_v<T, NavMeshObstacle>) {
      if (!item->carving)
        continue;
    }
    out.push_back(item->WorldRect());
  }
}

}  // namespace

GroundRect NavWalkableArea::WorldRect() const {
  return WorldRectOf(*this, center, size);
}
GroundRect NavMeshObstacle::WorldRect() const {
  return WorldRectOf(*this, center, size);
}

// --- surfaces ---

void NavMeshSurface::BuildNavMesh() {
  NavigationWorld::Current().Build(*this);
}

std::shared_ptr<NavMeshBuildOperation> NavMeshSurface::UpdateNavMesh() {
  return NavigationWorld::Current().Queue(*this);
}

// The world's version stays as it is, so this alone does not make agents plan again.
void NavMeshSurface::RemoveData() {
  grid_ = NavGrid();
  ++version_;
}

void NavMeshSurface::OnEnable() {
  NavigationWorld::Current().Add(*this);
}
void NavMeshSurface::OnDisable() {
  NavigationWorld::Current().Remove(*this);
}

// --- world ---

NavigationWorld::NavigationWorld() {
  hook_ = engine::Host::Current().AddHook(engine::FramePhase::Update, [this] { RunFrame(); });
}
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Current() {
  return engine::Host::Current().Get<NavigationWorld>();
}

void NavigationWorld::Add(NavMeshSurface& surface) {
  surfaces_.push_back(engine::Ref<NavMeshSurface>(surface));
  ++version_;
}

// Also sweeps out references whose surface is gone. The version rises so that agents stop relying
// on a path planned over this surface.
void NavigationWorld::Remove(NavMeshSurface& surface) {
  std::erase_if(surfaces_, [&](const engine::Ref<NavMeshSurface>& ref) {
    return ref.Get() == nullptr || ref.Get() == &surface;
  });
  ++version_;
}

// Held as a plain pointer, so an agent has to be removed before it is destroyed; `OnDisable` does
// that.
void NavigationWorld::Add(NavMeshAgent& agent) {
  agents_.push_back(&agent);
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
  std::erase(agents_, &agent);
}

void NavigationWorld::RunFrame() {
  // Rebuilds come first, so the moves below are cut against the new ground in the same frame.
  RunQueue();
  // After the components' updates, so what they moved this frame is on the surface before the
  // late updates and the next physics step see it. Keeping calls out to nobody, so the list
  // holds still while it is walked.
  for (NavMeshAgent* agent : agents_)
    agent->KeepOnSurface(*this);
}

void NavigationWorld::Build(NavMeshSurface& surface) {
  std::vector<GroundRect> walkable;
  std::vector<GroundRect> obstacles;
  Collect<NavWalkableArea>(surface, walkable);
  Collect<NavMeshObstacle>(surface, obstacles);
  // The old grid is replaced whole. Agents hold their corners by value, so a path in use stays
  // readable until its agent plans again.
  surface.grid_ = NavGrid::Build(walkable, obstacles, surface.settings);
  ++surface.version_;
  ++version_;
}

std::shared_ptr<NavMeshBuildOperation> NavigationWorld::Queue(NavMeshSurface& surface) {
  auto operation = std::make_shared<NavMeshBuildOperation>();
  queue_.push_back({engine::Ref<NavMeshSurface>(surface), operation});
  return operation;
}

void NavigationWorld::RunQueue() {
  if (queue_.empty())
    return;
  // One rebuild a frame, in the order asked; later requests wait their turn.
  Pending next = std::move(queue_.front());
  // Taken out before the build and the callbacks: a `completed` handler may queue another rebuild,
  // which would grow the vector. That request then runs in a later frame.
  queue_.erase(queue_.begin());
  if (NavMeshSurface* surface = next.surface.Get())
    Build(*surface);
  // Set even when the surface is gone, so a caller waiting on the operation is still released.
  next.operation->done_ = true;
  next.operation->completed_.Invoke();
}

// A surface that is walkable at the point wins; otherwise the first one with data is returned. A
// non-null result therefore does not prove the point is walkable, which is why `isOnNavMesh` tests
// the grid again.
const NavMeshSurface* NavigationWorld::SurfaceAt(glm::vec3 point) const {
  const NavMeshSurface* fallback = nullptr;
  for (const auto& ref : surfaces_) {
    const NavMeshSurface* surface = ref.Get();
    if (surface == nullptr || !surface->HasData())
      continue;
    if (surface->grid().IsWalkable(point))
      return surface;
    if (fallback == nullptr)
      fallback = surface;
  }
  return fallback;
}

// Takes the first surface in enabling order that has a point in reach, even if a later one has a
// nearer point.
bool NavigationWorld::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result) const {
  for (const auto& ref : surfaces_) {
    const NavMeshSurface* surface = ref.Get();
    if (surface != nullptr && surface->grid().SamplePosition(point, maxDistance, result))
      return true;
  }
  return false;
}

// The path stays on the one grid chosen by `from`; it never crosses to another surface.
bool NavigationWorld::CalculatePath(glm::vec3 from, glm::vec3 to,
                                    std::vector<glm::vec3>& corners) const {
  const NavMeshSurface* surface = SurfaceAt(from);
  return surface != nullptr && surface->grid().FindPath(from, to, corners);
}

// --- agents ---

bool NavMeshAgent::isOnNavMesh() const {
  const NavMeshSurface* surface = NavigationWorld::Current().SurfaceAt(transform().position());
  return surface != nullptr && surface->grid().IsWalkable(transform().position());
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!isActiveAndEnabled())
    return false;
  destination_ = target;
  wantsPath_ = true;
  pathPending_ = true;
  // Infinity until planned, so a caller polling for arrival right after the request does not
  // mistake the old distance for the new one.
  remainingDistance_ = std::numeric_limits<float>::infinity();
  measured_ = false;
  return true;
}

// Velocity is kept, so a moving agent slows down at its acceleration in the following updates
// instead of halting. Clearing `wantsPath_` also stops rebuilds from bringing the path back.
void NavMeshAgent::ResetPath() {
  wantsPath_ = false;
  pathPending_ = false;
  hasPath_ = false;
  corners_.clear();
  nextCorner_ = 0;
  remainingDistance_ = 0;
  measured_ = false;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  transform().SetPosition(position);
  // Recorded so that `KeepOnSurface` sees no foreign move and leaves the warp alone.
  surfacePosition_ = transform().position();
  velocity_ = glm::vec3(0);
  ResetPath();
  return NavigationWorld::Current().SurfaceAt(position) != nullptr;
}

void NavMeshAgent::OnEnable() {
  velocity_ = glm::vec3(0);
  // Whatever moved the object while the agent was off is accepted as its starting place.
  surfacePosition_ = transform().position();
  NavigationWorld::Current().Add(*this);
}

void NavMeshAgent::OnDisable() {
  NavigationWorld::Current().Remove(*this);
  velocity_ = glm::vec3(0);
  ResetPath();
}

void NavMeshAgent::KeepOnSurface(const NavigationWorld& world) {
  engine::Transform& t = transform();
  const glm::vec3 at = t.position();
  if (at == surfacePosition_)
    return;
  glm::vec3 kept = at;
  glm::vec3 start = surfacePosition_;
  if (const NavMeshSurface* surface = world.SurfaceAt(start)) {
    const NavGrid& grid = surface->grid();
    // The slide needs a walkable start, so a start that lost its ground is first snapped to the
    // nearest point in reach. With none in reach, `kept` is still `at` and the move stands.
    if (grid.IsWalkable(start) || grid.SamplePosition(start, kOffSurfaceReach, start))
      grid.MoveAlongSurface(start, at, kept);
  }
  if (kept != at)
    t.SetPosition(kept);
  surfacePosition_ = t.position();
}

void NavMeshAgent::Plan() {
  const NavigationWorld& world = NavigationWorld::Current();
  pathPending_ = false;
  // Stored before the search, so a failed search is not repeated every frame, only after the
  // version changes or a new request.
  plannedVersion_ = world.version();
  // Corner 0 is the path's own start, so walking begins towards corner 1.
  nextCorner_ = 1;
  // Room for the corners of most routes from the first plan on, so planning again reuses it.
  constexpr std::size_t kUsualCorners = 16;
  if (corners_.capacity() < kUsualCorners)
    corners_.reserve(kUsualCorners);
  // The `complete` flag is not asked for: a partial path counts as a path, and the remaining
  // distance then runs to its end, not to `destination_`.
  hasPath_ = world.CalculatePath(transform().position(), destination_, corners_);
  if (!hasPath_) {
    corners_.clear();
    remainingDistance_ = std::numeric_limits<float>::infinity();
    measured_ = false;
    return;
  }
  Measure(transform().position());
}

// Straight to the next corner, then leg by leg. Zero once the last corner is passed.
float NavMeshAgent::DistanceAlongPath(glm::vec3 from) const {
  if (nextCorner_ >= corners_.size())
    return 0;
  float total = glm::length(corners_[nextCorner_] - from);
  for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i)
    total += glm::length(corners_[i] - corners_[i - 1]);
  return total;
}

void NavMeshAgent::Measure(glm::vec3 from) {
  remainingDistance_ = DistanceAlongPath(from);
  measuredFrom_ = from;
  measuredCorner_ = nextCorner_;
  measured_ = true;
}

void NavMeshAgent::Update() {
  const float dt = engine::Time::deltaTime();
  const NavigationWorld& world = NavigationWorld::Current();
  // A new path after a request, and again whenever a surface was rebuilt under the agent.
  if (wantsPath_ && (pathPending_ || world.version() != plannedVersion_))
    Plan();

  engine::Transform& t = transform();
  glm::vec3 position = t.position();
  glm::vec3 desired(0);
  if (hasPath_ && !isStopped_ && nextCorner_ < corners_.size()) {
    // Unmoved since the last frame's walk, the agent has its distance already.
    if (!measured_ || position != measuredFrom_ || nextCorner_ != measuredCorner_)
      Measure(position);
    glm::vec3 toCorner = corners_[nextCorner_] - position;
    toCorner.y = 0;
    const float cornerDistance = glm::length(toCorner);
    if (remainingDistance_ > stoppingDistance && cornerDistance > 1e-5f) {
      float targetSpeed = speed;
      if (autoBraking && acceleration > 0) {
        // The speed from which the agent can just stop in the distance left, v = sqrt(2ad). With
        // acceleration 8 and 0.25 left it is 2, below the default speed of 3.5. The floor of 0.1
        // keeps the last stretch from taking ever longer.
        const float brake =
            std::sqrt(2.0f * acceleration * std::max(0.0f, remainingDistance_ - stoppingDistance));
        targetSpeed = std::min(targetSpeed, std::max(brake, 0.1f));
      }
      desired = toCorner / cornerDistance * targetSpeed;
    }
  }

  // Velocity follows the wanted velocity at the agent's acceleration.
  const glm::vec3 change = desired - velocity_;
  const float changeLength = glm::length(change);
  const float maxChange = acceleration * dt;
  // At acceleration 8 and a frame of 0.02 the velocity changes by at most 0.16. Smaller changes
  // are taken whole, so it lands on the wanted value without overshoot.
  velocity_ = changeLength <= maxChange || changeLength < 1e-6f
                  ? desired
                  : velocity_ + change / changeLength * maxChange;

  if (dt > 0 && glm::length(velocity_) > 1e-6f) {
    float step = glm::length(velocity_) * dt;
    const glm::vec3 direction = glm::normalize(velocity_);
    // Walk the step along the corners so a fast agent never cuts through a corner.
    while (step > 0 && hasPath_ && nextCorner_ < corners_.size()) {
      glm::vec3 toCorner = corners_[nextCorner_] - position;
      toCorner.y = 0;
      const float d = glm::length(toCorner);
      // With a step of 0.5 and the corner 0.2 away, the agent takes the corner's position, height
      // included, and spends the remaining 0.3 on the next leg. The velocity turns with the leg
      // but keeps its length.
      if (d <= step) {
        position = corners_[nextCorner_];
        step -= d;
        ++nextCorner_;
        if (nextCorner_ < corners_.size()) {
          const glm::vec3 next = corners_[nextCorner_] - position;
          if (glm::length(next) > 1e-6f)
            velocity_ = glm::normalize(next) * glm::length(velocity_);
        }
      } else {
        // On a path only the length of the velocity counts, not its direction. Here d exceeds a
        // positive step, so the division is sound.
        position += toCorner / d * step;
        step = 0;
      }
    }
    // Without a path, leftover velocity carries the agent straight on while it fades.
    if (!hasPath_)
      position += direction * step;
    t.SetPosition(position);
    // Marks the step as the agent's own. It is read back from the transform because
    // `KeepOnSurface` compares positions exactly.
    surfacePosition_ = t.position();
    if (hasPath_) {
      Measure(position);
    } else {
      remainingDistance_ = 0;
      measured_ = false;
    }
    // The path remains set after arrival, with no corner left and a distance of zero. A zero
    // velocity also leaves the heading untouched below.
    if (hasPath_ && nextCorner_ >= corners_.size())
      velocity_ = glm::vec3(0);

    if (updateRotation && angularSpeed > 0) {
      glm::vec3 flat(velocity_.x, 0, velocity_.z);
      if (glm::length(flat) > 1e-4f) {
        const glm::quat target = engine::LookRotation(flat);
        const glm::quat current = t.rotation();
        const float angle =
            glm::degrees(glm::angle(glm::normalize(glm::inverse(current) * target)));
        const float maxTurn = angularSpeed * dt;
        // At 120 degrees per second and a frame of 0.02 the limit is 2.4 degrees; a target 30
        // degrees away is approached by a fraction of 0.08.
        t.SetRotation(angle <= maxTurn ? target : glm::slerp(current, target, maxTurn / angle));
      }
    }
  }
}

}  // namespace zorrel::navigation

// Templates and scenes name the walkable areas, obstacles, surfaces and walkers by type.
namespace zorrel::navigation {
namespace {
// Nothing reads the value; the initialiser exists for its side effect, registering the types
// during static initialisation.
[[maybe_unused]] const bool kComponentsRegistered = [] {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<NavWalkableArea>();
  registry.Register<NavMeshObstacle>();
  registry.Register<NavMeshSurface>();
  registry.Register<NavMeshAgent>();
  return true;
}();
}  // namespace
}  // namespace zorrel::navigation
