// Fired once the start-up load of the saved records and blueprint tables has ended, also after
// a failure, so every listener (the sound settings among them) still starts.
#pragma once

namespace zorrel::core {

struct MasterDataReadySignal {};

}  // namespace zorrel::core
