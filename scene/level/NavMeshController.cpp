/*
 * Runs surface rebuilds as tweens, with the bookkeeping kept in the current engine host. Request
 * either starts a build or merges into followUp; Start moves the requests into running and makes
 * the tween, whose completion lands in OnBuildCompleted. That frees the slot, starts the follow-up
 * and then answers the callers. Initialise has to supply the surface before the first request, or
 * the build ends at once with an error.
 */
#include "scene/level/NavMeshController.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/tween/Tween.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/Host.h"
#include "platform/navigation/Navigation.h"

namespace zorrel::scene {

namespace {

// What one build answers when it ends: the callers it covers and whether it is the first mesh.
struct BuildRequests {
  std::vector<SimpleCallback> callbacks;
  bool isFirstBuild = false;
  bool pending = false;
};

struct NavMeshState {
  engine::Ref<navigation::NavMeshSurface> navMeshSurface;
  bool isNavMeshCalculated = false;
  Event<> onNavMeshRecalculated;
  core::TweenCasePtr navMeshTweenCase;
  bool navMeshRecalculating = false;
  BuildRequests running;
  BuildRequests followUp;
};

NavMeshState& State() {
  return engine::Host::Current().Get<NavMeshState>();
}

// Merging keeps the first-build mark: a plain recalculation joined by a first calculation counts
// as first. The pending flag is needed because a recalculation with an empty callback leaves no
// other trace.
void Add(BuildRequests& requests, bool isFirstBuild, SimpleCallback callback) {
  requests.pending = true;
  requests.isFirstBuild = requests.isFirstBuild || isFirstBuild;
  if (callback)
    requests.callbacks.push_back(std::move(callback));
}

void OnBuildCompleted();
void Start(BuildRequests requests);

void Request(bool isFirstBuild, SimpleCallback callback) {
  NavMeshState& state = State();
  if (state.navMeshRecalculating) {
    Add(state.followUp, isFirstBuild, std::move(callback));
    return;
  }
  BuildRequests requests;
  Add(requests, isFirstBuild, std::move(callback));
  Start(std::move(requests));
}

void Start(BuildRequests requests) {
  NavMeshState& state = State();
  state.running = std::move(requests);
  // Set before the surface check, because OnBuildCompleted takes over running and resets this flag
  // on the failing path too.
  state.navMeshRecalculating = true;
  navigation::NavMeshSurface* surface = state.navMeshSurface.Get();
  if (surface == nullptr) {
    // Nothing to build on: the callers are answered at once rather than waiting for good.
    engine::Debug::LogError("[NavMeshController] No navigation surface to build");
    OnBuildCompleted();
    return;
  }
  auto tweenCase = core::TweenCase::Make<NavMeshSurfaceTweenCase>(*surface);
  tweenCase->OnComplete([] { OnBuildCompleted(); });
  state.navMeshTweenCase = tweenCase->StartTween();
}

// Ends one build. Example: A is building when B and C ask; followUp holds both, so when A ends one
// build starts for B and C, and then A's callback runs.
void OnBuildCompleted() {
  NavMeshState& state = State();
  // Moved to a local because the Start below overwrites state.running with the follow-up's
  // requests.
  BuildRequests done = std::move(state.running);
  state.running = {};
  state.navMeshTweenCase = nullptr;
  state.navMeshRecalculating = false;
  // Set before the callbacks, so an InvokeOrSubscribe made inside one runs straight away instead
  // of waiting for an event about to be cleared.
  if (done.isFirstBuild)
    state.isNavMeshCalculated = true;
  // The follow-up starts before anyone is told, so a request made from a callback joins it.
  if (state.followUp.pending) {
    BuildRequests next = std::move(state.followUp);
    state.followUp = {};
    Start(std::move(next));
  }
  for (SimpleCallback& callback : done.callbacks)
    callback();
  if (done.isFirstBuild) {
    // Callbacks have run in between, so the state is looked up afresh. Plain recalculations do not
    // reach this event.
    NavMeshState& after = State();
    after.onNavMeshRecalculated.Invoke();
    after.onNavMeshRecalculated.Clear();
  }
}

}  // namespace

// The rebuild is launched here in the constructor, not when the tween starts, so making the case
// already costs a build.
NavMeshSurfaceTweenCase::NavMeshSurfaceTweenCase(navigation::NavMeshSurface& navMeshSurface)
    : navMeshSurface_(&navMeshSurface) {
  duration = std::numeric_limits<float>::max();
  delay = 0;
  isUnscaled = true;
  operation_ = navMeshSurface.UpdateNavMesh();
}

void NavMeshSurfaceTweenCase::Invoke(float) {
  if (isCompleted)
    return;
  // A null operation counts as finished; otherwise the endless duration would keep the callers
  // waiting.
  if (operation_ == nullptr || operation_->isDone() || navMeshSurface_.Get() == nullptr)
    Complete();
}

void NavMeshController::Initialise(navigation::NavMeshSurface* navMeshSurface) {
  State().navMeshSurface = navMeshSurface;
}

void NavMeshController::CalculateNavMesh(SimpleCallback simpleCallback) {
  Request(true, std::move(simpleCallback));
}

void NavMeshController::RecalculateNavMesh(SimpleCallback simpleCallback) {
  Request(false, std::move(simpleCallback));
}

Subscription NavMeshController::InvokeOrSubscribe(SimpleCallback callback) {
  if (!callback)
    return {};
  NavMeshState& state = State();
  if (state.isNavMeshCalculated) {
    callback();
    return {};
  }
  return state.onNavMeshRecalculated.Subscribe(std::move(callback));
}

Subscription NavMeshController::OnNavMeshRecalculated(SimpleCallback callback) {
  return State().onNavMeshRecalculated.Subscribe(std::move(callback));
}

// Tolerates a missing host, in which case there is nothing to clear. The surface reference stays,
// so a new level has to replace it through Initialise.
void NavMeshController::Reset() {
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return;
  NavMeshState& state = host->Get<NavMeshState>();
  if (state.navMeshTweenCase) {
    core::TweenCasePtr running = std::move(state.navMeshTweenCase);
    running->Kill();
  }
  state.running = {};
  state.followUp = {};
  state.onNavMeshRecalculated.Clear();
  state.navMeshRecalculating = false;
  state.isNavMeshCalculated = false;
}

navigation::NavMeshSurface* NavMeshController::NavMeshSurface() {
  return State().navMeshSurface.Get();
}

bool NavMeshController::IsNavMeshCalculated() {
  return State().isNavMeshCalculated;
}

bool NavMeshController::IsRecalculating() {
  return State().navMeshRecalculating;
}

}  // namespace zorrel::scene
