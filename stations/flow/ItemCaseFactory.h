// Makes a carried item from scratch: its table rows, a holder from the shared holder pool and a
// pooled view of its current look. Dispensers make their output this way and stations restore
// their saved stock the same way.
#pragma once

#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::scene {
class ItemController;
}

namespace zorrel::stations {

// A case of `type`, holder and view active at scale 0 for their owner to place; null when it
// cannot be made (logged under `prefix` and `owner`, with holder and view back in their pools).
async::Task<std::unique_ptr<world::ItemStorageCase>> MakeItemStorageCase(
    scene::ItemController* items, std::string type, std::string prefix, std::string owner);

}  // namespace zorrel::stations
