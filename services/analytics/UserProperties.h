// The install's user properties: what the analytics services know of the player and the device
// (ids, consent, screen location, game build, device, install identity). Every value set is
// kept under the snake-case form of its name and remembered as changed until the next event
// goes out, which carries it to the services. A value is never cleared: setting none does
// nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "services/analytics/AnalyticValue.h"

namespace zorrel::services {

class IAnalyticServices;

class UserProperties {
 public:
  explicit UserProperties(IAnalyticServices& analyticServices);

  // Raised with the name exactly as the setter was given it ("UserId", not "user_id").
  EventSink<const UserProperties&, std::string_view> PropertyChanged() {
    return propertyChanged_.Sink();
  }

  // Stores `value` under the snake case of `key`; false when it is none or equals what is held
  // (same type and value).
  bool set(const AnalyticValue& value, std::string_view key);
  // The value under the snake case of `key`; the type's default when there is none or when it
  // is of another type (then logged as an error).
  template <class T>
  T get(std::string_view key) const;
  // The object form of set, under any key.
  void Set(std::string_view key, const AnalyticValue& value) { set(value, key); }

  void NotifyOfPropChange(std::string_view key, std::string_view origKey,
                          const AnalyticValue& value);

  const AnalyticParams& ChangedProps() const { return changedProps_; }
  AnalyticParams& ChangedProps() { return changedProps_; }
  const AnalyticParams& Store() const { return store_; }

  using Text = std::optional<std::string>;
#define ZORREL_USER_PROPERTY(Type, Name) \
  Type Name() const {                    \
    return get<Type>(#Name);             \
  }                                      \
  void Set##Name(const Type& value) {    \
    SetNamed(value, #Name);              \
  }
  ZORREL_USER_PROPERTY(Text, UserId)
  ZORREL_USER_PROPERTY(Text, UserIdGamecenter)
  ZORREL_USER_PROPERTY(Text, UserIdGoogleplay)
  ZORREL_USER_PROPERTY(Text, UserIdSocial)
  ZORREL_USER_PROPERTY(Text, UserCsLevel)
  ZORREL_USER_PROPERTY(bool, ConsentAds)
  ZORREL_USER_PROPERTY(bool, ConsentAge)
  ZORREL_USER_PROPERTY(Text, ScreenLocationPrev)
  ZORREL_USER_PROPERTY(Text, GameBundleId)
  ZORREL_USER_PROPERTY(Text, GameVersionName)
  ZORREL_USER_PROPERTY(Text, GameVersionCode)
  ZORREL_USER_PROPERTY(Text, GameEnvironment)
  ZORREL_USER_PROPERTY(bool, GameIsTestflight)
  ZORREL_USER_PROPERTY(Text, GameInstallMode)
  ZORREL_USER_PROPERTY(Text, GameName)
  ZORREL_USER_PROPERTY(Text, GameId)
  ZORREL_USER_PROPERTY(Text, PlatformName)
  ZORREL_USER_PROPERTY(Text, PlatformVersion)
  ZORREL_USER_PROPERTY(Text, DeviceLanguage)
  ZORREL_USER_PROPERTY(Text, DeviceLocale)
  ZORREL_USER_PROPERTY(Text, DeviceCountry)
  ZORREL_USER_PROPERTY(Text, DeviceModel)
  ZORREL_USER_PROPERTY(bool, DeviceIsTest)
  ZORREL_USER_PROPERTY(Text, DeviceMake)
  ZORREL_USER_PROPERTY(Text, DeviceFamily)
  ZORREL_USER_PROPERTY(Text, DeviceVendorId)
  ZORREL_USER_PROPERTY(Text, DeviceAdvertisingId)
  ZORREL_USER_PROPERTY(Text, DeviceAppHardwareId)
  ZORREL_USER_PROPERTY(Text, InstallId)
  ZORREL_USER_PROPERTY(Text, InstallDate)
  ZORREL_USER_PROPERTY(double, InstallTimestamp)
  ZORREL_USER_PROPERTY(int, InstallAge)
#undef ZORREL_USER_PROPERTY

  // Setting the location tracks the change and keeps the one it replaced as the previous one.
  Text ScreenLocation() const {
    return get<Text>("ScreenLocation");
  }
  void SetScreenLocation(const Text& value);

 private:
  template <class T>
  void SetNamed(const T& value, std::string_view name) {
    if constexpr (std::is_same_v<T, Text>) {
      if (value)
        set(AnalyticValue(*value), name);
    } else {
      set(AnalyticValue(value), name);
    }
  }

  IAnalyticServices& analyticServices;
  Event<const UserProperties&, std::string_view> propertyChanged_;
  AnalyticParams changedProps_;
  AnalyticParams store_;
};

}  // namespace zorrel::services
