// The run's object table: owns every object, hands out handles, keeps the per-phase lists of
// components in execution order, runs their callbacks for the Host, carries out destroys at the
// end of the frame and holds the loaded scenes. Game code reaches it through GameObject,
// Component and SceneManager; only the engine calls it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace zorrel::engine {

class Component;
class GameObject;
class Transform;
class CloneMap;

class ObjectWorld {
 public:
  ObjectWorld();
  ~ObjectWorld();
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  static ObjectWorld& Current();

  Object* Resolve(ObjectHandle handle) const {
    if (handle.slot >= slots_.size())
      return nullptr;
    const Slot& slot = slots_[handle.slot];
    return slot.serial == handle.serial && handle.serial != 0 ? slot.object : nullptr;
  }

  // Objects and components.
  GameObject& CreateObject(std::string_view name, Scene scene, Transform* parent);
  void Attach(GameObject& object, std::unique_ptr<Component> component, int executionOrder);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  // Follows a change of the component's `ticking()` in the phase lists it is on.
  void ApplyTicking(Component& component);
  // After a transform moved to a new parent or scene: brings the subtree's activity up to date.
  void RefreshActivity(GameObject& object);
  void Destroy(Object& object, float delay);
  void DestroyImmediate(Object& object);
  void DestroyAll();
  int objectCount() const { return objectCount_; }

  // The frame, in the Host's order.
  void BeginFrame();  // joins components enabled since the last frame, then runs start callbacks
  void FixedUpdate();
  void Update();
  void RunInvokes(double now);
  void LateUpdate();
  void EndOfFrame(double now);  // destroys due at the end of this frame
  // Last in the frame: scenes whose loading finished and that may activate now.
  void ActivatePendingScenes() {
    if (sceneStep)
      sceneStep();
  }
  std::function<void()> sceneStep;  // set by the scene loader

  // Copies an object tree with its components, asleep: the copy's root is left inactive so
  // that the caller can copy fields and place it before waking it. `copied` gets each pair of
  // original and copied component.
  struct CopiedComponent {
    const Component* from;
    Component* to;
  };
  GameObject& CopyTree(const GameObject& source, Transform* parent, Scene scene, CloneMap& map,
                       std::vector<CopiedComponent>& copied);

  // Delayed calls by name, owned by a component.
  void AddInvoke(Component& owner, std::string_view name, double due, float repeatRate,
                 std::function<void()> call);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelAllInvokes(const Component& owner);

  // Application notifications, to every component that is active and enabled.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Scenes.
  struct SceneData {
    int id = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;     // listed as loaded
    bool activated = false;  // its objects are awake and active
    bool keepAlive = false;
    std::vector<Transform*> roots;
  };
  SceneData* FindScene(int id);
  const SceneData* FindScene(int id) const;
  // A new scene; `activated` false keeps its objects asleep until ActivateScene.
  Scene AddScene(std::string_view name, std::string_view path, int buildIndex, bool activated);
  void ActivateScene(Scene scene);
  // Destroys every object of the scene at once (it stays known, unlisted, until forgotten).
  void ClearScene(Scene scene);
  void ForgetScene(Scene scene);
  std::vector<std::unique_ptr<SceneData>>& scenes() { return scenes_; }
  Scene activeScene() const { return Scene(activeScene_); }
  void SetActiveSceneId(int id) { activeScene_ = id; }
  Scene keepAliveScene() const { return Scene(keepAliveScene_); }
  std::vector<Transform*>& RootsOf(Scene scene);
  // Moves a root object (and its subtree) into another scene, at the end of its roots.
  void MoveToScene(GameObject& root, Scene scene);

 private:
  struct Slot {
    std::uint64_t serial = 0;
    Object* object = nullptr;
    std::unique_ptr<GameObject> owned;  // objects only; components belong to their object
  };
  // One phase's components in execution order, then creation order. Components that join
  // during a frame wait in `pending` until the next frame begins. One bit per place in `runs`
  // marks the members the walk calls (present and ticking): it jumps over holes and resting
  // members without reading them, however many there are.
  struct PhaseList {
    std::vector<Component*> items;
    std::vector<std::uint64_t> runs;
    std::vector<Component*> pending;
    // Places emptied since the last merge.
    std::size_t holes = 0;
    // The places left since the last merge, by whom: one that comes back before the next merge
    // takes its own place again (its run bit set by that merge), so an actor stopping and
    // walking on in one frame costs no merge of the whole list. `restored` lists those places.
    struct Vacated {
      ObjectHandle component;
      std::size_t place;
    };
    std::vector<Vacated> vacated;
    std::vector<std::size_t> restored;
    // Scratch of the merge, kept so a merge takes no allocation once grown.
    std::vector<Component*> merged;
    std::vector<std::uint64_t> mergedRuns;
    std::vector<std::size_t> places;
  };
  struct Invocation {
    ObjectHandle owner;
    std::string name;
    double due;
    float repeatRate;  // <= 0: once
    // Shared, so a call can run while it adds or cancels invokes, without a copy per call.
    std::shared_ptr<std::function<void()>> call;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    ObjectHandle handle;
    double due;
  };

  void Register(Object& object);
  void Unregister(Object& object);
  void Join(Component& component);
  void Leave(Component& component);
  // A component's list index while it is back in its own place, waiting for the next merge:
  // kRestoredBase - place.
  static constexpr int kRestoredBase = -3;
  // The place `component` left in `list` since the last merge, if it is still empty; taken off
  // the list of vacated places.
  static std::optional<std::size_t> TakeVacatedPlace(PhaseList& list, const Component& component);
  void MergePending(int phase);
  template <class Call>
  void RunPhase(int phase, Call call);
  // Activity changes collect what to enable and disable on top of two scratch stacks and run
  // them from there: a callback that switches other objects works above the batch that is
  // running and leaves it as it found it, so switching allocates nothing once the stacks grew.
  struct ActivityMark {
    std::size_t enable;
    std::size_t disable;
  };
  ActivityMark MarkActivity() const { return {enableStack_.size(), disableStack_.size()}; }
  void CollectActivity(GameObject& object, bool parentActive);
  void QueueEnable(Component& component);
  // Runs the batch collected since `mark` (disables, then awake and enable by execution order)
  // and takes it off the stacks.
  void ApplyActivity(ActivityMark mark);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  bool ParentActive(const GameObject& object) const;
  // False when the tree's teardown already runs further up the call stack.
  bool DestroyObjectNow(GameObject& object);
  // Destroys the scene's roots, and any made by their destroy callbacks; true if any went.
  bool DestroyRoots(int sceneId);
  void DestroyComponentNow(Component& component);
  void DrainDestroys();
  static void CollectChildrenFirst(GameObject& object, std::vector<GameObject*>& out);
  void CopyInto(const GameObject& source, GameObject& copy, CloneMap& map,
                std::vector<CopiedComponent>& copied);
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  int objectCount_ = 0;
  PhaseList phases_[3];
  struct PendingEnable {
    ObjectHandle handle;
    int executionOrder;
  };
  std::vector<PendingEnable> enableStack_;
  std::vector<ObjectHandle> disableStack_;
  std::vector<ObjectHandle> startQueue_;
  std::vector<ObjectHandle> starting_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<ObjectHandle> destroying_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Invocation> invocations_;
  std::vector<ObjectHandle> liveScratch_;
  bool draining_ = false;
  std::vector<std::unique_ptr<SceneData>> scenes_;
  int activeScene_ = 0;
  int keepAliveScene_ = 0;
  int nextSceneId_ = 0;
};

}  // namespace zorrel::engine
