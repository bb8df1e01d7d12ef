// Navigation for the actors that walk: surfaces built at run time from the walkable areas and
// obstacles of the loaded scenes, and agents that follow paths on them. A rebuild runs as an
// asynchronous operation; one asked for while another runs is run after it, never dropped.
// An enabled agent also keeps its object on the surface when other code moves the object's
// transform: after the frame's updates each such move is cut at the edge and slides along it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/navigation/NavGrid.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::navigation {

class NavMeshSurface;
class NavigationWorld;

// A walkable floor rectangle on its object: `size` on x and z in the object's frame, centred at
// `center`; the object's turn about the vertical axis turns the rectangle.
class NavWalkableArea final : public engine::Component {
 public:
  glm::vec3 center{0};
  glm::vec2 size{1, 1};
  GroundRect WorldRect() const;
};
ZORREL_REFLECT(NavWalkableArea, center, size)

// Something actors walk around. Switching it off (or its object) opens the ground on the next
// rebuild, as carving obstacles do.
class NavMeshObstacle final : public engine::Component {
 public:
  glm::vec3 center{0};
  glm::vec2 size{1, 1};
  bool carving = true;
  GroundRect WorldRect() const;
};
ZORREL_REFLECT(NavMeshObstacle, center, size, carving)

// The asynchronous rebuild of a surface: done at the end of the frame's update after it was
// asked for (or after the rebuild before it).
class NavMeshBuildOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  Event<>& completed() { return completed_; }

 private:
  friend class NavigationWorld;
  bool done_ = false;
  Event<> completed_;
};

// The baked surface of a level: every walkable area and obstacle in the scenes loaded when it is
// built (or, with `collectChildrenOnly`, under its own object).
class NavMeshSurface final : public engine::Component {
 public:
  NavBuildSettings settings;
  bool collectChildrenOnly = false;

  // Builds at once.
  void BuildNavMesh();
  // Builds in the background of the frame; completes on the main thread.
  std::shared_ptr<NavMeshBuildOperation> UpdateNavMesh();
  void RemoveData();

  const NavGrid& grid() const { return grid_; }
  bool HasData() const { return !grid_.IsEmpty(); }
  std::uint64_t version() const { return version_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  NavGrid grid_;
  std::uint64_t version_ = 0;
};
ZORREL_REFLECT(NavMeshSurface, settings, collectChildrenOnly)

// A walker on the surface. While enabled it owns where its object may stand: its own walking
// keeps to its path, and a move of the transform by anyone else (a controller that writes the
// position, a push) is brought back onto the surface after the frame's updates, stopped at the
// edge and slid along it. `Warp` is the one way to put it somewhere else at once. A disabled
// agent leaves the transform to whoever moves it.
class NavMeshAgent final : public engine::Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool updateRotation = true;
  float radius = 0.3f;

  // Asks for a path to `target`; it is found in the agent's next update (path pending until
  // then). False when the agent is off or not on a surface.
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  void ResetPath();
  // Puts the agent at `position` at once, dropping its path; the place is not cut to the surface.
  bool Warp(glm::vec3 position);

  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const;
  // Along the path from the agent to its end; infinity while unknown.
  float remainingDistance() const { return remainingDistance_; }
  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  const std::vector<glm::vec3>& pathCorners() const { return corners_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // How far from its last place an agent looks for the surface when the ground went from under
  // it (a rebuild carved it away): from there it is pushed back onto the surface; farther, it
  // stands off the surface and nothing holds it.
  static constexpr float kOffSurfaceReach = 1.5f;

 private:
  friend class NavigationWorld;
  // Brings a move of the transform since the agent's last place back onto the surface.
  void KeepOnSurface(const NavigationWorld& world);
  void Plan();
  float DistanceAlongPath(glm::vec3 from) const;
  // Sets the remaining distance along the path from `from` and remembers where it was taken.
  void Measure(glm::vec3 from);

  glm::vec3 destination_{0};
  glm::vec3 velocity_{0};
  std::vector<glm::vec3> corners_;
  std::size_t nextCorner_ = 0;
  std::uint64_t plannedVersion_ = 0;
  float remainingDistance_ = std::numeric_limits<float>::infinity();
  // Where the remaining distance was measured along the current path: it holds while the agent
  // stands there before the same next corner.
  glm::vec3 measuredFrom_{0};
  std::size_t measuredCorner_ = 0;
  bool measured_ = false;
  // Where the agent last stood by its own doing (enable, warp, its walk or the last keeping):
  // a transform found elsewhere was moved by someone else.
  glm::vec3 surfacePosition_{0};
  bool wantsPath_ = false;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool isStopped_ = false;
};
ZORREL_REFLECT(NavMeshAgent, speed, acceleration, angularSpeed, stoppingDistance, autoBraking,
               updateRotation, radius)

// The navigation state of one run: the enabled surfaces and agents, and the rebuild queue.
class NavigationWorld {
 public:
  NavigationWorld();
  ~NavigationWorld();
  static NavigationWorld& Current();

  // The surface whose grid holds `point` (the first enabled one with data), or nullptr.
  const NavMeshSurface* SurfaceAt(glm::vec3 point) const;
  bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result) const;
  bool CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;
  std::uint64_t version() const { return version_; }

 private:
  friend class NavMeshSurface;
  friend class NavMeshAgent;
  void Add(NavMeshSurface& surface);
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  void RunFrame();
  void Remove(NavMeshSurface& surface);
  void Build(NavMeshSurface& surface);
  std::shared_ptr<NavMeshBuildOperation> Queue(NavMeshSurface& surface);
  void RunQueue();

  struct Pending {
    engine::Ref<NavMeshSurface> surface;
    std::shared_ptr<NavMeshBuildOperation> operation;
  };
  std::vector<engine::Ref<NavMeshSurface>> surfaces_;
  // Enabled agents in the order they were enabled; each takes itself out when disabled.
  std::vector<NavMeshAgent*> agents_;
  std::vector<Pending> queue_;
  std::uint64_t version_ = 0;
  Subscription hook_;
};

}  // namespace zorrel::navigation
