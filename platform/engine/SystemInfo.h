// What the device says about itself: the identifier it gives this app (the same on every run of
// the app on this device, different for another app), its model, the system's language and how
// the app was installed. The host or a test sets them on the run's settings before the game
// reads them (`SystemInfo::Settings(host)`); static access reads the current Host.
#pragma once

#include <string>

namespace zorrel::engine {

class Host;

class SystemInfo {
 public:
  struct Values {
    std::string deviceUniqueIdentifier = "0000000000000000";
    std::string deviceModel = "Headless";
    std::string systemLanguage = "English";
    std::string installMode = "Store";
  };
  // The run's values, to set up.
  static Values& Settings(Host& host);

  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();
  static const std::string& systemLanguage();
  static const std::string& installMode();
};

}  // namespace zorrel::engine
