// Colliders and the physics step of a run. Triggers: every fixed step, each pair of overlapping
// colliders of which one is a trigger gets enter (first step of contact), stay and exit, sent to
// the components of both objects. A collider switched off, deactivated or destroyed while in
// contact sends its exits at once. Pairs are found through a spatial hash, never all pairs.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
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

// The base of the shapes: what the physics step reads of every collider.
class Collider : public engine::Collider {
 public:
  bool isTrigger = false;
  glm::vec3 center{0};

  virtual WorldShape Shape() const = 0;
  Aabb bounds() const { return Shape().Bounds(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int index_ = -1;  // place in the world's list while enabled
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  WorldShape Shape() const override;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1, 1, 1};
  WorldShape Shape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  WorldShape Shape() const override;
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
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int contactCount() const { return static_cast<int>(contacts_.size()); }

 private:
  friend class Collider;
  using PairKey = std::uint64_t;
  struct Contact {
    PairKey key;
    engine::Ref<Collider> a;
    engine::Ref<Collider> b;
    // Which sides have been told of the contact: only they hear of its end.
    bool aEntered = false;
    bool bEntered = false;
  };
  Contact* FindContact(PairKey key);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  static PairKey KeyOf(const Collider& a, const Collider& b);
  template <class Test>
  int Query(const WorldShape& shape, Collider** results, int capacity, LayerMask mask,
            QueryTriggerInteraction triggers, Test&& test) const;

  std::vector<Collider*> colliders_;
  std::vector<Contact> contacts_;  // sorted by key
  std::vector<PairKey> ignored_;   // sorted

  // Step scratch, kept between steps so a step allocates nothing once warm.
  struct CellEntry {
    std::uint64_t cell;
    int collider;
  };
  std::vector<CellEntry> entries_;
  std::vector<WorldShape> shapes_;
  std::vector<Aabb> boxes_;
  std::vector<std::pair<int, int>> candidates_;
  struct ContactEvent {
    enum Kind { Enter, Stay, Exit } kind;
    Contact contact;
  };
  void SendBoth(void (engine::GameObject::*send)(engine::Collider&), const Contact& contact);
  std::vector<Contact> next_;
  std::vector<ContactEvent> events_;
  std::uint64_t nextId_ = 1;
  Subscription hook_;
};

}  // namespace zorrel::physics
