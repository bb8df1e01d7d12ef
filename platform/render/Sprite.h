// Sprites (a rectangle of a texture with its pivot and pixels per unit), the atlases that pack
// them by name, and fonts. Headless: sizes and names, which is what layout and tests read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Event.h"
#include "platform/render/Texture.h"

namespace zorrel::render {

struct Sprite {
  std::string name;
  TexturePtr texture;
  glm::vec4 rect{0, 0, 0, 0};  // x, y, width, height in pixels
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  glm::vec2 Size() const { return {rect.z, rect.w}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

SpritePtr MakeSprite(std::string name, float width, float height, float pixelsPerUnit = 100);

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void Add(SpritePtr sprite);
  // The sprite packed under that name ("(Clone)" endings are ignored), or null.
  SpritePtr GetSprite(std::string_view name) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  std::vector<SpritePtr> GetSprites() const;

 private:
  std::string name_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

// Atlases the renderer needs but nobody has loaded: it asks by tag, and whoever answers hands
// the loaded atlas to the callback.
class SpriteAtlasManager {
 public:
  using Answer = std::function<void(SpriteAtlasPtr)>;
  static SpriteAtlasManager& Current();

  Subscription OnAtlasRequested(std::function<void(const std::string&, const Answer&)> handler) {
    return atlasRequested_.Subscribe(std::move(handler));
  }
  Subscription OnAtlasRegistered(std::function<void(const SpriteAtlasPtr&)> handler) {
    return atlasRegistered_.Subscribe(std::move(handler));
  }
  // The loaded atlas of that tag; asks the subscribers once when it is not loaded yet.
  SpriteAtlasPtr Request(const std::string& tag);
  void Register(SpriteAtlasPtr atlas);
  SpriteAtlasPtr Find(std::string_view tag) const;

 private:
  std::map<std::string, SpriteAtlasPtr, std::less<>> atlases_;
  Event<const std::string&, const Answer&> atlasRequested_;
  Event<const SpriteAtlasPtr&> atlasRegistered_;
};

struct Font {
  std::string name;
  int lineHeight = 0;  // 0: 1.2 x the font size
  // The platform's built-in font of that file name ("Arial.ttf"); one per run and name.
  static std::shared_ptr<Font> Builtin(std::string_view fileName);
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace zorrel::render
