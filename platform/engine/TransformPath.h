// A path of object names down a transform tree ("Zone 0/Pad", ".." for the parent), walked part
// by part with the lookup of a named child left to the caller: Transform::Find searches each
// object's children in order, a document's reader its own name index.
#pragma once

#include <string_view>

#include "platform/engine/Transform.h"

namespace zorrel::engine {

// The first child of `parent` named `name`, or nullptr.
inline Transform* FirstChildNamed(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name)
      return child;
  }
  return nullptr;
}

// The transform `path` leads to from `from` (`from` itself for an empty path), or nullptr;
// `childNamed(parent, name)` answers one step down.
template <class ChildNamed>
Transform* WalkPath(Transform& from, std::string_view path, ChildNamed&& childNamed) {
  Transform* at = &from;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    at = part == ".." ? at->parent() : childNamed(*at, part);
  }
  return at;
}

}  // namespace zorrel::engine
