#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Host.h"

namespace zorrel::render {

int Mesh::GetBlendShapeIndex(std::string_view shape) const {
  auto it = std::find(blendShapeNames.begin(), blendShapeNames.end(), shape);
  return it == blendShapeNames.end() ? -1 : static_cast<int>(it - blendShapeNames.begin());
}

MeshLibrary& MeshLibrary::Current() {
  return engine::Host::Current().Get<MeshLibrary>();
}

MeshPtr MeshLibrary::Add(Mesh mesh) {
  auto shared = std::make_shared<const Mesh>(std::move(mesh));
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

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    instanced_.front() = false;
  }
}

const std::vector<MaterialPtr>& Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!instanced_[i] && materials_[i]) {
      materials_[i] = Material::Instance(*materials_[i]);
      instanced_[i] = true;
    }
  }
  return materials_;
}

MaterialPtr Renderer::material() {
  if (materials_.empty())
    return nullptr;
  if (!instanced_.front() && materials_.front()) {
    materials_.front() = Material::Instance(*materials_.front());
    instanced_.front() = true;
  }
  return materials_.front();
}

PropertyBag Renderer::DrawnProperties(int index) const {
  PropertyBag drawn;
  if (index >= 0 && index < static_cast<int>(materials_.size()) &&
      materials_[static_cast<std::size_t>(index)]) {
    drawn = *materials_[static_cast<std::size_t>(index)];
  }
  drawn.Overlay(block_);
  return drawn;
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0, 0.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= static_cast<int>(weights_.size()))
    return;
  weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= static_cast<int>(weights_.size()))
    return 0;
  return weights_[static_cast<std::size_t>(index)];
}

}  // namespace zorrel::render
