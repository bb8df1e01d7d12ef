/*
 * Answers questions about this install from the preference store and writes whatever is missing
 * while answering.
 */
#include "services/analytics/DeviceInfo.h"

#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "services/analytics/InstallDate.h"

namespace zorrel::services {

DeviceInfo::DeviceInfo(storage::PreferenceStore& store) : store(store) {}

std::string DeviceInfo::InstallId() {
  std::string id = store.GetString(InstallIdKey);
  if (!id.empty())
    return id;
  id = engine::Random::Shared().NewGuid();
  store.SetString(InstallIdKey, id);
  // The date is written only together with a new id, so later calls leave it alone.
  store.SetString(InstallDateKey,
                  InstallDate::Write(engine::Host::Current().clock().UtcDateTimeNow()));
  return id;
}

bool DeviceInfo::IsFirstLaunch() {
  // Presence of the key decides, not its value: the call that writes it returns true, later ones
  // false.
  if (store.HasKey(FirstLaunchKey))
    return false;
  store.SetInt(FirstLaunchKey, 1);
  return true;
}

void DeviceInfo::ScrapeDeviceData() {
  Platform = "Android";
}

}  // namespace zorrel::services
