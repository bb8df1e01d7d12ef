/*
 * Answers from the current Host and keeps no state of its own; even the opened addresses live
 * there, added by OpenURL and read back by OpenedURLs.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::engine {

bool Application::isPlaying() {
  // TryCurrent gives null without a Host, so this can be asked outside a run.
  return Host::TryCurrent() != nullptr;
}

std::filesystem::path Application::persistentDataPath() {
  const HostOptions& options = Host::Current().options();
  if (!options.persistentDataPath.empty())
    return options.persistentDataPath;
  // "saves/prefs.json" gives "saves"; a bare "prefs.json" has no parent path and falls through to
  // the working directory.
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

namespace {
struct OpenedURLList {
  std::vector<std::string> urls;
};
}  // namespace

bool Application::OpenURL(std::string_view url) {
  // A scheme other than https could start another app or read a local file.
  if (!url.starts_with("https://") || url.size() == 8) {
    Debug::LogWarning("[Application] Refused to open '" + std::string(url) +
                      "': only https addresses are opened");
    return false;
  }
  Host::Current().Get<OpenedURLList>().urls.emplace_back(url);
  return true;
}

const std::vector<std::string>& Application::OpenedURLs() {
  // The live list, not a copy: a later OpenURL may invalidate iterators into it.
  return Host::Current().Get<OpenedURLList>().urls;
}

}  // namespace zorrel::engine
