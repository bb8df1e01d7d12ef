// The "MiscParams" sheet: single game-wide values, one per row (name, value): the welcome-back
// reward's tuning and the purchase particle of each currency.
#pragma once

#include <map>
#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

struct MiscParams : data::GenericBlueprintReaderByCol<MiscParams> {
  std::map<std::string, std::string> CurrencyToPurchaseParticlePrefab;
  int WelcomeBackMinLevel = 0;
  float WelcomeBackBaseConstant = 0;
  std::map<float, float> WelcomeBackOfflineTimeMultiplier;
};
ZORREL_REFLECT_CLASS(MiscParams,
                     (reflect::Interfaces<data::IGenericBlueprintReader>,
                      data::BlueprintReaderAttribute{"MiscParams"}),
                     CurrencyToPurchaseParticlePrefab, WelcomeBackMinLevel, WelcomeBackBaseConstant,
                     WelcomeBackOfflineTimeMultiplier)

}  // namespace zorrel::scene
