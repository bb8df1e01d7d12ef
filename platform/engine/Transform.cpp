/*
 * Setters write only the local pose and mark the kept world pose stale; getters call RefreshWorld,
 * which rebuilds it from the parents down. World-space setters first convert their input into the
 * parent's space, so they read the parent's world pose before marking this one. Hierarchy changes
 * go through SetParent, which keeps the child lists, the per-scene root lists, the scene of each
 * moved object and the pose in step. The stale flags and keptChild_ are shared by marking and
 * refreshing, and both sides must uphold them together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/TransformPath.h"

namespace zorrel::engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so negative angles need one more turn: -90 gives 270, while
  // 725 gives 5.
  if (wrapped < 0)
    wrapped += 360.0f;
  // Values a hair under 360 read as 0, so a round trip of 0 stays 0.
  if (wrapped > 359.9995f)
    wrapped = 0;
  return wrapped;
}

// translate(position) * mat4_cast(rotation) * scale(scale), built by columns: the rotation's
// columns scaled, the position beside them. The products give the same values, through
// multiplications by 0 and 1 that every refresh of every moved object would pay.
glm::mat4 LocalMatrix(const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& scale) {
  const glm::mat3 turn = glm::mat3_cast(rotation);
  return glm::mat4(glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f),
                   glm::vec4(turn[2] * scale.z, 0.0f), glm::vec4(position, 1.0f));
}

// parent * local for a local matrix whose last row is (0, 0, 0, 1): the same sums as the full
// product, without the terms that row makes 0.
glm::mat4 AffineProduct(const glm::mat4& parent, const glm::mat4& local) {
  glm::mat4 out;
  for (int column = 0; column < 3; ++column) {
    out[column] =
        parent[0] * local[column][0] + parent[1] * local[column][1] + parent[2] * local[column][2];
  }
  out[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
  return out;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = degrees / kDegrees;
  const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: Z, then X, then Y. QuatToEuler reads its matrix terms on the
  // assumption of this exact order, so the two must change together.
  return glm::normalize(y * x * z);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  // The squared length is compared, so a direction shorter than about 1e-6 counts as zero;
  // normalizing it would divide by almost nothing.
  if (glm::dot(forward, forward) < 1e-12f)
    return {1, 0, 0, 0};
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f)
    r = glm::cross(glm::vec3(0, 0, 1), f);  // up parallel to the view
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where the local x, y and z axes end up, so f in the third column is what makes
  // +z the forward axis.
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; the rotation is Ry * Rx * Rz.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y;
  float z;
  // Near a pitch of 90 or -90 degrees the terms used here all approach 0 and atan2 would return
  // noise. The other branch reports one combined yaw instead: (90, 30, 10) comes back as about
  // (90, 20, 0), the same rotation.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(x * kDegrees), WrapDegrees(y * kDegrees), WrapDegrees(z * kDegrees)};
}

Transform::Transform() = default;
Transform::~Transform() = default;

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = EulerToQuat(degrees);
  MarkPlaced();
}

// Runs only on the step from fresh to stale, through MarkMoved. A transform already stale has only
// stale descendants, so several changes between two reads walk the subtree once and tell the pose
// listener once.
void Transform::MarkSubtreeStale() {
  worldStale_ = true;
  inverseStale_ = true;
  if (poseListener_ != nullptr)
    poseListener_->PoseChanged();
  // No child has refreshed since the last marking, so there is nothing below to mark.
  if (!keptChild_)
    return;
  // All children are stale after this loop; RefreshWorld sets the flag again when one of them next
  // reads its pose.
  keptChild_ = false;
  for (Transform* child : children_)
    child->MarkMoved();
}

// Const because it changes only the mutable kept values. The inverse matrix is left stale here and
// worked out by worldToLocalMatrix when it is asked for.
void Transform::RefreshWorld() const {
  if (!worldStale_)
    return;
  const glm::mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    // The parent must be current before its matrix, rotation and scale are combined below; the
    // recursion stops at the first ancestor that is already fresh.
    parent_->RefreshWorld();
    // Without this flag, a later move of the parent would skip its children and this transform
    // would go on answering its old pose.
    parent_->keptChild_ = true;
    localToWorld_ = AffineProduct(parent_->localToWorld_, local);
    // The parent's matrix applied to the local position: the product's last column.
    worldPosition_ = glm::vec3(localToWorld_[3]);
    // Normalized again so that rounding does not build up down a deep chain of parents.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  RefreshWorld();
  // Tested after the refresh, since the inverse is taken from localToWorld_. Repeated calls on an
  // unchanged pose reuse the stored inverse.
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::position() const {
  RefreshWorld();
  return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  // The stored position is relative to the parent. Under an unrotated parent at x = 10 with scale
  // 2, world x = 14 is stored as local x = 2.
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
  MarkPlaced();
}

glm::quat Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  // Solves parent * local = rotation for local, so the inverse of the parent's rotation goes on
  // the left.
  localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * rotation)
                                      : glm::normalize(rotation);
  MarkPlaced();
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
  RefreshWorld();
  return worldScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // The target is at this position and gives no direction, so the current rotation is kept rather
  // than reset to identity.
  if (glm::dot(direction, direction) < 1e-12f)
    return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(const glm::vec3& offset, bool inWorldSpace) {
  // A local offset is turned by the world rotation but not scaled: moving by (0, 0, 1) covers one
  // world unit whatever the object's scale.
  SetPosition(position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const glm::vec3& degrees, bool inWorldSpace) {
  const glm::quat delta = EulerToQuat(degrees);
  if (inWorldSpace) {
    // The side of the product picks the axes: delta on the left turns about the world axes, delta
    // on the right about the object's own.
    SetRotation(delta * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * delta);
    MarkPlaced();
  }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  // The w of 1 lets the matrix's translation apply; TransformVector passes 0 to leave it out.
  return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

Transform& Transform::root() {
  Transform* at = this;
  while (at->parent_ != nullptr)
    at = at->parent_;
  return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform itself, so it counts as its own child. SetParent relies on
  // that to refuse an object as its own parent.
  for (const Transform* at = this; at != nullptr; at = at->parent_) {
    if (at == &ancestor)
      return true;
  }
  return false;
}

// The list that holds this transform now: its parent's children, or its scene's roots. The answer
// depends on parent_, so SetParent must fetch it before changing the parent.
std::vector<Transform*>& Transform::SiblingList() {
  return parent_ != nullptr ? parent_->children_
                            : ObjectWorld::Current().RootsOf(gameObject().scene());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_)
    return;
  // The tree being destroyed was gathered before its callbacks ran: an object moved into or out
  // of it now would be freed while still listed, or kept under a freed parent.
  if (gameObject().dying_ || (parent != nullptr && parent->gameObject().dying_)) {
    Debug::LogWarning(
        fmt::format("Cannot move '{}' while it or its new parent is being destroyed", Path()));
    return;
  }
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Debug::LogError(fmt::format("Cannot put '{}' under '{}': it is one of its own children", Path(),
                                parent->Path()));
    return;
  }
  // Read while the old parent is still linked; after the change these calls would answer the pose
  // under the new parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  // Searched from the back: what moves often (a carried item passing between hands) was put at
  // the end of its list when it last moved, and a scene's root list can be long.
  std::vector<Transform*>& siblings = SiblingList();
  if (const auto at = std::find(siblings.rbegin(), siblings.rend(), this); at != siblings.rend())
    siblings.erase(std::next(at).base());
  ObjectWorld& world = ObjectWorld::Current();
  const Scene oldScene = gameObject().scene();
  parent_ = parent;
  MarkPlaced();
  if (parent != nullptr) {
    parent->children_.push_back(this);
  } else {
    // An object detached to the root stays in the scene it was in, and joins the end of that
    // scene's roots.
    world.RootsOf(oldScene).push_back(this);
  }
  const Scene newScene = parent != nullptr ? parent->gameObject().scene() : oldScene;
  if (newScene != oldScene) {
    // The whole subtree takes the new parent's scene, since each object stores its own. An
    // explicit stack replaces recursion, so a deep tree does not use up the call stack.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* at = stack.back();
      stack.pop_back();
      at->gameObject().scene_ = newScene;
      for (Transform* child : at->children_)
        stack.push_back(child);
    }
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where the
    // parent's scale is 0 no local value can restore the world scale, so the world value is stored
    // and no division by zero happens.
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    MarkMoved();
  }
  // Called last, when the links, the scene and the pose are already in their new state.
  world.RefreshActivity(gameObject());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  auto& siblings = const_cast<Transform*>(this)->SiblingList();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = SiblingList();
  std::erase(siblings, this);
  // Clamped against the list without this transform. In A, B, C, moving A to 5 leaves two entries,
  // clamps to 2 and gives B, C, A; SetAsLastSibling counts on this when it passes the full size.
  const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings));
  siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

Transform* Transform::Find(std::string_view path) const {
  // WalkPath works on mutable transforms, hence the cast; nothing is changed by the walk.
  return WalkPath(const_cast<Transform&>(*this), path, FirstChildNamed);
}

std::string Transform::Path() const {
  std::string path = gameObject().name();
  for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
    path.insert(0, at->gameObject().name() + "/");
  }
  return path;
}

void Transform::DetachChildren() {
  while (!children_.empty())
    children_.back()->SetParent(nullptr, true);
}

}  // namespace zorrel::engine
