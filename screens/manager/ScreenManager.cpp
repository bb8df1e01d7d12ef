#include "screens/manager/ScreenManager.h"

#include <string>

#include "platform/engine/Debug.h"

namespace zorrel::screens {

async::Task<> ScreenManager::OpenScreen(std::type_index presenter, std::any /*model*/) {
  engine::Debug::LogError(std::string("[ScreenManager] No screen is known for ") +
                          presenter.name());
  co_return;
}

}  // namespace zorrel::screens
