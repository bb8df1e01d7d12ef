/*
 * Keeps material slots, property blocks and blend-shape weights in step while materials and meshes
 * are swapped. materials_ and instanced_ run in parallel: the setters clear the flags of the slots
 * they replace, and Own copies a shared material when the renderer's own is asked for. Document
 * fields write materials_ and mesh_ directly, so the flags and weights are resized at the point of
 * use.
 */
#include "platform/render/Renderer.h"
#include "platform/render/RenderComponents.h"

#include <algorithm>

#include "platform/engine/Host.h"

namespace zorrel::render {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterRenderComponents(), true);
}  // namespace

int Mesh::GetBlendShapeIndex(std::string_view shape) const {
  auto it = std::find(blendShapeNames.begin(), blendShapeNames.end(), shape);
  return it == blendShapeNames.end() ? -1 : static_cast<int>(it - blendShapeNames.begin());
}

MeshLibrary& MeshLibrary::Current() {
  return engine::Host::Current().Get<MeshLibrary>();
}

MeshPtr MeshLibrary::Add(Mesh mesh) {
  auto shared = std::make_shared<const Mesh>(std::move(mesh));
  // The key is read from the shared mesh because the parameter has been moved from. Adding a name
  // again replaces the entry, while holders of the old mesh keep it.
  meshes_[shared->name] = shared;
  return shared;
}

MeshPtr MeshLibrary::Find(std::string_view key) const {
  auto it = meshes_.find(key);
  return it == meshes_.end() ? nullptr : it->second;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), false);
}

// Replaces slot 0 and leaves the others. With three materials from a document and no flags yet,
// the resize gives three false flags before the front one is touched.
void Renderer::SetSharedMaterial(MaterialPtr material) {
  instanced_.resize(materials_.size(), false);
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    instanced_.front() = false;
  }
}

// `index` must be within materials_. An empty slot stays unflagged, so a material placed there
// later can still be instanced.
void Renderer::Own(std::size_t index) {
  instanced_.resize(materials_.size(), false);
  if (!instanced_[index] && materials_[index]) {
    materials_[index] = Material::Instance(*materials_[index]);
    instanced_[index] = true;
  }
}

const std::vector<MaterialPtr>& Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    Own(i);
  return materials_;
}

MaterialPtr Renderer::material() {
  if (materials_.empty())
    return nullptr;
  Own(0);
  return materials_.front();
}

PropertyBag Renderer::DrawnProperties(int index) const {
  PropertyBag drawn;
  if (index >= 0 && index < static_cast<int>(materials_.size()) &&
      materials_[static_cast<std::size_t>(index)]) {
    drawn = *materials_[static_cast<std::size_t>(index)];
  }
  // Applied last so the block wins; an index out of range or an empty slot yields the block's
  // values alone.
  drawn.Overlay(block_);
  return drawn;
}

std::vector<float>& SkinnedMeshRenderer::Weights() const {
  const std::size_t shapes = mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0;
  if (weights_.size() != shapes)
    weights_.resize(shapes, 0.0f);
  return weights_;
}

// assign drops the old weights, where the resize in Weights() would carry them over to the new
// mesh by index.
void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0, 0.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  std::vector<float>& weights = Weights();
  if (index < 0 || index >= static_cast<int>(weights.size()))
    return;
  weights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  const std::vector<float>& weights = Weights();
  if (index < 0 || index >= static_cast<int>(weights.size()))
    return 0;
  return weights[static_cast<std::size_t>(index)];
}

}  // namespace zorrel::render
