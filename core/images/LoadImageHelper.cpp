/*
 * Loads sprites by asset key and pictures over https, keeping downloaded results in maps keyed by
 * the full address. A web picture is asked for through LoadSpriteFromUrl, which checks
 * spriteCache, then LoadTextureFromUrl, which checks textureCache, and last
 * DownloadTextureFromUrlInternal, where concurrent callers for one address share an entry in
 * DownloadingOperation. A failed download comes back as a null pointer and is not cached, so a
 * later call can try again.
 */
#include "core/images/LoadImageHelper.h"

#include <exception>

#include "core/assets/IGameAssets.h"
#include "core/extensions/EngineExtension.h"
#include "core/logging/ILogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/net/Network.h"
#include "platform/net/Url.h"
#include "platform/ui/Graphic.h"

namespace zorrel::core {

LoadImageHelper::LoadImageHelper(IGameAssets& gameAssets, ILogService& logger,
                                 ObjectPoolManager& objectPoolManager)
    : gameAssets(gameAssets), logger(logger), objectPoolManager(objectPoolManager) {}

async::Task<render::SpritePtr> LoadImageHelper::LoadLocalSprite(std::string key) {
  render::SpritePtr sprite;
  try {
    sprite = co_await gameAssets.LoadAssetAsync<render::Sprite>(key).Task();
  } catch (const std::exception&) {
    // A handler cannot contain co_await, so the failure is only marked here and the fallback is
    // loaded after the try block.
    sprite = nullptr;  // the asset library has logged why
  }
  if (sprite != nullptr)
    co_return sprite;
  // This load is outside the try, so a missing fallback sprite reaches the caller as whatever
  // exception the load throws.
  co_return co_await gameAssets.LoadAssetAsync<render::Sprite>(FallbackSpriteKey).Task();
}

// The texture must not be null. A 256 by 128 texture gives the rect {0, 0, 256, 128}.
render::SpritePtr LoadImageHelper::CreateSpriteFromTexture(const render::TexturePtr& texture) {
  auto sprite = std::make_shared<render::Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pivot = {0, 0};
  return sprite;
}

async::Task<render::TexturePtr> LoadImageHelper::DownloadTextureFromUrlInternal(std::string url) {
  // Pictures come over https only: an address of any other scheme is never contacted.
  if (!net::IsHttpsUrl(url)) {
    logger.Error("[LoadImageHelper] Refused to download a picture from " + net::WithoutQuery(url) +
                 ": only https addresses are allowed");
    co_return nullptr;
  }
  std::shared_ptr<async::CompletionSource<TextureDownload>> operation;
  // An address leaves once its request has ended, failed ones too, so that a later request
  // tries again; a newer request for the address is left alone.
  auto leave = [this, &url, &operation] {
    // Several waiters can resume from one request and each calls this. The first erases the entry;
    // the pointer comparison stops a later one from erasing a new request registered for the same
    // address meanwhile.
    if (auto entry = DownloadingOperation.find(url);
        entry != DownloadingOperation.end() && entry->second == operation)
      DownloadingOperation.erase(entry);
  };
  try {
    auto running = DownloadingOperation.find(url);
    if (running != DownloadingOperation.end()) {
      operation = running->second;
    } else {
      operation = std::make_shared<async::CompletionSource<TextureDownload>>();
      // Registered before the request starts, so a caller arriving while it runs joins it instead
      // of sending a second one.
      DownloadingOperation.emplace(url, operation);
      net::Network::Current().GetTexture(
          url, [operation, name = net::WithoutQuery(url)](net::HttpResponse response) {
            TextureDownload download{std::move(response), nullptr};
            if (download.response.Succeeded() && download.response.texture) {
              // The texture is built once in the callback, not by each waiter, so all of them
              // receive the same pointer. Its name is the address without the query, while the
              // caches keep the query in their keys.
              auto texture = std::make_shared<render::Texture>();
              texture->name = name;
              texture->width = download.response.texture->width;
              texture->height = download.response.texture->height;
              download.texture = std::move(texture);
            }
            operation->TrySetResult(std::move(download));
          });
    }
    TextureDownload download = co_await *operation;
    leave();
    if (download.texture == nullptr) {
      logger.Error(download.response.error.empty()
                       ? "[LoadImageHelper] No picture at " + net::WithoutQuery(url)
                       : download.response.error);
      co_return nullptr;
    }
    co_return download.texture;
  } catch (const async::Canceled&) {
    // Cancellation goes on to the caller instead of being logged and returned as a null texture.
    throw;
  } catch (const std::exception& error) {
    leave();
    logger.Exception(error);
  }
  co_return nullptr;
}

async::Task<render::TexturePtr> LoadImageHelper::LoadTextureFromUrl(std::string url) {
  if (auto cached = textureCache.find(url); cached != textureCache.end())
    co_return cached->second;
  render::TexturePtr texture = co_await DownloadTextureFromUrlInternal(url);
  if (texture == nullptr) {
    logger.Error("LoadTextureFromUrl " + net::WithoutQuery(url) + " - Null texture");
    co_return nullptr;
  }
  // When several waiters resume for one address, the first stores the texture and the others
  // change nothing.
  textureCache.try_emplace(url, texture);
  CacheSpriteWhenDownloadTextextComplete(url, texture);
  co_return texture;
}

void LoadImageHelper::CacheSpriteWhenDownloadTextextComplete(const std::string& url,
                                                             const render::TexturePtr& texture) {
  if (url.empty() || texture == nullptr)
    return;
  if (!spriteCache.contains(url))
    spriteCache.emplace(url, CreateSpriteFromTexture(texture));
}

async::Task<render::SpritePtr> LoadImageHelper::DownloadSpriteInternal(std::string url) {
  render::TexturePtr texture = co_await LoadTextureFromUrl(url);
  if (texture == nullptr)
    co_return nullptr;
  // LoadTextureFromUrl has usually stored the sprite already, so this finds it. The null
  // placeholder avoids building a sprite unless the entry is really absent, and it is filled
  // before any suspension.
  auto [entry, added] = spriteCache.try_emplace(url, nullptr);
  if (added)
    entry->second = CreateSpriteFromTexture(texture);
  co_return entry->second;
}

async::Task<render::SpritePtr> LoadImageHelper::LoadSpriteFromUrl(std::string url) {
  if (auto cached = spriteCache.find(url); cached != spriteCache.end())
    co_return cached->second;
  co_return co_await DownloadSpriteInternal(url);
}

async::Task<> LoadImageHelper::LoadSpriteFromUrl(
    ui::Image& imageComponent, std::string url,
    std::function<void(ui::Image*)> onLoadingIconLoaded) {
  // A cached picture appears at once, with no icon, fade or callback.
  if (auto cached = spriteCache.find(url); cached != spriteCache.end()) {
    imageComponent.sprite = cached->second;
    co_return;
  }
  // Another image is already waiting for this picture: only that one shows it.
  if (DownloadingOperation.contains(url))
    co_return;
  async::Task<render::SpritePtr> download = DownloadSpriteInternal(url);

  // The image may be destroyed while this coroutine is suspended, so after the awaits it is
  // reached only through the Ref.
  engine::Ref<ui::Image> image(imageComponent);
  // Both values are saved before being overwritten below. An image with alpha 0.8 drops to 0 while
  // loading, then fades back to 0.8 over FadeSeconds.
  const bool keepAspect = imageComponent.preserveAspect;
  const float alpha = imageComponent.color.a;
  imageComponent.preserveAspect = true;
  imageComponent.color = EngineExtension::CloneAndSetAlpha(imageComponent.color, 0);

  engine::GameObject* icon = co_await objectPoolManager.Spawn(
      iconLoadingAssetPath, &imageComponent.transform(), glm::vec3(0), glm::quat(1, 0, 0, 0));
  engine::Ref<engine::GameObject> iconRef(icon);
  if (onLoadingIconLoaded && icon != nullptr)
    onLoadingIconLoaded(icon->GetComponent<ui::Image>());

  render::SpritePtr sprite = co_await download;
  ui::Image* shown = image.Get();
  if (sprite == nullptr || shown == nullptr)
    co_return;
  // The icon is looked up again because it too may have been destroyed during the download.
  if (engine::GameObject* stillIcon = iconRef.Get())
    objectPoolManager.Recycle(stillIcon);
  shown->preserveAspect = keepAspect;
  shown->sprite = std::move(sprite);
  TweenExtensions::DOFade(*shown, alpha, FadeSeconds);
}

}  // namespace zorrel::core
