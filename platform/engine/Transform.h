// Where an object is: its pose relative to its parent (position, rotation, scale) and in the
// world, its parent and its children in sibling order. Every object has exactly one, made with
// it. Rotations are quaternions; euler angles are degrees, applied Z, then X, then Y.
//
// The world pose is worked out on the first read after a change and kept: a change of the local
// pose or of the parent marks the transform and its kept descendants stale, so every read
// answers the current value while reads of an unchanged pose cost no walk up the parents.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace zorrel::engine {

// Hears of the first change of a transform's world pose after each read of it, so a listener
// that reads the pose once it has heard hears of every later change. It is told while the
// transform is being marked: it neither reads nor changes transforms then.
class PoseListener {
 public:
  virtual void PoseChanged() = 0;

 protected:
  ~PoseListener() = default;
};

// Hears of every change of where a transform sits under its parent: its local position, its local
// rotation or the parent itself. A change of its scale or a move of a parent is not told. It is
// told while the transform changes: it neither reads nor changes transforms then.
class PlacementListener {
 public:
  virtual void PlacementChanged() = 0;

 protected:
  ~PlacementListener() = default;
};

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkPlaced();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkPlaced();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkMoved();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The world scale, ignoring any shear from rotated, unevenly scaled parents.
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Turns so that forward points at `target` (world space), with `worldUp` as the up hint.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void Translate(const glm::vec3& offset, bool inWorldSpace = false);
  // Rotates by euler degrees about the local axes (or the world axes).
  void Rotate(const glm::vec3& degrees, bool inWorldSpace = false);

  // Told when the world pose may have changed since it was last read (a move of this transform,
  // of a parent, or a new parent); nullptr for none. One listener per transform: the physics
  // step keeps it for the colliders of the object.
  PoseListener* poseListener() const { return poseListener_; }
  void SetPoseListener(PoseListener* listener) { poseListener_ = listener; }
  // Told of every change of the local position, the local rotation or the parent; nullptr for
  // none. One listener per transform.
  PlacementListener* placementListener() const { return placementListener_; }
  void SetPlacementListener(PlacementListener* listener) { placementListener_ = listener; }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  // Rotation only (no scale).
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
  // Rotation and scale, no translation.
  glm::vec3 TransformVector(const glm::vec3& vector) const;

  Transform* parent() const { return parent_; }
  Transform& root();
  // Moves under `parent` (nullptr: to the root of its scene), at the end of its children. With
  // `worldPositionStays` the world pose is kept, otherwise the local pose is. A parent inside
  // this object's own subtree is refused (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::span<Transform* const> children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // A descendant by a relative path of names ("Arm/Hand"), or nullptr.
  Transform* Find(std::string_view path) const;
  // Names from the root down to this object, joined with '/'.
  std::string Path() const;
  void DetachChildren();

 private:
  friend class ObjectWorld;
  std::vector<Transform*>& SiblingList();
  // After a change of the local pose or the parent: the kept world poses of this transform and
  // its descendants are stale. Descendants are visited only while some of them are kept.
  void MarkMoved() {
    if (!worldStale_)
      MarkSubtreeStale();
  }
  void MarkSubtreeStale();
  // After a change of the local position or rotation or of the parent.
  void MarkPlaced() {
    if (placementListener_ != nullptr)
      placementListener_->PlacementChanged();
    MarkMoved();
  }
  // Brings the kept world pose up to date (parents first).
  void RefreshWorld() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // The kept world pose. Stale implies every descendant is stale too, so marking stops at a
  // stale transform; `keptChild_` says some child may be up to date (and so must be marked).
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  mutable bool keptChild_ = false;
  PoseListener* poseListener_ = nullptr;
  PlacementListener* placementListener_ = nullptr;
  Transform* parent_ = nullptr;
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  std::vector<Transform*> children_;
};

// Euler degrees (Z, then X, then Y) to a rotation and back; angles come back in [0, 360).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The rotation whose forward (+z) points along `forward` with its up as near `up` as it can be;
// identity for a zero direction. Looking along `up` itself falls back to +z as the up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace zorrel::engine

// Every user of a transform also reaches its object.
#include "platform/engine/GameObject.h"
