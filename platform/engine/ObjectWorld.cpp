#include "platform/engine/ObjectWorld.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {
namespace {

// Serials are unique across every Host of the process, so a handle kept from an earlier run
// never resolves to an object of a later one.
std::atomic<std::uint64_t> g_nextSerial{0};

// The component's bit for each phase's base no-op, in phase order: fixed, update, late.
constexpr unsigned char kPhaseBits[3] = {1, 2, 4};

bool RunsBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder())
    return a->executionOrder() < b->executionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
}

// Puts the list in running order. Components mostly join and queue their starts in that order
// already (made one after another, with one execution order), as a whole level does when it
// loads: such a list is only looked through.
template <class List, class RunsBeforeFn>
void SortToRunningOrder(List& list, RunsBeforeFn runsBefore) {
  if (!std::is_sorted(list.begin(), list.end(), runsBefore))
    std::sort(list.begin(), list.end(), runsBefore);
}

// Where `joiner` goes among the sorted members from `from` on (holes skipped): after every
// member that runs before it, so joiners go after the members they tie with.
std::size_t PlaceAmongMembers(const std::vector<Component*>& items, std::size_t from,
                              const Component* joiner) {
  std::size_t low = from;
  std::size_t high = items.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    std::size_t at = middle;
    while (at < high && items[at] == nullptr)
      ++at;
    if (at == high || RunsBefore(joiner, items[at])) {
      high = middle;
    } else {
      low = at + 1;
    }
  }
  return low;
}

void SetRunBit(std::vector<std::uint64_t>& runs, std::size_t place, bool on) {
  const std::uint64_t mask = std::uint64_t{1} << (place % 64);
  if (on) {
    runs[place / 64] |= mask;
  } else {
    runs[place / 64] &= ~mask;
  }
}

bool RunBit(const std::vector<std::uint64_t>& runs, std::size_t place) {
  return ((runs[place / 64] >> (place % 64)) & 1) != 0;
}

}  // namespace

namespace detail {
Object* ResolveHandle(ObjectHandle handle) {
  Host* host = Host::TryCurrent();
  return host != nullptr ? host->world().Resolve(handle) : nullptr;
}
}  // namespace detail

ObjectWorld::ObjectWorld() {
  slots_.reserve(1024);
  for (auto& phase : phases_) {
    phase.items.reserve(1024);
    phase.runs.reserve(16);
    phase.merged.reserve(1024);
    phase.mergedRuns.reserve(16);
    phase.vacated.reserve(64);
    phase.restored.reserve(64);
  }
  invocations_.reserve(64);
  enableStack_.reserve(256);
  disableStack_.reserve(256);
  keepAliveScene_ = AddScene("DontDestroyOnLoad", "", -1, true).handle();
  FindScene(keepAliveScene_)->keepAlive = true;
  FindScene(keepAliveScene_)->loaded = false;
  activeScene_ = AddScene("Untitled", "", -1, true).handle();
}

ObjectWorld::~ObjectWorld() {
  DestroyAll();
}

ObjectWorld& ObjectWorld::Current() {
  return Host::Current().world();
}

// ---- table

void ObjectWorld::Register(Object& object) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  object.handle_ = {slot, ++g_nextSerial};
  slots_[slot].serial = object.handle_.serial;
  slots_[slot].object = &object;
}

void ObjectWorld::Unregister(Object& object) {
  if (!object.handle_)
    return;
  Slot& slot = slots_[object.handle_.slot];
  slot.serial = 0;
  slot.object = nullptr;
  freeSlots_.push_back(object.handle_.slot);
}

GameObject& ObjectWorld::CreateObject(std::string_view name, Scene scene, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject& object = *owned;
  Register(object);
  slots_[object.handle_.slot].owned = std::move(owned);
  ++objectCount_;
  auto transform = std::make_unique<Transform>();
  transform->isTransform_ = true;
  transform->gameObject_ = &object;
  object.transform_ = transform.get();
  Register(*transform);
  object.components_.push_back(std::move(transform));
  if (parent != nullptr) {
    object.scene_ = parent->gameObject().scene_;
    object.transform_->parent_ = parent;
    parent->children_.push_back(object.transform_);
  } else {
    if (FindScene(scene.handle()) == nullptr)
      scene = activeScene();
    object.scene_ = scene;
    RootsOf(scene).push_back(object.transform_);
  }
  object.activeInHierarchy_ = ParentActive(object);
  return object;
}

void ObjectWorld::Attach(GameObject& object, std::unique_ptr<Component> owned, int order) {
  Component& component = *owned;
  component.gameObject_ = &object;
  component.executionOrder_ = order;
  Register(component);
  object.components_.push_back(std::move(owned));
  object.SetHearsTriggerStay(true);
  // A component added while its object is being torn down stays asleep and goes with it.
  if (object.activeInHierarchy_ && !object.dying_) {
    const ActivityMark mark = MarkActivity();
    QueueEnable(component);
    ApplyActivity(mark);
  }
}

// ---- activity

bool ObjectWorld::ParentActive(const GameObject& object) const {
  if (const Transform* parent = object.transform_->parent_) {
    return parent->gameObject().activeInHierarchy_;
  }
  const SceneData* scene = FindScene(object.scene_.handle());
  return scene != nullptr && scene->activated;
}

void ObjectWorld::CollectActivity(GameObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_ && !object.IsDestroying();
  if (now == object.activeInHierarchy_)
    return;  // the subtree below follows this object
  object.activeInHierarchy_ = now;
  for (auto& component : object.components_) {
    if (component->isTransform_)
      continue;
    if (now) {
      QueueEnable(*component);
    } else if (component->live_) {
      disableStack_.push_back(component->Handle());
    }
  }
  for (Transform* child : object.transform_->children_) {
    CollectActivity(child->gameObject(), now);
  }
}

void ObjectWorld::QueueEnable(Component& component) {
  enableStack_.push_back({component.Handle(), component.executionOrder()});
}

void ObjectWorld::ApplyActivity(ActivityMark mark) {
  // The batch is [mark, end) of each stack. Callbacks may push and pop above it (so entries go
  // by index and by value, as the stacks may move) and may destroy what comes later in it (so
  // entries are handles).
  struct Unwind {
    ObjectWorld& world;
    ActivityMark mark;
    ~Unwind() {
      world.enableStack_.resize(mark.enable);
      world.disableStack_.resize(mark.disable);
    }
  } unwind{*this, mark};
  const std::size_t disableEnd = disableStack_.size();
  for (std::size_t i = mark.disable; i < disableEnd; ++i) {
    if (auto* component = static_cast<Component*>(Resolve(disableStack_[i])))
      DisableComponent(*component);
  }
  // Awake and enable go by execution order across the whole batch (a scene, a copied tree),
  // then by collection order: the batch is walked once for each execution order it holds,
  // lowest first. A batch holds few orders, and the walks read it in place, where sorting a
  // level's thousands of entries moved them all.
  const std::size_t enableEnd = enableStack_.size();
  if (mark.enable == enableEnd)
    return;
  int order = std::numeric_limits<int>::max();
  for (std::size_t i = mark.enable; i < enableEnd; ++i)
    order = std::min(order, enableStack_[i].executionOrder);
  for (;;) {
    // The lowest order above this one, for the next walk.
    bool higher = false;
    int next = order;
    for (std::size_t i = mark.enable; i < enableEnd; ++i) {
      const PendingEnable entry = enableStack_[i];
      if (entry.executionOrder != order) {
        if (entry.executionOrder > order && (!higher || entry.executionOrder < next)) {
          next = entry.executionOrder;
          higher = true;
        }
        continue;
      }
      auto* component = static_cast<Component*>(Resolve(entry.handle));
      if (component == nullptr || !component->gameObject_->activeInHierarchy_)
        continue;
      if (!component->awoken_) {
        component->awoken_ = true;
        component->Awake();
        if (Resolve(entry.handle) == nullptr || !component->gameObject_->activeInHierarchy_)
          continue;
      }
      if (component->enabled_)
        EnableComponent(*component);
    }
    if (!higher)
      break;
    order = next;
  }
}

void ObjectWorld::EnableComponent(Component& component) {
  if (component.live_ || component.IsDestroying())
    return;
  component.live_ = true;
  Join(component);
  component.OnEnable();
}

void ObjectWorld::DisableComponent(Component& component) {
  if (!component.live_)
    return;
  component.live_ = false;
  Leave(component);
  component.OnDisable();
}

void ObjectWorld::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active)
    return;
  object.activeSelf_ = active;
  RefreshActivity(object);
}

void ObjectWorld::RefreshActivity(GameObject& object) {
  const ActivityMark mark = MarkActivity();
  CollectActivity(object, ParentActive(object));
  ApplyActivity(mark);
}

void ObjectWorld::SetEnabled(Component& component, bool enabled) {
  if (component.isTransform_ || component.enabled_ == enabled)
    return;
  component.enabled_ = enabled;
  if (!component.gameObject_->activeInHierarchy_ || !component.awoken_)
    return;
  if (enabled) {
    EnableComponent(component);
  } else {
    DisableComponent(component);
  }
}

// ---- phase lists

void ObjectWorld::Join(Component& component) {
  for (int phase = 0; phase < 3; ++phase) {
    if (component.unusedPhases_ & kPhaseBits[phase])
      continue;
    PhaseList& list = phases_[phase];
    if (const std::optional<std::size_t> place = TakeVacatedPlace(list, component)) {
      list.items[*place] = &component;
      --list.holes;
      list.restored.push_back(*place);
      component.listIndex_[phase] = kRestoredBase - static_cast<int>(*place);
      continue;
    }
    list.pending.push_back(&component);
    component.listIndex_[phase] = -2;
  }
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    startQueue_.push_back(component.Handle());
  }
}

void ObjectWorld::Leave(Component& component) {
  for (int phase = 0; phase < 3; ++phase) {
    PhaseList& list = phases_[phase];
    int& index = component.listIndex_[phase];
    if (index >= 0 || index <= kRestoredBase) {
      const auto place = static_cast<std::size_t>(index >= 0 ? index : kRestoredBase - index);
      list.items[place] = nullptr;
      SetRunBit(list.runs, place, false);
      ++list.holes;
      list.vacated.push_back({component.Handle(), place});
    } else if (index == -2) {
      std::erase(list.pending, &component);
    }
    index = -1;
  }
}

void ObjectWorld::ApplyTicking(Component& component) {
  for (int phase = 0; phase < 3; ++phase) {
    const int index = component.listIndex_[phase];
    if (index >= 0)
      SetRunBit(phases_[phase].runs, static_cast<std::size_t>(index), component.ticking_);
  }
}

std::optional<std::size_t> ObjectWorld::TakeVacatedPlace(PhaseList& list,
                                                         const Component& component) {
  // Only the last few are looked through: a frame that switches thousands of components off
  // and on merges anyway.
  constexpr std::size_t kLookedThrough = 16;
  const std::size_t end = list.vacated.size();
  for (std::size_t at = end; at > 0 && end - at < kLookedThrough; --at) {
    const PhaseList::Vacated vacated = list.vacated[at - 1];
    if (vacated.component != component.Handle())
      continue;
    list.vacated[at - 1] = list.vacated.back();
    list.vacated.pop_back();
    // Nothing fills an emptied place before a merge; the check keeps that an assumption only.
    if (list.items[vacated.place] != nullptr)
      return std::nullopt;
    return vacated.place;
  }
  return std::nullopt;
}

void ObjectWorld::MergePending(int phase) {
  PhaseList& list = phases_[phase];
  // Components back in their own places run from this frame on, as joiners would.
  for (const std::size_t place : list.restored) {
    Component* component = list.items[place];
    if (component != nullptr && component->listIndex_[phase] == kRestoredBase - int(place)) {
      component->listIndex_[phase] = static_cast<int>(place);
      SetRunBit(list.runs, place, component->ticking_);
    }
  }
  list.restored.clear();
  list.vacated.clear();
  if (list.holes == 0 && list.pending.empty())
    return;
  list.holes = 0;
  SortToRunningOrder(list.pending, RunsBefore);
  // Each joiner's place is found by bisection, so the members are never read here: only those
  // whose place changes (after a hole, before a joiner) are told their new index. A component
  // switched off and on again within a frame goes back into its own place and no other moves.
  list.places.clear();
  std::size_t from = 0;
  for (const Component* joiner : list.pending) {
    from = PlaceAmongMembers(list.items, from, joiner);
    list.places.push_back(from);
  }
  list.merged.clear();
  list.mergedRuns.clear();
  const auto place = [&list](Component* component, bool runs) {
    const std::size_t at = list.merged.size();
    list.merged.push_back(component);
    if (at % 64 == 0)
      list.mergedRuns.push_back(0);
    SetRunBit(list.mergedRuns, at, runs);
  };
  std::size_t joiner = 0;
  const auto join = [&list, &place, phase](Component* component) {
    component->listIndex_[phase] = static_cast<int>(list.merged.size());
    place(component, component->ticking_);
  };
  for (std::size_t at = 0; at < list.items.size(); ++at) {
    while (joiner < list.pending.size() && list.places[joiner] <= at)
      join(list.pending[joiner++]);
    Component* member = list.items[at];
    if (member == nullptr)
      continue;
    if (list.merged.size() != at)
      member->listIndex_[phase] = static_cast<int>(list.merged.size());
    place(member, RunBit(list.runs, at));
  }
  while (joiner < list.pending.size())
    join(list.pending[joiner++]);
  list.items.swap(list.merged);
  list.runs.swap(list.mergedRuns);
  list.pending.clear();
}

template <class Call>
void ObjectWorld::RunPhase(int phase, Call call) {
  PhaseList& list = phases_[phase];
  const unsigned char phaseBit = kPhaseBits[phase];
  // Joiners wait in `pending`, so the list neither grows nor moves while it runs.
  const std::size_t words = list.runs.size();
  for (std::size_t word = 0; word < words; ++word) {
    // Each word is read again after every call, with the places up to the one run masked off:
    // a member woken behind the walk waits for the next frame, one woken ahead runs in this one.
    std::uint64_t ahead = ~std::uint64_t{0};
    while (const std::uint64_t due = list.runs[word] & ahead) {
      const int bit = std::countr_zero(due);
      ahead = bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
      const std::size_t i = word * 64 + static_cast<std::size_t>(bit);
      Component* component = list.items[i];
      call(*component);
      if (list.items[i] == component && (component->unusedPhases_ & phaseBit)) {
        list.items[i] = nullptr;
        SetRunBit(list.runs, i, false);
        ++list.holes;
        component->listIndex_[phase] = -1;
      }
    }
  }
}

// ---- the frame

void ObjectWorld::BeginFrame() {
  for (int phase = 0; phase < 3; ++phase)
    MergePending(phase);
  if (startQueue_.empty())
    return;
  // Start callbacks queue their own joiners into the other list; both keep their storage.
  starting_.swap(startQueue_);
  std::erase_if(starting_, [this](ObjectHandle handle) {
    auto* component = static_cast<Component*>(Resolve(handle));
    if (component == nullptr)
      return true;
    component->startQueued_ = false;
    return !component->live_ || component->started_;
  });
  SortToRunningOrder(starting_, [this](ObjectHandle a, ObjectHandle b) {
    return RunsBefore(static_cast<Component*>(Resolve(a)), static_cast<Component*>(Resolve(b)));
  });
  for (std::size_t i = 0; i < starting_.size(); ++i) {
    auto* component = static_cast<Component*>(Resolve(starting_[i]));
    // A start disabled by an earlier one waits until the component is enabled again.
    if (component == nullptr || !component->live_ || component->started_)
      continue;
    component->started_ = true;
    component->Start();
  }
  starting_.clear();
}

void ObjectWorld::FixedUpdate() {
  RunPhase(0, [](Component& c) { c.FixedUpdate(); });
}

void ObjectWorld::Update() {
  RunPhase(1, [](Component& c) { c.Update(); });
}

void ObjectWorld::LateUpdate() {
  RunPhase(2, [](Component& c) { c.LateUpdate(); });
}

void ObjectWorld::EndOfFrame(double now) {
  if (!delayedDestroys_.empty()) {
    for (auto& delayed : delayedDestroys_) {
      if (delayed.due <= now) {
        if (Object* object = Resolve(delayed.handle))
          Destroy(*object, 0);
        delayed.handle = {};
      }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.handle; });
  }
  DrainDestroys();
}

// ---- invokes

void ObjectWorld::AddInvoke(Component& owner, std::string_view name, double due, float repeatRate,
                            std::function<void()> call) {
  if (owner.IsDestroying())
    return;
  invocations_.push_back({owner.Handle(), std::string(name), due, repeatRate,
                          std::make_shared<std::function<void()>>(std::move(call))});
}

bool ObjectWorld::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& i) {
    return !i.cancelled && i.owner == owner.Handle() && (name.empty() || i.name == name);
  });
}

void ObjectWorld::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& invocation : invocations_) {
    if (invocation.owner == owner.Handle() && (name.empty() || invocation.name == name)) {
      invocation.cancelled = true;
      invocation.call = nullptr;
    }
  }
}

void ObjectWorld::CancelAllInvokes(const Component& owner) {
  CancelInvoke(owner, {});
}

void ObjectWorld::RunInvokes(double now) {
  if (invocations_.empty())
    return;
  // Calls added while these run wait for the next frame; the list may grow, so go by index.
  const std::size_t count = invocations_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (invocations_[i].cancelled || invocations_[i].due > now)
      continue;
    if (Resolve(invocations_[i].owner) == nullptr) {
      invocations_[i].cancelled = true;
      continue;
    }
    auto call = invocations_[i].call;  // the call may cancel itself or add new ones
    if (invocations_[i].repeatRate > 0) {
      invocations_[i].due += invocations_[i].repeatRate;
      if (invocations_[i].due <= now)
        invocations_[i].due = now + invocations_[i].repeatRate;
    } else {
      invocations_[i].cancelled = true;
    }
    (*call)();
  }
  std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

// ---- application notifications

template <class Fn>
void ObjectWorld::ForEachLiveComponent(Fn&& fn) {
  // The list is kept between calls (a call from inside one gets a fresh one).
  std::vector<ObjectHandle> handles = std::move(liveScratch_);
  handles.clear();
  for (const Slot& slot : slots_) {
    if (auto* component = dynamic_cast<Component*>(slot.object); component && component->live_) {
      handles.push_back(component->Handle());
    }
  }
  for (ObjectHandle handle : handles) {
    auto* component = static_cast<Component*>(Resolve(handle));
    if (component != nullptr && component->live_)
      fn(*component);
  }
  liveScratch_ = std::move(handles);
}

void ObjectWorld::SendApplicationPause(bool paused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}
void ObjectWorld::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}
void ObjectWorld::SendApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace zorrel::engine
