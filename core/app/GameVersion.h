// The build's version text.
#pragma once

namespace zorrel::core::GameVersion {

inline constexpr const char* FullInfo = "v0.6.1 - Build: 1 - 07/15/2021 22:13:27";

}  // namespace zorrel::core::GameVersion
