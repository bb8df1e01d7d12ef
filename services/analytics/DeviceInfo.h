// What the analytics core knows of the device and the install. This build fills only the
// platform's name: no device or advertising identifier ever reaches analytics. The install's
// own id and first-launch mark live in the preference store, written on the first run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/di/Inject.h"

namespace zorrel::storage {
class PreferenceStore;
}

namespace zorrel::services {

class DeviceInfo {
 public:
  static constexpr std::string_view Store = "unknown";
  static constexpr std::string_view FirstLaunchKey = "sdk.game_previously_lanched";
  static constexpr std::string_view InstallIdKey = "sdk.install_id";
  static constexpr std::string_view InstallDateKey = "sdk.install_date";

  using Inject = di::Inject<storage::PreferenceStore>;
  explicit DeviceInfo(storage::PreferenceStore& store);

  using Text = std::optional<std::string>;
  Text BundleId;
  Text GameVersion;
  Text GameBuildNumber;
  Text Language;
  Text Country;
  Text OSVersion;
  Text Family;
  Text Make;
  Text Platform;
  Text Gaid;
  Text AndroidId;
  Text Idfa;
  Text Idfv;
  bool IsTestflightBuild = false;
  Text ASHWID;
  Text UWPAdvertisingId;
  Text UWPDeviceManufacturer;
  Text UWPLanguage;
  Text UWPCountry;
  Text UWPOSVersion;
  Text UWPFamily;

  // The install's id; the first question of an install (or one whose stored id is empty) makes
  // a new one and stores it with the install date.
  std::string InstallId();
  // True only for the very first question of the first run.
  bool IsFirstLaunch();
  void ScrapeDeviceData();

  storage::PreferenceStore& Preferences() { return store; }

 private:
  storage::PreferenceStore& store;
};

}  // namespace zorrel::services
