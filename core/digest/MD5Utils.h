// The digest of a downloaded file, compared with the hash the table server publishes so that a
// damaged or changed archive is fetched again.
#pragma once

#include <string>

namespace zorrel::core::MD5Utils {

// The MD5 of the whole file as 32 upper-case hexadecimal digits; "" when the file cannot be
// read (the failure is written to the log), which never equals a published hash.
std::string GetMD5HashFromFile(const std::string& fileName);

}  // namespace zorrel::core::MD5Utils
