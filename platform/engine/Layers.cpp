/*
 * Keeps layer names in a fixed table indexed by layer number, and tags in a list that AddTag keeps
 * free of duplicates. The static LayerMask lookups go through the current Host's table, so their
 * results depend on which Host is current.
 */
#include "platform/engine/Layers.h"

#include <algorithm>

#include "platform/engine/Host.h"

namespace zorrel::engine {

TagsAndLayers::TagsAndLayers() {
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
  tags_ = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

TagsAndLayers& TagsAndLayers::Current() {
  return Host::Current().Get<TagsAndLayers>();
}

bool TagsAndLayers::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= 32)
    return false;
  layers_[static_cast<std::size_t>(layer)] = name;
  return true;
}

int TagsAndLayers::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, layer 3 by default.
  if (name.empty())
    return -1;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i] == name)
      return static_cast<int>(i);
  }
  return -1;
}

const std::string& TagsAndLayers::LayerName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  if (layer < 0 || layer >= 32)
    return kNone;
  return layers_[static_cast<std::size_t>(layer)];
}

void TagsAndLayers::AddTag(std::string_view tag) {
  if (!IsTag(tag))
    tags_.emplace_back(tag);
}

bool TagsAndLayers::IsTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int LayerMask::NameToLayer(std::string_view name) {
  return TagsAndLayers::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
  return TagsAndLayers::Current().LayerName(layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // With the default names, {"Water", "UI"} gives 16 | 32 = 48.
  for (std::string_view name : names)
    mask = mask | Of(NameToLayer(name));
  return mask;
}

}  // namespace zorrel::engine
