/*
 * Moves an object to another parent and back, using the parent and sibling index recorded once in
 * the constructor. SetNewParent lifts the object and may leave a placeholder in the layout;
 * SetOriginParent removes that placeholder and restores the object. Each step fetches its weak
 * handles again, because their targets may have been destroyed in between.
 */
#include "economy/ui/SceneObjectWrapper.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::economy {

SceneObjectWrapper::SceneObjectWrapper(engine::GameObject* originObj) : value_(originObj) {
  if (originObj == nullptr)
    return;
  originSiblingIndex_ = originObj->transform().GetSiblingIndex();
  originParent_ = originObj->transform().parent();
}

void SceneObjectWrapper::SetActive(bool isActive) {
  if (engine::GameObject* object = value_.Get())
    object->SetActive(isActive);
}

void SceneObjectWrapper::SetNewParent(engine::Transform& parent) {
  // Without this, a second lift would take the temporary parent for the former one and lose the
  // handle to the first placeholder.
  if (lifted_)
    SetOriginParent();
  engine::GameObject* object = value_.Get();
  if (object == nullptr)
    return;
  engine::Transform& transform = object->transform();
  // Scale and parent are read before SetParent, because the placeholder needs the values the
  // object had in its old place.
  const glm::vec3 scale = transform.localScale();
  engine::Transform* formerParent = transform.parent();
  transform.SetParent(&parent);
  transform.SetAsLastSibling();
  lifted_ = true;

  auto* rect = object->GetComponent<ui::RectTransform>();
  // Only a layout group closes gaps, so elsewhere no placeholder is made. The object already
  // counts as lifted and can still be put back.
  if (formerParent == nullptr || rect == nullptr ||
      formerParent->gameObject().GetComponent<ui::LayoutGroup>() == nullptr)
    return;
  engine::GameObject& holder = engine::GameObject::Create(object->name() + "_", *formerParent);
  auto& substitute = holder.GetOrAddComponent<ui::RectTransform>();
  holder.transform().SetLocalScale(scale);
  substitute.SetSizeDelta(rect->rect().size());
  // With children A, B, C and B lifted from index 1, the order becomes A, placeholder, C.
  holder.transform().SetSiblingIndex(originSiblingIndex_);
  if (auto* element = object->GetComponent<ui::LayoutElement>()) {
    auto& copy = holder.AddComponent<ui::LayoutElement>();
    copy.preferredWidthValue = element->preferredWidthValue;
    copy.preferredHeightValue = element->preferredHeightValue;
    copy.flexibleWidthValue = element->flexibleWidthValue;
    copy.flexibleHeightValue = element->flexibleHeightValue;
    copy.minWidthValue = element->minWidthValue;
    copy.minHeightValue = element->minHeightValue;
    copy.priority = element->priority;
  }
  substituteTransform_ = &substitute;
}

void SceneObjectWrapper::SetOriginParent() {
  if (ui::RectTransform* substitute = substituteTransform_.Get()) {
    // Out of the layout at once: it is destroyed only at the end of the frame, and the object
    // takes its sibling index now.
    engine::GameObject& holder = substitute->gameObject();
    holder.SetActive(false);
    holder.transform().SetParent(nullptr);
    engine::Object::Destroy(&holder);
  }
  // Cleared before the checks below, so the wrapper no longer counts as lifted even when the
  // object or its parent is gone.
  substituteTransform_ = nullptr;
  lifted_ = false;
  engine::GameObject* object = value_.Get();
  engine::Transform* origin = originParent_.Get();
  if (object == nullptr || origin == nullptr)
    return;
  object->transform().SetParent(origin);
  // The index counts among the children of the current parent, so it is set after the move.
  object->transform().SetSiblingIndex(originSiblingIndex_);
}

}  // namespace zorrel::economy
