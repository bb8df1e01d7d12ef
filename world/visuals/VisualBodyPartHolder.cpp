/*
 * Swaps the meshes of a model's body parts and puts the original ones back. Awake notes the
 * original meshes and indexes the parts by type. Setting and resetting go through that index, so
 * before Awake they do nothing.
 */
#include "world/visuals/VisualBodyPartHolder.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/AssetFields.h"

namespace zorrel::engine {

void FieldValue<world::VisualBodyPartHolder::PartElement>::Read(const serial::Json& j, Element& out,
                                                                FieldContext& context) {
  if (!j.is_object())
    context.Fail("a body part is an object with partType, renderer and originalMesh");
  if (auto it = j.find("partType"); it != j.end())
    FieldValue<world::PartType>::Read(*it, out.partType, context);
  if (auto it = j.find("renderer"); it != j.end())
    FieldValue<render::SkinnedMeshRenderer*>::Read(*it, out.renderer, context);
  if (auto it = j.find("originalMesh"); it != j.end())
    FieldValue<render::MeshPtr>::Read(*it, out.originalMesh, context);
}

void FieldValue<world::VisualBodyPartHolder::PartElement>::Copy(const Element& from, Element& to,
                                                                const CloneMap& map) {
  to.partType = from.partType;
  FieldValue<render::SkinnedMeshRenderer*>::Copy(from.renderer, to.renderer, map);
  // The mesh is an asset and not an object of the copied hierarchy, so it is assigned without the
  // clone map.
  to.originalMesh = from.originalMesh;
}

}  // namespace zorrel::engine

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<VisualBodyPartHolder>(), true);
}  // namespace

void VisualBodyPartHolder::Awake() {
  partsDictionary_.clear();
  for (PartElement& part : parts) {
    // A mesh configured in the template wins. Otherwise the renderer's present mesh is noted,
    // which has to happen before SetPartMesh replaces it.
    if (part.renderer != nullptr && !part.originalMesh)
      part.originalMesh = part.renderer->sharedMesh();
    // The index points into the vector, so parts must not grow or be reordered afterwards. For a
    // repeated type, emplace keeps the first element.
    partsDictionary_.emplace(part.partType, &part);
  }
}

void VisualBodyPartHolder::SetPartMesh(PartType partType, const render::MeshPtr& mesh) {
  auto found = partsDictionary_.find(partType);
  if (found == partsDictionary_.end() || found->second->renderer == nullptr)
    return;
  found->second->renderer->SetSharedMesh(mesh);
}

void VisualBodyPartHolder::ResetPartMesh(PartType partType) {
  auto found = partsDictionary_.find(partType);
  if (found == partsDictionary_.end())
    return;
  SetPartMesh(partType, found->second->originalMesh);
}

void VisualBodyPartHolder::ResetAllParts() {
  for (PartElement& part : parts)
    ResetPartMesh(part.partType);
}

}  // namespace zorrel::world
