// The project's ad settings: which ad source serves each format, the pacing of interstitials and
// the consent prompt. Authored with the project and handed to the ad facade at start-up; the
// ad subsystem fills in its fields.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::services {

class AdsData {};
ZORREL_REFLECT(AdsData)

}  // namespace zorrel::services
