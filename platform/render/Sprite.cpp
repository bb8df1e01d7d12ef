/*
 * Builds sprites, finds them in atlases by name, and keeps the atlases and built-in fonts of the
 * current host. A missing atlas is requested through an event whose answer comes back through
 * Register.
 */
#include "platform/render/Sprite.h"

#include "platform/engine/Host.h"

namespace zorrel::render {

SpritePtr MakeSprite(std::string name, float width, float height, float pixelsPerUnit) {
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->width = static_cast<int>(width);
  texture->height = static_cast<int>(height);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  sprite->rect = {0, 0, width, height};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

void SpriteAtlas::Add(SpritePtr sprite) {
  // The key is copied out before the pointer is moved; `sprite` must not be null.
  const std::string key = sprite->name;
  sprites_[key] = std::move(sprite);
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  constexpr std::string_view kClone = "(Clone)";
  // Strips one ending: "icon(Clone)" finds "icon", but "icon(Clone)(Clone)" looks for
  // "icon(Clone)".
  if (name.ends_with(kClone))
    name.remove_suffix(kClone.size());
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<SpritePtr> SpriteAtlas::GetSprites() const {
  std::vector<SpritePtr> out;
  out.reserve(sprites_.size());
  for (const auto& [name, sprite] : sprites_)
    out.push_back(sprite);
  return out;
}

SpriteAtlasManager& SpriteAtlasManager::Current() {
  return engine::Host::Current().Get<SpriteAtlasManager>();
}

SpriteAtlasPtr SpriteAtlasManager::Request(const std::string& tag) {
  if (auto found = Find(tag))
    return found;
  // A subscriber that answers during the call makes the second Find succeed, provided the atlas is
  // named like the tag. A later answer still registers, but this call has returned null by then;
  // the callback holds `this`, so the manager must outlive it.
  atlasRequested_.Invoke(tag, [this](SpriteAtlasPtr atlas) { Register(std::move(atlas)); });
  return Find(tag);
}

void SpriteAtlasManager::Register(SpriteAtlasPtr atlas) {
  if (!atlas)
    return;
  // Stored before the event, so subscribers can already find the atlas.
  atlases_[atlas->name()] = atlas;
  atlasRegistered_.Invoke(atlas);
}

SpriteAtlasPtr SpriteAtlasManager::Find(std::string_view tag) const {
  auto it = atlases_.find(tag);
  return it == atlases_.end() ? nullptr : it->second;
}

namespace {
struct BuiltinFonts {
  std::map<std::string, FontPtr, std::less<>> fonts;
};
}  // namespace

std::shared_ptr<Font> Font::Builtin(std::string_view fileName) {
  auto& fonts = engine::Host::Current().Get<BuiltinFonts>().fonts;
  auto it = fonts.find(fileName);
  if (it != fonts.end())
    return it->second;
  auto font = std::make_shared<Font>(Font{std::string(fileName)});
  fonts.emplace(std::string(fileName), font);
  return font;
}

}  // namespace zorrel::render
