/*
 * Deletes one file by its bare name from the persistent data folder, logging and refusing empty
 * names and paths.
 */
#include "core/template/CoreExtensions.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace zorrel::core::Serializer {

bool DeleteFileAtPDP(std::string_view fileName) {
  const std::filesystem::path name(fileName);
  if (fileName.empty() || name.has_parent_path() || name.is_absolute() || name == "." ||
      name == "..") {
    engine::Debug::LogError(fmt::format("[Serializer] Refused to delete \"{0}\"", fileName));
    return false;
  }
  std::error_code error;
  // Failure goes into `error` instead of an exception; a missing file also returns false.
  return std::filesystem::remove(engine::Application::persistentDataPath() / name, error);
}

}  // namespace zorrel::core::Serializer
