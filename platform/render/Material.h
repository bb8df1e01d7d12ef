// A material: a shader and its property values. Renderers share materials; asking a renderer for
// its own material makes an instance (a copy) that only it uses, as an engine does.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/PropertyBag.h"

namespace zorrel::render {

class Material : public PropertyBag {
 public:
  explicit Material(ShaderPtr shader = nullptr, std::string name = "Material")
      : shader_(std::move(shader)), name_(std::move(name)) {}
  // An instance: same shader, values and keywords; its name ends in " (Instance)".
  static std::shared_ptr<Material> Instance(const Material& source);

  const ShaderPtr& shader() const { return shader_; }
  void SetShader(ShaderPtr shader) { shader_ = std::move(shader); }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // "_Color" and "_MainTex", the main colour and texture.
  Color color() const { return GetColor(kColor()); }
  void SetColorMain(const Color& value) { SetColor(kColor(), value); }
  TexturePtr mainTexture() const { return GetTexture(kMainTex()); }
  void SetMainTexture(TexturePtr texture) { SetTexture(kMainTex(), std::move(texture)); }
  glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex()); }
  void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset(kMainTex(), offset); }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  int renderQueue = -1;

  void CopyPropertiesFromMaterial(const Material& other);

 private:
  static int kColor() { return Shader::PropertyToID("_Color"); }
  static int kMainTex() { return Shader::PropertyToID("_MainTex"); }
  ShaderPtr shader_;
  std::string name_;
  std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides laid over its materials without making instances.
class MaterialPropertyBlock : public PropertyBag {
 public:
  bool isEmpty() const { return IsEmpty(); }
};

}  // namespace zorrel::render
