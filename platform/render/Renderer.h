// What draws a model: renderers with their material slots (shared, or instanced per renderer
// the moment a renderer's own materials are asked for), per-renderer property blocks, meshes
// and skinned meshes swapped by key with their blend-shape weights, sprite renderers, world texts
// and the outline drawn around a highlighted model.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace zorrel::render {

struct Mesh {
  std::string name;
  int vertexCount = 0;
  std::vector<std::string> blendShapeNames;
  int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
  // -1 when the mesh has no blend shape of that name.
  int GetBlendShapeIndex(std::string_view shape) const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// The meshes of a run by key, as the asset catalogue lists them.
class MeshLibrary {
 public:
  static MeshLibrary& Current();
  MeshPtr Add(Mesh mesh);
  MeshPtr Find(std::string_view key) const;

 private:
  std::map<std::string, MeshPtr, std::less<>> meshes_;
};

class Renderer : public engine::Component {
 public:
  int sortingOrder = 0;

  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own materials: shared slots become instances the first time (once each).
  const std::vector<MaterialPtr>& materials();
  MaterialPtr material();
  void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  // What slot `index` draws with: its material's values with the property block laid over.
  PropertyBag DrawnProperties(int index) const;

  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  friend void RegisterRenderComponents();
  // Makes slot `index` this renderer's own instance (once).
  void Own(std::size_t index);
  std::vector<MaterialPtr> materials_;
  std::vector<bool> instanced_;  // per slot; shorter after a document set the materials
  MaterialPropertyBlock block_;
};

class MeshRenderer : public Renderer {};

class MeshFilter : public engine::Component {
 public:
  MeshPtr sharedMesh;
};

class SkinnedMeshRenderer : public Renderer {
 public:
  std::vector<engine::Ref<engine::Transform>> bones;
  engine::Ref<engine::Transform> rootBone;

  const MeshPtr& sharedMesh() const { return mesh_; }
  // A new mesh starts with every blend shape at weight 0.
  void SetSharedMesh(MeshPtr mesh);
  // Weights are percentages (0..100); an index the mesh lacks is ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;

 private:
  friend void RegisterRenderComponents();
  MeshPtr mesh_;
  mutable std::vector<float> weights_;  // sized to the mesh's blend shapes on first use
  std::vector<float>& Weights() const;
};

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = colors::white;
  bool flipX = false;
  bool flipY = false;
};

// Text drawn in the world (a price over a point, a damage number).
class TextMesh : public engine::Component {
 public:
  std::string text;
  Color color = colors::white;
  float fontSize = 36;
  FontPtr font;
};

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, SilhouetteOnly };

// The highlight around a model; enabling the component shows it.
class Outline : public engine::Component {
 public:
  Color outlineColor = colors::white;
  float outlineWidth = 2;
  OutlineMode outlineMode = OutlineMode::OutlineAll;
};

}  // namespace zorrel::render
