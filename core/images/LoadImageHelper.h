// The image loader: sprites by asset key (with a fallback picture), and pictures from web
// addresses as textures and sprites, cached per address, one request per address at a time,
// with a loading icon on the image while its picture downloads and a fade-in when it arrives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/net/HttpResponse.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace zorrel::ui {
class Image;
}

namespace zorrel::core {

class IGameAssets;
class ILogService;
class ObjectPoolManager;

class LoadImageHelper {
 public:
  using Inject = di::Inject<IGameAssets, ILogService, ObjectPoolManager>;
  static constexpr const char* FallbackSpriteKey = "None_Texture";
  static constexpr float FadeSeconds = 0.5f;

  LoadImageHelper(IGameAssets& gameAssets, ILogService& logger,
                  ObjectPoolManager& objectPoolManager);

  // The sprite of `key`, or the "None_Texture" sprite when there is none.
  async::Task<render::SpritePtr> LoadLocalSprite(std::string key);
  // Shows the picture of `url` on the image; the callback receives the loading icon's image.
  async::Task<> LoadSpriteFromUrl(ui::Image& imageComponent, std::string url,
                                  std::function<void(ui::Image*)> onLoadingIconLoaded = nullptr);
  async::Task<render::SpritePtr> LoadSpriteFromUrl(std::string url);
  // Null (with the reason logged) when the picture could not be downloaded.
  async::Task<render::TexturePtr> LoadTextureFromUrl(std::string url);
  // The whole texture, pivot at the bottom-left corner.
  static render::SpritePtr CreateSpriteFromTexture(const render::TexturePtr& texture);

  std::string iconLoadingAssetPath = "LoadingIcon";
  std::map<std::string, render::SpritePtr, std::less<>> spriteCache;
  std::map<std::string, render::TexturePtr, std::less<>> textureCache;
  // One web request's outcome: every caller waiting on it gets the same texture.
  struct TextureDownload {
    net::HttpResponse response;
    render::TexturePtr texture;
  };
  // Downloads under way, by address; an address leaves once its request has ended.
  std::map<std::string, std::shared_ptr<async::CompletionSource<TextureDownload>>, std::less<>>
      DownloadingOperation;

 private:
  async::Task<render::SpritePtr> DownloadSpriteInternal(std::string url);
  async::Task<render::TexturePtr> DownloadTextureFromUrlInternal(std::string url);
  void CacheSpriteWhenDownloadTextextComplete(const std::string& url,
                                              const render::TexturePtr& texture);

  IGameAssets& gameAssets;
  ILogService& logger;
  ObjectPoolManager& objectPoolManager;
};

}  // namespace zorrel::core
