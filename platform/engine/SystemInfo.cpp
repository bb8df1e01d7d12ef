/*
 * Each getter fetches the Values object from the current Host and returns a reference into it, so
 * what Settings(host) changed beforehand is what later reads on that run see.
 */
#include "platform/engine/SystemInfo.h"

#include "platform/engine/Host.h"

namespace zorrel::engine {

SystemInfo::Values& SystemInfo::Settings(Host& host) {
  return host.Get<Values>();
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
  return Settings(Host::Current()).deviceUniqueIdentifier;
}
const std::string& SystemInfo::deviceModel() {
  return Settings(Host::Current()).deviceModel;
}
const std::string& SystemInfo::systemLanguage() {
  return Settings(Host::Current()).systemLanguage;
}
const std::string& SystemInfo::installMode() {
  return Settings(Host::Current()).installMode;
}

}  // namespace zorrel::engine
