// The prey spawner of the hunting mode: it keeps a herd of one kind of wild animal alive around
// its point and throws the loot of each kill on the ground. Here only what its animals keep of
// it, the spawner itself; the herd and the loot arrive with the spawner.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class AnimalSpawner : public engine::Component {};

}  // namespace zorrel::scene
