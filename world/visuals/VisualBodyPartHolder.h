// The replaceable body parts of a human model (hair, hat, backpack, ...): boosters and skins put
// another mesh on one part and give the model its own back when they end.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"
#include "scene/blueprint/BlueprintEnums.h"

namespace zorrel::world {

using scene::PartType;

class VisualBodyPartHolder : public engine::Component {
 public:
  struct PartElement {
    PartType partType = PartType::Hair;
    render::SkinnedMeshRenderer* renderer = nullptr;
    render::MeshPtr originalMesh;
  };
  // Configured in the template; one element per part type.
  std::vector<PartElement> parts;

  void SetPartMesh(PartType partType, const render::MeshPtr& mesh);
  void ResetPartMesh(PartType partType);
  void ResetAllParts();

  void Awake() override;

 private:
  std::map<PartType, PartElement*> partsDictionary_;
};
ZORREL_REFLECT(VisualBodyPartHolder, (parts, reflect::NotSaved{}))

}  // namespace zorrel::world

namespace zorrel::engine {
// { "partType": "Hat", "renderer": { "ref": ... }, "originalMesh": { "asset": ... } }
template <>
struct FieldValue<world::VisualBodyPartHolder::PartElement> {
  using Element = world::VisualBodyPartHolder::PartElement;
  static void Read(const serial::Json& j, Element& out, FieldContext& context);
  static void Copy(const Element& from, Element& to, const CloneMap& map);
};
}  // namespace zorrel::engine
