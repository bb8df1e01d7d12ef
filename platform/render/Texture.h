// Images the renderer draws: a texture is a named size, headless; a render texture is one a
// camera draws into (a preview shown through a raw image).
#pragma once

#include <memory>
#include <string>

namespace zorrel::render {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  virtual ~Texture() = default;
};

struct RenderTexture : Texture {
  int depth = 24;
  bool created = false;
  // Frames a camera rendered into it (tests read it to see a preview is live).
  long renderedFrames = 0;
  void Create() { created = true; }
  void Release() { created = false; }
};

using TexturePtr = std::shared_ptr<Texture>;

inline std::shared_ptr<RenderTexture> MakeRenderTexture(int width, int height, int depth = 24) {
  auto texture = std::make_shared<RenderTexture>();
  texture->name = "RenderTexture";
  texture->width = width;
  texture->height = height;
  texture->depth = depth;
  return texture;
}

}  // namespace zorrel::render
