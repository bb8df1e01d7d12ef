// What the game asks of the application it runs in: its folders, its version and identifier,
// whether it has focus, and quitting. Static access reads the current Host.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::engine {

class Application {
 public:
  // True while a run of the game exists.
  static bool isPlaying();
  // The folder the game's own files go to (downloads, caches, saved files).
  static std::filesystem::path persistentDataPath();
  // The game's packaged data (scenes, resources).
  static std::filesystem::path dataPath();
  static const std::string& version();
  static const std::string& identifier();
  static bool isFocused();
  // Sends the quit callbacks; the host program stops after the current frame.
  static void Quit();
  // Opens a web page in the system browser: headless, the address is recorded. Only https
  // addresses are opened; anything else is refused with a warning naming it.
  static bool OpenURL(std::string_view url);
  // The addresses opened in this run, in order.
  static const std::vector<std::string>& OpenedURLs();
};

}  // namespace zorrel::engine
