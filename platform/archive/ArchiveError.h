// The failure of reading an archive or a file to digest: the message names the file or entry and
// what was wrong with it, so a corrupt download can be told from a missing one in the log.
#pragma once

#include <stdexcept>
#include <string>

namespace zorrel::archive {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorrel::archive
