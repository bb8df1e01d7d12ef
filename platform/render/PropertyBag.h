// Named shader values (colours, floats, textures with their offset and scale) by property id.
// Materials keep one; a property block keeps one for a single renderer's overrides.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zorrel::render {

// Three separate maps, so one id can hold a colour, a float and a texture slot at the same time.
// The maps are ordered by id, which makes comparison independent of the order in which values were
// set.
class PropertyBag {
 public:
  void SetColor(int id, const Color& value) { colors_[id] = value; }
  void SetColor(std::string_view name, const Color& value) { SetColor(Id(name), value); }
  // Unset properties read as their zero value, as a shader's defaults do.
  Color GetColor(int id) const { return Read(colors_, id, Color{0, 0, 0, 0}); }
  Color GetColor(std::string_view name) const { return GetColor(Id(name)); }

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(Id(name), value); }
  float GetFloat(int id) const { return Read(floats_, id, 0.0f); }
  float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }

  // operator[] creates a missing slot with offset (0, 0) and scale (1, 1); an existing slot keeps
  // its offset and scale when the texture is swapped.
  void SetTexture(int id, TexturePtr texture) { textures_[id].texture = std::move(texture); }
  void SetTexture(std::string_view name, TexturePtr texture) {
    SetTexture(Id(name), std::move(texture));
  }
  TexturePtr GetTexture(int id) const;
  TexturePtr GetTexture(std::string_view name) const { return GetTexture(Id(name)); }
  void SetTextureOffset(int id, glm::vec2 offset) { textures_[id].offset = offset; }
  void SetTextureOffset(std::string_view name, glm::vec2 offset) {
    SetTextureOffset(Id(name), offset);
  }
  glm::vec2 GetTextureOffset(int id) const;
  glm::vec2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Id(name)); }
  void SetTextureScale(int id, glm::vec2 scale) { textures_[id].scale = scale; }
  void SetTextureScale(std::string_view name, glm::vec2 scale) { SetTextureScale(Id(name), scale); }
  glm::vec2 GetTextureScale(int id) const;
  glm::vec2 GetTextureScale(std::string_view name) const { return GetTextureScale(Id(name)); }

  bool HasColor(int id) const { return colors_.contains(id); }
  bool HasFloat(int id) const { return floats_.contains(id); }
  // Tells whether a slot exists, not whether it holds a texture: setting just an offset or scale
  // creates one whose texture is null.
  bool HasTexture(int id) const { return textures_.contains(id); }
  bool HasProperty(int id) const { return HasColor(id) || HasFloat(id) || HasTexture(id); }
  bool IsEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
  void Clear();
  // Takes every value of `other` over its own (a block laid over a material).
  void Overlay(const PropertyBag& other);

  // Compares stored entries, not what the getters return: a bag with a float set to 0 differs from
  // an empty bag, though GetFloat gives 0 for both.
  friend bool operator==(const PropertyBag&, const PropertyBag&) = default;

 private:
  struct TextureSlot {
    TexturePtr texture;
    glm::vec2 offset{0, 0};
    glm::vec2 scale{1, 1};
    friend bool operator==(const TextureSlot&, const TextureSlot&) = default;
  };
  // The name overloads hash the name on every call, so code that runs often can keep the id and
  // use the int overloads.
  static int Id(std::string_view name) { return Shader::PropertyToID(name); }
  // Uses find because operator[] would insert the missing id, which a const map does not allow.
  template <class Map, class T>
  static T Read(const Map& map, int id, T fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
  }

  std::map<int, Color> colors_;
  std::map<int, float> floats_;
  std::map<int, TextureSlot> textures_;
};

}  // namespace zorrel::render
