#include "platform/async/Task.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace zorrel::async::detail {

bool IsCanceled(const std::exception_ptr& error) noexcept {
  if (!error)
    return false;
  try {
    std::rethrow_exception(error);
  } catch (const Canceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobserved(const std::exception_ptr& error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const Canceled&) {
    // A wait tied to something that went away: the normal end of such a task.
  } catch (const std::exception& e) {
    engine::Debug::LogException(fmt::format("Unobserved task failure: {}", e.what()));
  } catch (...) {
    engine::Debug::LogException("Unobserved task failure: unknown exception");
  }
}

}  // namespace zorrel::async::detail
