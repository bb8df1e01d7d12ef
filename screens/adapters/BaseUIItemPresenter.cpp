/*
 * Holds the parts of view loading that do not depend on the view class, so the presenter templates
 * share one copy.
 */
#include "screens/adapters/BaseUIItemPresenter.h"

namespace zorrel::screens::detail {

// The key and token are taken by value because a reference could dangle once the coroutine
// suspends.
async::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate(core::IGameAssets& gameAssets,
                                                                  std::string key,
                                                                  CancellationToken lifetime) {
  auto handle = gameAssets.LoadAssetAsync<engine::GameObject>(key, true, "");
  if (!handle.IsValid())
    throw std::runtime_error("The view " + key + " could not be loaded");
  // Cancelling the token ends this wait with a cancellation, which LoadView handles apart from
  // failures.
  std::shared_ptr<engine::GameObject> prefab =
      co_await handle.Task().WithCancellation(std::move(lifetime));
  if (prefab == nullptr)
    throw std::runtime_error("The view " + key + " is not an object template");
  co_return prefab;
}

void ThrowNoView(const engine::GameObject& prefab, std::string_view viewClass) {
  throw std::runtime_error("The view template " + prefab.name() + " has no " +
                           std::string(viewClass));
}

}  // namespace zorrel::screens::detail
