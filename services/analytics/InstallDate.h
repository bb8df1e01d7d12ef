// The install date as the preference store keeps it: UTC in the invariant form
// "MM/dd/yyyy HH:mm:ss". ISO 8601 text is read too. Nothing else is a date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"

namespace zorrel::services::InstallDate {

std::string Write(const core::DateTime& utc);
std::optional<core::DateTime> Read(std::string_view text);

}  // namespace zorrel::services::InstallDate
