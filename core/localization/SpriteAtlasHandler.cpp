/*
 * Connects the renderer's atlas requests to the asset library, one detached load per request, for
 * as long as the component lives.
 */
#include "core/localization/SpriteAtlasHandler.h"

#include <string>

#include "core/assets/IGameAssets.h"
#include "core/reflection/ContainerUtils.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"

namespace zorrel::core {

void SpriteAtlasHandler::Awake() {
  if (gameAssets == nullptr)
    gameAssets = &ContainerUtils::GetCurrentContainer().Resolve<IGameAssets>();
  atlasRequested_ = render::SpriteAtlasManager::Current().OnAtlasRequested(
      [assets = gameAssets](const std::string& name,
                            const render::SpriteAtlasManager::Answer& answer) {
        // Captures nothing and takes its values as parameters, which the coroutine keeps; captures
        // would vanish with the temporary lambda at the first suspension. The name is copied for
        // the same reason.
        [](IGameAssets& assets, std::string key,
           render::SpriteAtlasManager::Answer answer) -> async::Task<> {
          auto atlas = co_await assets.LoadAssetAsync<render::SpriteAtlas>(key).Task();
          answer(std::move(atlas));
        }(*assets, name, answer)
                                                             .Forget();
      });
}

void SpriteAtlasHandler::OnDestroy() {
  atlasRequested_ = {};
}

}  // namespace zorrel::core
