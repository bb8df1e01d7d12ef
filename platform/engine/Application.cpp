#include "platform/engine/Application.h"

#include "platform/engine/Host.h"

namespace zorrel::engine {

bool Application::isPlaying() {
  return Host::TryCurrent() != nullptr;
}

std::filesystem::path Application::persistentDataPath() {
  const HostOptions& options = Host::Current().options();
  if (!options.persistentDataPath.empty())
    return options.persistentDataPath;
  if (!options.preferencesFile.empty() && options.preferencesFile.has_parent_path()) {
    return options.preferencesFile.parent_path();
  }
  return std::filesystem::current_path();
}

std::filesystem::path Application::dataPath() {
  return Host::Current().dataPath();
}
const std::string& Application::version() {
  return Host::Current().options().applicationVersion;
}
const std::string& Application::identifier() {
  return Host::Current().options().applicationIdentifier;
}
bool Application::isFocused() {
  return Host::Current().isFocused();
}
void Application::Quit() {
  Host::Current().Quit();
}

}  // namespace zorrel::engine
