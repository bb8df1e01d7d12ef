// Registers the table with the blueprint services.
#include "scene/blueprint/ItemRecord.h"
