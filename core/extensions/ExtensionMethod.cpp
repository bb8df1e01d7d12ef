/*
 * Builds hierarchy paths by recursing from a transform up through its parents; both Path overloads
 * delegate to GetPath.
 */
#include "core/extensions/ExtensionMethod.h"

namespace zorrel::core {

std::string ExtensionMethod::GetPath(const engine::Transform& transform) {
  const std::string& name = transform.gameObject().name();
  // A transform without a parent ends the recursion, so paths have no leading slash.
  if (const engine::Transform* parent = transform.parent())
    return GetPath(*parent) + "/" + name;
  return name;
}

std::string ExtensionMethod::Path(const engine::GameObject& gameObject) {
  return GetPath(gameObject.transform());
}

std::string ExtensionMethod::Path(const engine::Component& component) {
  return GetPath(component.transform());
}

}  // namespace zorrel::core
