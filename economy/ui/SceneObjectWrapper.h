// Lifts a UI object out of its place (a reward cloud's target drawn above the reward screen)
// and puts it back where it was. Under a layout, a placeholder of the object's size holds its
// place meanwhile, so the layout does not close the gap. Every handle is weak: the object, its
// origin parent or the placeholder may be destroyed while it is lifted.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::economy {

class SceneObjectWrapper {
 public:
  SceneObjectWrapper() = default;
  // Records the object's parent and sibling index, when there is an object.
  explicit SceneObjectWrapper(engine::GameObject* originObj);

  engine::GameObject* Value() const { return value_.Get(); }
  engine::Transform* OriginParent() const { return originParent_.Get(); }
  int OriginSiblingIndex() const { return originSiblingIndex_; }
  // The placeholder while the object is lifted from a layout, else null.
  ui::RectTransform* SubstituteTransform() const { return substituteTransform_.Get(); }

  void SetActive(bool isActive);
  // Moves the object under `parent` as its last child; a lifted object is put back first, so
  // there is never more than one placeholder.
  void SetNewParent(engine::Transform& parent);
  // Removes the placeholder; then puts the object back under its origin parent at its origin
  // index, when both are still there.
  void SetOriginParent();

  template <class T>
  T* GetComponent() const {
    engine::GameObject* object = value_.Get();
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

 private:
  engine::Ref<engine::GameObject> value_;
  engine::Ref<engine::Transform> originParent_;
  int originSiblingIndex_ = 0;
  engine::Ref<ui::RectTransform> substituteTransform_;
  bool lifted_ = false;
};

}  // namespace zorrel::economy
