// Named layers (32 of them, for physics and camera filtering) and the list of tags objects can
// carry. Both are project settings: the defaults of a new project, plus what the game defines
// at start-up. Static access reads the current Host.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::engine {

// A set of layers as bits: layer n is bit n.
struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
  }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value >> layer) & 1u;
  }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) {
    return LayerMask(a.value | b.value);
  }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) {
    return LayerMask(a.value & b.value);
  }
  friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;

  // The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// The run's tag list and layer names.
class TagsAndLayers {
 public:
  TagsAndLayers();

  // Names a layer (8 to 31 are free for the game; 0 to 7 are the engine's). False when out of
  // range.
  bool SetLayerName(int layer, std::string_view name);
  int NameToLayer(std::string_view name) const;
  const std::string& LayerName(int layer) const;

  void AddTag(std::string_view tag);
  bool IsTag(std::string_view tag) const;
  const std::vector<std::string>& tags() const { return tags_; }

  static TagsAndLayers& Current();

 private:
  std::array<std::string, 32> layers_;
  std::vector<std::string> tags_;
};

}  // namespace zorrel::engine
