// A piece of behaviour attached to a game object: the lifecycle callbacks the frame loop calls,
// the object's services reached through it (transform, sibling components), its own lifetime,
// and delayed calls by name. Game behaviours derive from it and override what they need.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Object.h"

namespace zorrel::engine {

class GameObject;
class Transform;
class Collider;
class ObjectWorld;
class CloneMap;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The name and tag of the object it is attached to.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // A disabled component keeps its place but gets no enable, update or start callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in its hierarchy (its enable callback has run).
  bool isActiveAndEnabled() const { return live_; }

  // Whether the frame loop calls this component's fixed update, update and late update. One with
  // nothing to do for a while steps out of them without being disabled: its enable state, start,
  // triggers, delayed calls and listeners are untouched. A change takes effect at once, in the
  // phase being run too (let back in before its turn, it runs in it), and outlives disabling.
  bool ticking() const { return ticking_; }
  void SetTicking(bool ticking);

  // Lower runs first, in every phase. Declared per type with `static constexpr int
  // kExecutionOrder = -999;` in the class; 0 when not declared.
  int executionOrder() const { return executionOrder_; }

  // Cancelled when this component is destroyed (or its object is).
  CancellationToken Lifetime();

  // Sibling and related components (see GameObject for the meaning of each).
  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Calls `call` after `delay` seconds of scaled time, keyed by `methodName` for IsInvoking and
  // CancelInvoke. Dropped, never run, once this component is destroyed.
  void Invoke(std::string_view methodName, float delay, std::function<void()> call);
  // As Invoke, then again every `repeatRate` seconds until cancelled.
  void InvokeRepeating(std::string_view methodName, float delay, float repeatRate,
                       std::function<void()> call);
  bool IsInvoking(std::string_view methodName) const;
  bool IsInvoking() const;
  void CancelInvoke(std::string_view methodName);
  void CancelInvoke();

  // Lifecycle, called by the frame loop. Awake runs once, when the object is first active;
  // Start once, before the first update of this component.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A type that does not override these is taken off that phase's list after the first call.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Sent by the physics step to every component of both objects, enabled or not. A type that
  // does not override the stay is not sent it again after the first.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Copies the configured fields of `source` (a component of the same type) for Instantiate.
  // The default copies what the type registered with the component registry.
  virtual void CopyFrom(const Component& source, const CloneMap& map);

 private:
  friend class ObjectWorld;
  friend class GameObject;

  enum PhaseBit : unsigned char { kFixedBit = 1, kUpdateBit = 2, kLateBit = 4, kStayBit = 8 };

  GameObject* gameObject_ = nullptr;
  int executionOrder_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable ran, OnDisable not yet
  bool isTransform_ = false;
  bool ticking_ = true;
  unsigned char unusedPhases_ = 0;  // phases (and the trigger stay) whose base no-op ran
  // Place in each phase list; -2 while waiting to join; ObjectWorld::kRestoredBase - place while
  // back in its own place, waiting for the next frame.
  int listIndex_[3] = {-1, -1, -1};
  std::unique_ptr<CancellationSource> lifetime_;  // made on first use
  // Makes a fresh component of the same type, for Instantiate (set by AddComponent<T>).
  std::unique_ptr<Component> (*factory_)() = nullptr;
};

}  // namespace zorrel::engine

#include "platform/engine/Transform.h"
