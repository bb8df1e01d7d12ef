/*
 * Hashes a file with MD5 and turns a failure into an empty result.
 */
#include "core/digest/MD5Utils.h"

#include <exception>

#include "platform/archive/Md5.h"
#include "platform/engine/Debug.h"

namespace zorrel::core {

std::string MD5Utils::GetMD5HashFromFile(const std::string& fileName) {
  try {
    return archive::ToHex(archive::Md5OfFile(fileName), archive::HexCase::Upper);
  } catch (const std::exception& e) {
    // The exception stops here, so callers need no try block.
    engine::Debug::LogException(e.what());
    return {};
  }
}

}  // namespace zorrel::core
