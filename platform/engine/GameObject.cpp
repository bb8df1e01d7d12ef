/*
 * Creates, finds and messages game objects, leaving creation, activation and attachment to the
 * current ObjectWorld. Trigger events fan out to the components through handles, so callbacks may
 * destroy siblings. The searches walk the hierarchy from the scene roots and see only objects
 * active in it.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/ObjectWorld.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

GameObject::GameObject(std::string_view name) : name_(name) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name) {
  ObjectWorld& world = ObjectWorld::Current();
  return world.CreateObject(name, world.activeScene(), nullptr);
}

GameObject& GameObject::Create(std::string_view name, Scene scene) {
  return ObjectWorld::Current().CreateObject(name, scene, nullptr);
}

GameObject& GameObject::Create(std::string_view name, Transform& parent) {
  return ObjectWorld::Current().CreateObject(name, Scene(), &parent);
}

void GameObject::SetActive(bool active) {
  ObjectWorld::Current().SetActive(*this, active);
}

CancellationToken GameObject::Lifetime() {
  if (!lifetime_) {
    lifetime_ = std::make_unique<CancellationSource>();
    if (dying_)
      lifetime_->Cancel();
  }
  return lifetime_->Token();
}

void GameObject::RenewLifetime() {
  // With no source made yet, no token has been handed out and there is nothing to renew.
  if (lifetime_)
    lifetime_->Renew();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, int executionOrder) {
  // Taken before the move, which leaves `component` null; the object itself stays where it is on
  // the heap.
  Component& ref = *component;
  Attach(std::move(component), executionOrder);
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
  ObjectWorld::Current().Attach(*this, std::move(component), executionOrder);
}

namespace {
template <class Send>
void SendToAll(GameObject& object, Send send) {
  // Handles, because a trigger callback may destroy a sibling at once. Trigger events come every
  // fixed step for every standing contact, so the usual handful of components is held on the
  // stack and only a larger object takes the heap.
  constexpr std::size_t kOnStack = 16;
  // The count is fixed before the first callback, so a component added by a callback does not get
  // this event.
  const std::size_t count = object.components().size();
  std::array<ObjectHandle, kOnStack> local;
  std::vector<ObjectHandle> heap;
  if (count > kOnStack)
    heap.resize(count);
  // 16 components still fit the stack array; a 17th moves them all to the vector.
  ObjectHandle* handles = count > kOnStack ? heap.data() : local.data();
  for (std::size_t i = 0; i < count; ++i)
    handles[i] = object.components()[i]->Handle();
  ObjectWorld& world = ObjectWorld::Current();
  for (std::size_t i = 0; i < count; ++i) {
    // Resolved just before its turn, so a component destroyed by an earlier callback is skipped.
    if (auto* component = static_cast<Component*>(world.Resolve(handles[i])))
      send(*component);
  }
}
}  // namespace

void GameObject::SendTriggerEnter(Collider& other) {
  SendToAll(*this, [&](Component& c) { c.OnTriggerEnter(other); });
}
// The first stay goes to every component, and those that do not override it mark themselves
// through the base version. With one overriding component out of two, the first stay calls both
// and the second calls one; with none overriding, the flag drops after the first and later stays
// return at once.
void GameObject::SendTriggerStay(Collider& other) {
  if (!hearsTriggerStay_)
    return;
  SendToAll(*this, [&](Component& c) {
    if ((c.unusedPhases_ & Component::kStayBit) == 0)
      c.OnTriggerStay(other);
  });
  // Worked out from components_ after the callbacks, since they may have changed the list.
  SetHearsTriggerStay(std::any_of(components_.begin(), components_.end(), [](const auto& c) {
    return (c->unusedPhases_ & Component::kStayBit) == 0;
  }));
}
void GameObject::SetHearsTriggerStay(bool hears) {
  if (hears == hearsTriggerStay_)
    return;
  hearsTriggerStay_ = hears;
  // The stamp moves only when the flag really flips, so an unchanged stamp means no object's
  // answer has changed. Relaxed order makes the count itself atomic but orders no other data
  // around it.
  stayHearingStamp_.fetch_add(1, std::memory_order_relaxed);
}
void GameObject::SendTriggerExit(Collider& other) {
  SendToAll(*this, [&](Component& c) { c.OnTriggerExit(other); });
}

namespace {
// Depth first, parent before children. An inactive object ends the walk for its whole subtree, and
// once `stop` is set the remaining siblings return on entry. The child list is iterated in place,
// so `match` must not change the hierarchy.
template <class Match>
void VisitActiveObjects(Transform& at, Match& match, bool& stop) {
  GameObject& object = at.gameObject();
  if (stop || !object.activeInHierarchy())
    return;
  if (match(object)) {
    stop = true;
    return;
  }
  for (Transform* child : at.children())
    VisitActiveObjects(*child, match, stop);
}

template <class Match>
void VisitAllActive(Match match) {
  bool stop = false;
  SceneManager::VisitRootObjects([&](GameObject& root) {
    VisitActiveObjects(root.transform(), match, stop);
    // Returning true ends the walk over the roots as well.
    return stop;
  });
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  // A name with a slash is a path whose first part must be a root. "/A/B/C" and "A/B/C" both split
  // into first "A" and rest "B/C"; "/A" leaves rest empty and means the root itself, whereas plain
  // "A" matches at any depth.
  if (name.find('/') != std::string_view::npos) {
    const bool fromRoot = name.front() == '/';
    if (fromRoot)
      name.remove_prefix(1);
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : name.substr(slash + 1);
    GameObject* result = nullptr;
    SceneManager::VisitRootObjects([&](GameObject& root) {
      if (!root.activeInHierarchy() || root.name() != first)
        return false;
      Transform* found = rest.empty() ? &root.transform() : root.transform().Find(rest);
      // A miss under this root is not final: returning false lets another root of the same name be
      // tried.
      if (found == nullptr || !found->gameObject().activeInHierarchy())
        return false;
      result = &found->gameObject();
      return true;
    });
    return result;
  }
  GameObject* result = nullptr;
  VisitAllActive([&](GameObject& object) {
    if (object.name() != name)
      return false;
    result = &object;
    return true;
  });
  return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* result = nullptr;
  VisitAllActive([&](GameObject& object) {
    if (!object.CompareTag(tag))
      return false;
    result = &object;
    return true;
  });
  return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  VisitAllActive([&](GameObject& object) {
    if (object.CompareTag(tag))
      result.push_back(&object);
    // Never stops the walk, so all active matches are gathered, parents before their children.
    return false;
  });
  return result;
}

}  // namespace zorrel::engine
