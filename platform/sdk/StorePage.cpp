/*
 * Records each request to open the rating page, in the log and in a list of identifiers.
 */
#include "platform/sdk/StorePage.h"

#include <utility>

namespace zorrel::sdk {

StorePage::StorePage() : StandIn("StorePage") {}

void StorePage::OpenRatingPage(std::string applicationIdentifier) {
  host();
  log_.Write("OpenRatingPage", {{"applicationIdentifier", applicationIdentifier}});
  opened_.push_back(std::move(applicationIdentifier));
}

}  // namespace zorrel::sdk
