#include "screens/queue/ShowPopupQueueAction.h"

#include <exception>

namespace zorrel::screens::detail {

void ScreenQueueAction::Action() {
  BaseQueueAction::Action();
  Run(Lifetime()).Forget();
}

async::Task<> ScreenQueueAction::Run(CancellationToken lifetime) {
  try {
    co_await Show(lifetime);
  } catch (const async::Canceled&) {
    throw;  // the action was disposed: nothing of it runs any more
  } catch (const std::exception& error) {
    Fail(error.what());
    co_return;
  }
  Complete();
}

}  // namespace zorrel::screens::detail
