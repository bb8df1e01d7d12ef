// Colliders and the physics step of a run. Triggers: every fixed step, each pair of overlapping
// colliders of which one is a trigger gets enter (first step of contact), stay and exit, sent to
// the components of both objects. A collider switched off, deactivated or destroyed while in
// contact sends its exits at once. Pairs are found through a spatial hash, never all pairs.
//
// A step measures again only the colliders that changed since the one before (their pose, or
// their own fields), which tell the world so as they change; the pairs of two unchanged colliders
// stand as they were. Colliders that have kept still for a while are filed in a grid of their
// own, kept between steps, so a step of a level of many resting triggers costs what moved in it,
// not what rests.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Shapes.h"

namespace zorrel::physics {

// Bit i stands for layer i; a mask of -1 takes every layer.
struct LayerMask {
  int value = -1;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
  static LayerMask Everything() { return {-1}; }
  static LayerMask Layer(int layer) { return {1 << layer}; }
};

enum class QueryTriggerInteraction { Collide, Ignore };

class PhysicsWorld;
namespace detail {
struct ColliderFields;
}

// The base of the shapes: what the physics step reads of every collider. The fields that shape
// it are set through setters, so the step hears of each change, as it hears of each move of the
// collider's transform: a step measures again only what it heard of.
class Collider : public engine::Collider, private engine::PoseListener {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  virtual WorldShape Shape() const = 0;
  Aabb bounds() const { return Shape().Bounds(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // After a change of a field that shapes the collider: measured again at the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct detail::ColliderFields;
  void PoseChanged() override;

  bool isTrigger_ = false;
  glm::vec3 center_{0};
  // While enabled: the world, the place in its list, and the next collider of the same object
  // (the colliders of one transform hear its moves as one chain).
  PhysicsWorld* world_ = nullptr;
  int index_ = -1;
  Collider* nextOnTransform_ = nullptr;
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  WorldShape Shape() const override;

 private:
  friend struct detail::ColliderFields;
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);
  WorldShape Shape() const override;

 private:
  friend struct detail::ColliderFields;
  glm::vec3 size_{1, 1, 1};
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int direction);
  WorldShape Shape() const override;

 private:
  friend struct detail::ColliderFields;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Marks an object as a moving body; kinematic bodies are moved by code only. Triggers do not
// need one here, but the game's templates carry it as their engine would.
class Rigidbody final : public engine::Component {
 public:
  bool isKinematic = true;
  bool useGravity = false;
  glm::vec3 velocity{0};
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  static PhysicsWorld& Current();

  // One fixed step: find the trigger pairs and send enter, stay and exit.
  void Step();
  float cellSize = 4.0f;

  int OverlapSphere(glm::vec3 center, float radius, Collider** results, int capacity,
                    LayerMask mask = LayerMask::Everything(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, Collider** results,
                 int capacity, LayerMask mask = LayerMask::Everything(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = LayerMask::Everything(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool IsIgnored(const Collider& a, const Collider& b) const;
  int colliderCount() const { return liveCount_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }

 private:
  friend class Collider;
  using PairKey = std::uint64_t;
  struct Contact {
    PairKey key;
    engine::Ref<Collider> a;
    engine::Ref<Collider> b;
    int slotA = -1;  // the sides' places in bodies_
    int slotB = -1;
    // Which sides have been told of the contact: only they hear of its end.
    bool aEntered = false;
    bool bEntered = false;
  };
  // What the step keeps of an enabled collider between steps, bodies_[collider.index_]; what the
  // pair search reads comes first.
  struct Body {
    Collider* collider = nullptr;  // nullptr: a free place
    engine::GameObject* object = nullptr;
    Aabb box;
    glm::ivec3 lo{0};  // the grid cells it covers
    glm::ivec3 hi{0};
    bool changed = false;  // measured again this step
    bool queued = false;   // in pending_: measure it again at the next step
    bool settled = false;  // its cells are filed in settled_
    bool isTrigger = false;
    int quietSteps = 0;
    int unsettledAt = -1;  // its place in unsettled_ while not settled
    WorldShape shape;
  };
  struct CellEntry {
    std::uint64_t cell;
    int slot;
    bool operator<(const CellEntry& o) const {
      return cell < o.cell || (cell == o.cell && slot < o.slot);
    }
  };

  Contact* FindContact(PairKey key);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // The collider changed or its pairs' rules did: it is measured again at the next step.
  void Queue(const Collider& collider);
  void Link(Collider& collider);
  void Unlink(Collider& collider);
  void AddUnsettled(int slot);
  void RemoveUnsettled(int slot);
  static PairKey KeyOf(const Collider& a, const Collider& b);
  template <class Test>
  int Query(const WorldShape& shape, Collider** results, int capacity, LayerMask mask,
            QueryTriggerInteraction triggers, Test&& test) const;
  // The steps of Step.
  void MeasureChanged();
  void FindChangedPairs();
  void FileSettled();
  // From the old contacts to the new: the enters, stays and exits between them.
  template <class Heard>
  void Advance(Heard&& heard);
  void Send();
  template <class Visit>
  static void ForEachCell(const Body& body, Visit&& visit);
  void AppendCells(int slot, std::vector<CellEntry>& out) const;
  void Consider(int a, int b, std::uint64_t cell);

  std::vector<Body> bodies_;
  std::vector<int> freeSlots_;
  int liveCount_ = 0;
  std::vector<Contact> contacts_;  // sorted by key
  // Of contacts_, the places of those whose stays someone hears: good while the contacts and
  // the objects' hearing stay as they were.
  std::vector<int> hearing_;
  std::uint32_t hearingStamp_ = 0;
  bool hearingStale_ = true;
  std::vector<Contact> ended_;    // scratch of Remove
  std::vector<PairKey> ignored_;  // sorted

  // The cells of the settled bodies, sorted; entries of bodies no longer settled are dropped at
  // the start of the next step.
  std::vector<CellEntry> settled_;
  bool settledStale_ = false;

  // The places of the bodies heard to change since the last step (some perhaps freed since),
  // and of those not settled, in no order.
  std::vector<int> pending_;
  std::vector<int> unsettled_;

  // Step scratch, kept between steps so a step allocates nothing once warm.
  std::vector<int> changed_;
  std::vector<int> settling_;
  std::vector<CellEntry> entries_;
  std::vector<CellEntry> merged_;
  struct ContactEvent {
    enum Kind { Enter, Stay, Exit } kind;
    Contact contact;
  };
  void SendBoth(void (engine::GameObject::*send)(engine::Collider&), const Contact& contact);
  std::vector<Contact> found_;
  std::vector<Contact> next_;
  std::vector<ContactEvent> events_;
  std::uint64_t nextId_ = 1;
  Subscription hook_;
};

}  // namespace zorrel::physics
