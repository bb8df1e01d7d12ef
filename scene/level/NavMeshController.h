// The keeper of a level's walkable ground. Opening a zone, a point or a table changes what can
// be walked on, so the level's navigation surface is rebuilt; this runs one rebuild at a time,
// folds the requests that arrive meanwhile into one follow-up rebuild, and tells whoever waits
// for the level's first mesh when it is there. The level controller resets it on unload.
#pragma once

#include <functional>
#include <memory>

#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::navigation {
class NavMeshSurface;
class NavMeshBuildOperation;
}  // namespace zorrel::navigation

namespace zorrel::scene {

using SimpleCallback = std::function<void()>;

// One rebuild as a tween of the template engine: it never ends by time, and completes (running
// its completion on the main thread, in unscaled time) once the surface's rebuild is done.
class NavMeshSurfaceTweenCase final : public core::TweenCase {
 public:
  explicit NavMeshSurfaceTweenCase(navigation::NavMeshSurface& navMeshSurface);

  bool Validate() override { return true; }
  // A surface destroyed mid-rebuild ends the wait too: nothing more will be built on it.
  void Invoke(float deltaTime) override;
  void DefaultComplete() override {}

 private:
  engine::Ref<navigation::NavMeshSurface> navMeshSurface_;
  std::shared_ptr<navigation::NavMeshBuildOperation> operation_;
};

class NavMeshController {
 public:
  NavMeshController() = delete;

  static void Initialise(navigation::NavMeshSurface* navMeshSurface);
  // The level's first build. Asked for while a build runs, it joins the follow-up build, which
  // then counts as the first.
  static void CalculateNavMesh(SimpleCallback simpleCallback);
  // A rebuild after the ground changed. Asked for while a build runs, it joins the one
  // follow-up build that starts when the running one ends; each caller is called back once.
  static void RecalculateNavMesh(SimpleCallback simpleCallback);
  // Calls `callback` now when the first mesh is built, else once it is; the handle drops a
  // callback that has not run yet.
  [[nodiscard]] static Subscription InvokeOrSubscribe(SimpleCallback callback);
  // Kills the running and follow-up builds and forgets every callback that waits.
  static void Reset();

  static navigation::NavMeshSurface* NavMeshSurface();
  static bool IsNavMeshCalculated();
  // Waiting for the first mesh; told once, then emptied.
  [[nodiscard]] static Subscription OnNavMeshRecalculated(SimpleCallback callback);
  // Whether a build runs now (a follow-up may wait behind it).
  static bool IsRecalculating();
};

}  // namespace zorrel::scene
