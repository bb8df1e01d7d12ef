/*
 * Reads texture slots by property id and merges or empties whole bags; lookups go through find, so
 * reading an unset id adds no slot for HasTexture or equality to notice.
 */
#include "platform/render/PropertyBag.h"

namespace zorrel::render {

TexturePtr PropertyBag::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

glm::vec2 PropertyBag::GetTextureOffset(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::vec2{0, 0} : it->second.offset;
}

glm::vec2 PropertyBag::GetTextureScale(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::vec2{1, 1} : it->second.scale;
}

void PropertyBag::Clear() {
  colors_.clear();
  floats_.clear();
  textures_.clear();
}

void PropertyBag::Overlay(const PropertyBag& other) {
  for (const auto& [id, value] : other.colors_)
    colors_[id] = value;
  for (const auto& [id, value] : other.floats_)
    floats_[id] = value;
  // A slot is copied whole, so texture, offset and scale travel together, including those `other`
  // left at their defaults.
  for (const auto& [id, value] : other.textures_)
    textures_[id] = value;
}

}  // namespace zorrel::render
