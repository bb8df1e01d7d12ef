// A stable id for a scene component, written into the scene document, so saved state and task
// actions can name an object across runs. The id stays as the document gives it; ResetId gives
// a fresh one from the engine's seedable generator.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

struct ComponentUniqueID {
  std::string Value;
};
ZORREL_REFLECT(ComponentUniqueID, Value)

class ComponentID final : public engine::Component {
 public:
  using UniqueID = ComponentUniqueID;

  UniqueID id;

  const std::string& ID() const { return id.Value; }
  // A new identifier (36 characters, hyphens after 8, 12, 16 and 20), logged with the object.
  void ResetId();
  // Exactly one ComponentID among the loaded objects, inactive ones included, has `id`.
  static bool IsUnique(const std::string& id);
};
ZORREL_REFLECT(ComponentID, id)

}  // namespace zorrel::economy
