// The platform store's page of the game, where the rate-us page sends the player to rate it.
// Headless there is no store to open: each opening is recorded with the identifier it was given.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

class StorePage final : public StandIn<StorePage> {
 public:
  StorePage();

  // Opens the store's page of the application `applicationIdentifier` (its package or bundle id).
  void OpenRatingPage(std::string applicationIdentifier);

  int OpenCount() const { return static_cast<int>(opened_.size()); }
  const std::vector<std::string>& OpenedIdentifiers() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace zorrel::sdk
