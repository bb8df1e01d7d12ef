#include "core/time/DateTimeExtensions.h"

#include <chrono>

#include <fmt/format.h>

#include "core/time/TimeUtils.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::system_clock;

engine::IClock& Clock() {
  return engine::Host::Current().clock();
}

std::chrono::seconds LocalOffset() {
  const engine::IClock& clock = Clock();
  return floor<std::chrono::seconds>(clock.LocalNow() - clock.UtcNow());
}

}  // namespace

double TimeUtils::LocalSeconds() {
  return std::chrono::duration<double>(Clock().UtcNow().time_since_epoch()).count();
}

double TimeUtils::LocalMilliSeconds() {
  return std::chrono::duration<double, std::milli>(Clock().UtcNow().time_since_epoch()).count();
}

DateTimeOffset DateTimeExtensions::GetTimestamp(const DateTime& dateTime) {
  const auto offset = dateTime.kind == DateTimeKind::Utc ? std::chrono::seconds(0) : LocalOffset();
  return {dateTime.value, offset};
}

std::int64_t DateTimeExtensions::GetTimestampInSecond(const DateTime& dateTime) {
  const auto instant = GetTimestamp(dateTime).UtcInstant();
  return floor<std::chrono::seconds>(instant.time_since_epoch()).count();
}

DateTime DateTimeExtensions::ToDateTime(std::int64_t timestamp) {
  return {system_clock::time_point(std::chrono::seconds(timestamp)), DateTimeKind::Utc};
}

std::int64_t DateTimeExtensions::GetCurrentTimestampInSecond() {
  return floor<std::chrono::seconds>(Clock().UtcNow().time_since_epoch()).count();
}

std::int64_t DateTimeExtensions::GetCurrentTimestampInMilliSecond() {
  return floor<std::chrono::milliseconds>(Clock().UtcNow().time_since_epoch()).count();
}

std::string DateTimeExtensions::ToFormatDateTime(const DateTime& dateTime) {
  const std::chrono::year_month_day date{floor<std::chrono::days>(dateTime.value)};
  return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(date.day()),
                     static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
}

}  // namespace zorrel::core
