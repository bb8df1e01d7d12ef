/*
 * Registers the queue and its calling façade in one container, so the context is built on the
 * cached queue instance.
 */
#include "screens/queue/GameQueueActionInstaller.h"

#include "screens/queue/GameQueueActionContext.h"
#include "screens/queue/GameQueueActionServices.h"

namespace zorrel::screens {

void GameQueueActionInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<GameQueueActionServices>().AsCached();
  c.Bind<GameQueueActionContext>().AsCached();
}

}  // namespace zorrel::screens
