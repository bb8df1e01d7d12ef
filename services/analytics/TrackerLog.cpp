/*
 * Turns event parameters into log text, the whole set as JSON or one value at a time, masking ids
 * on both paths.
 */
#include "services/analytics/TrackerLog.h"

namespace zorrel::services::TrackerLog {

namespace {

constexpr std::string_view kMask = "***";

bool IsId(std::string_view key) {
  return key == "install_id" || key == "user_id";
}

}  // namespace

std::string Json(const AnalyticParams& data) {
  // These keys must match the ones in IsId.
  return data.ToJson({"install_id", "user_id"});
}

std::string Value(std::string_view key, const AnalyticValue& value) {
  if (IsId(key))
    return std::string(kMask);
  std::string text;
  if (!ToDisplayText(value, text))
    return "null";
  return text;
}

}  // namespace zorrel::services::TrackerLog
