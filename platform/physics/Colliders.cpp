/*
 * Turns collider shapes into trigger events: each fixed step finds the overlapping pairs and sends
 * exit, enter and stay to the objects on both sides. Enabled colliders hold a slot in bodies_, and
 * a change of field, pose or ignore rule puts that slot in pending_. Step then measures the
 * pending slots, searches pairs through a grid keyed by cell, compares the result with the sorted
 * contacts_ and only at its end calls into game code. The callbacks may disable or destroy
 * colliders, so contacts carry weak sides that are looked up again around each call. Overlap
 * queries and raycasts bypass the grid and read the shapes as they are at the call.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"

namespace zorrel::physics {
namespace {

float MaxAbs(glm::vec3 v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Layers outside 0 to 31 fail the mask test, even with a mask of -1. Ignore drops triggers only;
// solid colliders pass under either setting.
bool Passes(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers) {
  if (!mask.Contains(c.gameObject().layer()))
    return false;
  return !(c.isTrigger() && triggers == QueryTriggerInteraction::Ignore);
}

// Cell -1 becomes 1048575 and cell 0 becomes 1048576, so keys sort by x, then y, then z. An axis
// holds -1048576 to 1048575; beyond that the mask wraps the number round.
std::uint64_t CellKey(int x, int y, int z) {
  // 21 bits per axis, offset so negative cells pack too.
  auto part = [](int v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFF; };
  return (part(x) << 42) | (part(y) << 21) | part(z);
}

}  // namespace

// --- shapes ---

void Collider::SetTrigger(bool trigger) {
  // The step reads copies of the shape and the trigger flag kept in Body, so a setter that did not
  // report its change would leave the step working with the old value.
  isTrigger_ = trigger;
  ShapeChanged();
}
void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  ShapeChanged();
}

// Without a world there is nothing to tell: a collider that is not enabled is queued by Add when
// it joins.
void Collider::ShapeChanged() {
  if (world_ != nullptr)
    world_->Queue(*this);
}

// Link sets world_ for each collider it chains and Unlink clears it on the way out, so no member
// of the chain needs a null test here.
void Collider::PoseChanged() {
  // The head of its object's chain hears for all of them.
  for (Collider* c = this; c != nullptr; c = c->nextOnTransform_)
    c->world_->Queue(*c);
}

// A sphere is a rounded segment whose two ends coincide. The largest absolute scale sets the
// radius, so it stays round under uneven or mirrored scale: radius 0.5 at scale (1, -3, 2) gives
// 1.5.
WorldShape SphereCollider::Shape() const {
  const engine::Transform& t = transform();
  WorldShape shape;
  shape.rounded.a = shape.rounded.b = t.TransformPoint(center());
  shape.rounded.radius = radius_ * MaxAbs(t.lossyScale());
  return shape;
}

// The absolute value keeps the half extents positive under a mirrored scale: size (2, 1, 1) at
// scale (-3, 1, 1) gives half extents (3, 0.5, 0.5).
WorldShape BoxCollider::Shape() const {
  const engine::Transform& t = transform();
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.box.center = t.TransformPoint(center());
  shape.box.rotation = t.rotation();
  shape.box.half = glm::abs(size_ * t.lossyScale()) * 0.5f;
  return shape;
}

// The height includes both round ends, so the inner segment is what remains after the radius is
// taken off. Radius 0.5, height 2, direction 1 at scale (1, 2, 3): across is 3, r is 1.5, and half
// is 2 - 1.5 = 0.5. A height too small for the radius clamps half to 0 and leaves a sphere.
WorldShape CapsuleCollider::Shape() const {
  const engine::Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  // Clamped because the axis indexes the vectors below; a direction of 5 is taken as 2.
  const int axis = std::clamp(direction_, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis)
      across = std::max(across, scale[i]);
  }
  const float r = radius_ * across;
  const float half = std::max(height_ * scale[axis] * 0.5f - r, 0.0f);
  glm::vec3 unit(0);
  unit[axis] = 1;
  const glm::vec3 c = t.TransformPoint(center());
  const glm::vec3 along = t.rotation() * unit * half;
  WorldShape shape;
  shape.rounded.a = c - along;
  shape.rounded.b = c + along;
  shape.rounded.radius = r;
  return shape;
}

void Collider::OnEnable() {
  PhysicsWorld::Current().Add(*this);
}
void Collider::OnDisable() {
  // The world may already be gone when a collider is switched off; then there is no list left to
  // leave.
  if (PhysicsWorld* world = engine::Host::Current().TryGet<PhysicsWorld>())
    world->Remove(*this);
}

// --- world ---

PhysicsWorld::PhysicsWorld() {
  // The callback captures this, so the hook must not outlive the world. hook_ is the last member
  // declared and therefore the first destroyed.
  hook_ = engine::Host::Current().AddHook(engine::FramePhase::FixedUpdate, [this] { Step(); });
}
PhysicsWorld::~PhysicsWorld() {
  // Objects normally leave first; any still here stop telling a world that is gone.
  for (Body& body : bodies_) {
    if (body.collider != nullptr) {
      // Clears world_ as well, so later moves and setter calls no longer reach this world.
      // Resetting index_ makes a late Remove return at once. No exits are sent on this path.
      Unlink(*body.collider);
      body.collider->index_ = -1;
    }
  }
}

PhysicsWorld& PhysicsWorld::Current() {
  return engine::Host::Current().Get<PhysicsWorld>();
}

// The smaller id goes into the high half, so the order of the arguments does not matter: ids 7 and
// 3 give (3 << 32) | 7 either way. Two pairs get different keys as long as ids fit in 32 bits.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
  const std::uint64_t x = a.colliderId(), y = b.colliderId();
  return x < y ? (x << 32) | y : (y << 32) | x;
}

// Adding twice does nothing. The id is given once and survives Remove, so ignored pairs still hold
// after a collider is switched off and on again, while the slot may differ each time. index_ has
// to be set before AddUnsettled and Queue, which work by slot.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.index_ >= 0)
    return;
  if (collider.colliderId_ == 0)
    collider.colliderId_ = nextId_++;
  if (freeSlots_.empty()) {
    collider.index_ = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  } else {
    collider.index_ = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Body& body = bodies_[collider.index_];
  body = Body{};
  body.collider = &collider;
  body.object = &collider.gameObject();
  ++liveCount_;
  Link(collider);
  AddUnsettled(collider.index_);
  Queue(collider);
}

// Puts the collider at the head of the chain, the one place the transform calls. The cast relies
// on pose listeners of such a transform being colliders of this module.
void PhysicsWorld::Link(Collider& collider) {
  engine::Transform& transform = collider.transform();
  collider.world_ = this;
  collider.nextOnTransform_ = static_cast<Collider*>(transform.poseListener());
  transform.SetPoseListener(&collider);
}

// With the chain C, B, A, removing C makes B the listener, while removing B only points C at A.
void PhysicsWorld::Unlink(Collider& collider) {
  engine::Transform& transform = collider.transform();
  Collider* at = static_cast<Collider*>(transform.poseListener());
  if (at == &collider) {
    transform.SetPoseListener(collider.nextOnTransform_);
  } else {
    while (at != nullptr && at->nextOnTransform_ != &collider)
      at = at->nextOnTransform_;
    if (at != nullptr)
      at->nextOnTransform_ = collider.nextOnTransform_;
  }
  collider.nextOnTransform_ = nullptr;
  collider.world_ = nullptr;
}

void PhysicsWorld::AddUnsettled(int slot) {
  bodies_[slot].unsettledAt = static_cast<int>(unsettled_.size());
  unsettled_.push_back(slot);
}

// Fills the gap with the last entry, so removal takes constant time and order is lost: taking slot
// 4 out of [4, 7, 9] leaves [9, 7] and slot 9 now at place 0. The slot must be in the list. The -1
// is written last because slot and last may be the same body.
void PhysicsWorld::RemoveUnsettled(int slot) {
  int& at = bodies_[slot].unsettledAt;
  const int last = unsettled_.back();
  unsettled_[at] = last;
  bodies_[last].unsettledAt = at;
  unsettled_.pop_back();
  at = -1;
}

// The flag keeps a slot from entering pending_ twice however often the collider changes within a
// step. The collider must have a slot.
void PhysicsWorld::Queue(const Collider& collider) {
  Body& body = bodies_[collider.index_];
  if (body.queued)
    return;
  body.queued = true;
  pending_.push_back(collider.index_);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.index_ < 0)
    return;
  const int slot = collider.index_;
  Unlink(collider);
  // Both branches read the body, so they come before it is reset. Entries of a settled body stay
  // in settled_ until the next MeasureChanged, which drops them because the reset cleared its
  // settled flag, even if the slot has been taken again by then.
  if (bodies_[slot].settled) {
    settledStale_ = true;
  } else {
    RemoveUnsettled(slot);
  }
  Body& body = bodies_[slot];
  body = Body{};
  freeSlots_.push_back(slot);
  --liveCount_;
  // Done before any exit is sent: a callback that disables this collider again finds nothing to
  // remove, and events of the running step that still name it are skipped by SendBoth.
  collider.index_ = -1;

  // Its contacts end now, while both objects still exist. (The list is kept between calls;
  // an exit that removes another collider gets a fresh one.)
  std::vector<Contact> ended = std::move(ended_);
  ended.clear();
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.slotA != slot && c.slotB != slot)
      return false;
    ended.push_back(c);
    return true;
  });
  // hearing_ holds places in contacts_, which the erase above may have shifted.
  hearingStale_ = true;
  for (const Contact& c : ended) {
    Collider* a = c.a.Get();
    Collider* b = c.b.Get();
    if (a == nullptr || b == nullptr)
      continue;
    if (c.aEntered)
      a->gameObject().SendTriggerExit(*b);
    // Both sides are looked up again, since the first callback may have destroyed either of them.
    if (c.bEntered && (a = c.a.Get()) != nullptr && (b = c.b.Get()) != nullptr)
      b->gameObject().SendTriggerExit(*a);
  }
  ended_ = std::move(ended);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  // Ids are given when a collider first joins; make sure both have one.
  auto& ca = const_cast<Collider&>(a);
  auto& cb = const_cast<Collider&>(b);
  if (ca.colliderId_ == 0)
    ca.colliderId_ = nextId_++;
  if (cb.colliderId_ == 0)
    cb.colliderId_ = nextId_++;
  const PairKey key = KeyOf(a, b);
  // ignored_ stays sorted and free of duplicates, which the binary search in IsIgnored depends on;
  // repeating a call changes nothing in it.
  auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
  const bool present = it != ignored_.end() && *it == key;
  if (ignore && !present)
    ignored_.insert(it, key);
  if (!ignore && present)
    ignored_.erase(it);
  // The pair is judged again at the next step.
  if (a.index_ >= 0)
    Queue(a);
  if (b.index_ >= 0)
    Queue(b);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  return std::binary_search(ignored_.begin(), ignored_.end(), KeyOf(a, b));
}

// The order matters. FileSettled comes after the pair search, which still finds settling bodies
// through unsettled_, and before Send, whose callbacks may free slots named in settling_. Send
// comes last because those callbacks may also alter contacts_ and bodies_; the events are copies
// and survive that.
void PhysicsWorld::Step() {
  MeasureChanged();
  FindChangedPairs();
  // Stays go only to objects that hear them.
  auto heard = [&](const Contact& c) {
    return bodies_[c.slotA].object->hearsTriggerStay() ||
           bodies_[c.slotB].object->hearsTriggerStay();
  };
  auto& events = events_;
  events.clear();
  if (changed_.empty()) {
    // The same contacts as last step: who hears their stays is known unless an object's
    // hearing changed since.
    const std::uint32_t stamp = engine::GameObject::TriggerStayHearingStamp();
    if (hearingStale_ || stamp != hearingStamp_) {
      hearing_.clear();
      for (int i = 0; i < static_cast<int>(contacts_.size()); ++i) {
        if (heard(contacts_[i]))
          hearing_.push_back(i);
      }
      hearingStamp_ = stamp;
      hearingStale_ = false;
    }
    for (int i : hearing_)
      events.push_back({ContactEvent::Stay, contacts_[i]});
  } else {
    Advance(heard);
  }
  FileSettled();
  Send();
}

// Two merges over lists sorted by key. Say the old contacts are 10, 20 and 30, only 20 has a
// changed body, and 15 was found: next_ becomes 10, 15, 30. Comparing old with new then gives
// Enter 15, Exit 20, and Stay for 10 and 30 where someone hears it. An old contact found again is
// not doubled, as its changed body keeps the old copy out.
template <class Heard>
void PhysicsWorld::Advance(Heard&& heard) {
  // The contacts from now on: those of two unchanged bodies stand, the changed ones' are found_.
  next_.clear();
  auto unchanged = [&](const Contact& c) {
    return !bodies_[c.slotA].changed && !bodies_[c.slotB].changed;
  };
  auto kept = contacts_.begin();
  for (const Contact& found : found_) {
    for (; kept != contacts_.end() && kept->key < found.key; ++kept) {
      if (unchanged(*kept))
        next_.push_back(*kept);
    }
    next_.push_back(found);
  }
  for (; kept != contacts_.end(); ++kept) {
    if (unchanged(*kept))
      next_.push_back(*kept);
  }

  auto& events = events_;
  std::size_t i = 0, j = 0;
  while (i < contacts_.size() || j < next_.size()) {
    if (j == next_.size() || (i < contacts_.size() && contacts_[i].key < next_[j].key)) {
      events.push_back({ContactEvent::Exit, contacts_[i++]});
    } else if (i == contacts_.size() || next_[j].key < contacts_[i].key) {
      events.push_back({ContactEvent::Enter, next_[j++]});
    } else {
      // A contact fresh from Consider has both flags false. Without this copy, Remove would later
      // send no exit to sides that did hear the enter.
      next_[j].aEntered = contacts_[i].aEntered;
      next_[j].bEntered = contacts_[i].bEntered;
      if (heard(next_[j]))
        events.push_back({ContactEvent::Stay, next_[j]});
      ++j;
      ++i;
    }
  }
  contacts_.swap(next_);
  hearingStale_ = true;
}

void PhysicsWorld::Send() {
  // Exits first, so an object that moves from one trigger into another leaves before it enters.
  for (const ContactEvent& e : events_) {
    if (e.kind == ContactEvent::Exit)
      SendBoth(&engine::GameObject::SendTriggerExit, e.contact);
  }
  for (const ContactEvent& e : events_) {
    if (e.kind == ContactEvent::Enter)
      SendBoth(&engine::GameObject::SendTriggerEnter, e.contact);
    if (e.kind == ContactEvent::Stay)
      SendBoth(&engine::GameObject::SendTriggerStay, e.contact);
  }
}

void PhysicsWorld::MeasureChanged() {
  // Bodies heard to change since the last step leave the settled grid; those still for long
  // enough join it.
  constexpr int kSettleSteps = 50;
  // Bodies keep their cells until they are measured again, so cellSize has to stay the same while
  // colliders are in the world; otherwise their cells would come from different grids.
  const float inv = 1.0f / cellSize;
  for (int slot : changed_)
    bodies_[slot].changed = false;
  changed_.clear();
  settling_.clear();
  for (int slot : pending_) {
    Body& body = bodies_[slot];
    if (!body.queued)
      continue;  // freed since it was heard, or heard twice (freed and taken again)
    body.queued = false;
    const Collider& collider = *body.collider;
    body.shape = collider.Shape();
    body.box = body.shape.Bounds();
    body.isTrigger = collider.isTrigger();
    // Floor, not truncation, keeps cells even across zero. With cellSize 4, a box from -1 to 9 on
    // x covers cells -1 to 2.
    body.lo = glm::ivec3(glm::floor(body.box.min * inv));
    body.hi = glm::ivec3(glm::floor(body.box.max * inv));
    body.quietSteps = 0;
    body.changed = true;
    // Back among the unsettled, the body is found through the grid built each step; its old
    // entries are swept below, before the pair search can meet them.
    if (body.settled) {
      body.settled = false;
      settledStale_ = true;
      AddUnsettled(slot);
    }
    changed_.push_back(slot);
  }
  pending_.clear();
  // A body measured in step N reaches 50 quiet steps in step N + 50; any change starts the count
  // again. It is only noted here, because RemoveUnsettled would reorder the list being walked.
  for (int slot : unsettled_) {
    Body& body = bodies_[slot];
    if (!body.changed && ++body.quietSteps == kSettleSteps)
      settling_.push_back(slot);
  }
  if (settledStale_) {
    std::erase_if(settled_, [&](const CellEntry& e) { return !bodies_[e.slot].settled; });
    settledStale_ = false;
  }
}

// Both ends are included: lo (0, 0, 0) and hi (1, 0, 2) visit 2 * 1 * 3 = 6 cells. The number of
// entries thus grows with the volume of the box.
template <class Visit>
void PhysicsWorld::ForEachCell(const Body& body, Visit&& visit) {
  for (int x = body.lo.x; x <= body.hi.x; ++x)
    for (int y = body.lo.y; y <= body.hi.y; ++y)
      for (int z = body.lo.z; z <= body.hi.z; ++z)
        visit(CellKey(x, y, z));
}

void PhysicsWorld::AppendCells(int slot, std::vector<CellEntry>& out) const {
  ForEachCell(bodies_[slot], [&](std::uint64_t cell) { out.push_back({cell, slot}); });
}

void PhysicsWorld::FindChangedPairs() {
  found_.clear();
  if (changed_.empty())
    return;
  // Among the bodies not settled, through a grid made now.
  entries_.clear();
  for (int slot : unsettled_)
    AppendCells(slot, entries_);
  // Sorting brings the entries of one cell together, so each run from start to end is one cell and
  // only bodies within it are compared.
  std::sort(entries_.begin(), entries_.end());
  for (std::size_t start = 0; start < entries_.size();) {
    std::size_t end = start + 1;
    while (end < entries_.size() && entries_[end].cell == entries_[start].cell)
      ++end;
    for (std::size_t i = start; i < end; ++i) {
      for (std::size_t j = i + 1; j < end; ++j)
        Consider(entries_[i].slot, entries_[j].slot, entries_[start].cell);
    }
    start = end;
  }
  // Against the settled ones, through their kept grid.
  for (int slot : changed_) {
    ForEachCell(bodies_[slot], [&](std::uint64_t cell) {
      // Slot -1 sorts before every real slot, so the search lands on the first entry of the cell.
      for (auto it = std::lower_bound(settled_.begin(), settled_.end(), CellEntry{cell, -1});
           it != settled_.end() && it->cell == cell; ++it)
        Consider(slot, it->slot, cell);
    });
  }
  // Advance merges this list with contacts_ and needs the same order.
  std::sort(found_.begin(), found_.end(),
            [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

// Cheap tests come first and the exact shape test last. At least one side must be a trigger and at
// least one must have changed in this step.
void PhysicsWorld::Consider(int a, int b, std::uint64_t cell) {
  // Pairs of two unchanged bodies stand as they are.
  const Body& ba = bodies_[a];
  const Body& bb = bodies_[b];
  if (!ba.changed && !bb.changed)
    return;
  if (!ba.isTrigger && !bb.isTrigger)
    return;
  // Two colliders of one object never touch each other.
  if (ba.object == bb.object || !ba.box.Overlaps(bb.box))
    return;
  // A pair whose boxes share several cells meets in each: it is judged in the first only.
  const glm::ivec3 first = glm::max(ba.lo, bb.lo);
  if (CellKey(first.x, first.y, first.z) != cell)
    return;
  // An empty ignore list spares the look at both colliders.
  if ((!ignored_.empty() && IsIgnored(*ba.collider, *bb.collider)) || !Overlap(ba.shape, bb.shape))
    return;
  // Side a is the collider with the lower id, whichever slot came first. This lets Advance copy
  // the entered flags by side from one step to the next.
  const bool aFirst = ba.collider->colliderId() < bb.collider->colliderId();
  found_.push_back({KeyOf(*ba.collider, *bb.collider), aFirst ? ba.collider : bb.collider,
                    aFirst ? bb.collider : ba.collider, aFirst ? a : b, aFirst ? b : a});
}

// Only the new entries are sorted; a linear merge then keeps settled_ in order for the binary
// search. merged_ is sized beforehand because std::merge writes over existing elements.
void PhysicsWorld::FileSettled() {
  if (settling_.empty())
    return;
  entries_.clear();
  for (int slot : settling_) {
    bodies_[slot].settled = true;
    RemoveUnsettled(slot);
    AppendCells(slot, entries_);
  }
  std::sort(entries_.begin(), entries_.end());
  merged_.resize(settled_.size() + entries_.size());
  std::merge(settled_.begin(), settled_.end(), entries_.begin(), entries_.end(), merged_.begin());
  settled_.swap(merged_);
}

void PhysicsWorld::SendBoth(void (engine::GameObject::*send)(engine::Collider&),
                            const Contact& contact) {
  // A callback may destroy or switch off either side; what is gone (or already sent its exits
  // when it was switched off) gets nothing more.
  auto live = [](Collider* c) { return c != nullptr && c->index_ >= 0; };
  const bool entering = send == &engine::GameObject::SendTriggerEnter;
  Collider* a = contact.a.Get();
  Collider* b = contact.b.Get();
  if (!live(a) || !live(b))
    return;
  // Marked before the call, on the entry in contacts_ since the event holds a copy. If a switches
  // itself off while hearing the enter, Remove sends a its exit and sends none to b, which was not
  // told yet.
  if (entering) {
    if (Contact* c = FindContact(contact.key))
      c->aEntered = true;
  }
  (a->gameObject().*send)(*b);
  a = contact.a.Get();
  b = contact.b.Get();
  if (!live(a) || !live(b))
    return;
  if (entering) {
    if (Contact* c = FindContact(contact.key))
      c->bEntered = true;
  }
  (b->gameObject().*send)(*a);
}

// Needs contacts_ sorted by key. The pointer holds only until contacts_ changes, so it must not be
// kept across a callback.
PhysicsWorld::Contact* PhysicsWorld::FindContact(PairKey key) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, PairKey k) { return c.key < k; });
  return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

// Walks the slots in order and measures each candidate now, so moves since the last step count. It
// stops once capacity is reached, so a return value equal to capacity may mean that more colliders
// overlap.
template <class Test>
int PhysicsWorld::Query(const WorldShape& shape, Collider** results, int capacity, LayerMask mask,
                        QueryTriggerInteraction triggers, Test&& test) const {
  const Aabb box = shape.Bounds();
  int count = 0;
  for (const Body& body : bodies_) {
    Collider* c = body.collider;
    if (count >= capacity)
      break;
    if (c == nullptr)
      continue;
    if (!Passes(*c, mask, triggers))
      continue;
    const WorldShape other = c->Shape();
    if (!box.Overlaps(other.Bounds()))
      continue;
    if (test(other))
      results[count++] = c;
  }
  return count;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, Collider** results, int capacity,
                                LayerMask mask, QueryTriggerInteraction triggers) const {
  WorldShape sphere;
  sphere.rounded = {center, center, radius};
  return Query(sphere, results, capacity, mask, triggers,
               [&](const WorldShape& other) { return Overlap(sphere, other); });
}

int PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                             Collider** results, int capacity, LayerMask mask,
                             QueryTriggerInteraction triggers) const {
  WorldShape box;
  box.kind = WorldShape::Kind::Box;
  // These are half sizes, unlike BoxCollider's full size: (1, 1, 1) here matches a size of (2, 2,
  // 2) at scale 1.
  box.box = {center, rotation, halfExtents};
  return Query(box, results, capacity, mask, triggers,
               [&](const WorldShape& other) { return Overlap(box, other); });
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           RaycastHit& hit, LayerMask mask,
                           QueryTriggerInteraction triggers) const {
  // A direction of nearly no length cannot be normalized; hit is left untouched then. After any
  // other miss, hit.distance holds maxDistance.
  if (glm::length(direction) < 1e-8f)
    return false;
  direction = glm::normalize(direction);
  bool found = false;
  // hit.distance doubles as the shrinking limit: with maxDistance 10 and colliders struck at 8 and
  // then 5, it goes 10, 8, 5. On equal distances the collider in the earlier slot stays.
  hit.distance = maxDistance;
  for (const Body& body : bodies_) {
    Collider* c = body.collider;
    if (c == nullptr || !Passes(*c, mask, triggers))
      continue;
    float distance;
    glm::vec3 normal;
    if (physics::Raycast(c->Shape(), origin, direction, hit.distance, distance, normal) &&
        distance <= hit.distance) {
      if (found && distance == hit.distance)
        continue;
      found = true;
      hit = {c, origin + direction * distance, normal, distance};
    }
  }
  return found;
}

}  // namespace zorrel::physics

// Templates and scenes name the shapes and the body by type. A document sets the fields of a
// collider not yet enabled, which is measured when it joins.
namespace zorrel::physics {

// A struct rather than a free function, so the collider classes can befriend it and open their
// private fields. Writing through these fields skips the setters, so on an enabled collider the
// step would not hear of the change.
struct detail::ColliderFields {
  template <class T>
  static engine::ComponentTypeBuilder<T> Type(const char* name) {
    auto type = engine::ComponentRegistry::Global().Register<T>(name);
    type.Field("isTrigger", &T::isTrigger_).Field("center", &T::center_);
    return type;
  }
  static void Register() {
    Type<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius_);
    Type<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size_);
    Type<CapsuleCollider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
  }
};

namespace {
// The initializer runs with the static objects of this unit, so registration needs no explicit
// call; the value itself is never read.
[[maybe_unused]] const bool kComponentsRegistered = [] {
  detail::ColliderFields::Register();
  engine::ComponentRegistry::Global()
      .Register<Rigidbody>("Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
  return true;
}();
}  // namespace
}  // namespace zorrel::physics
