// The columns of the "Level" table, in the order of the sample's table, for tests that write
// their own rows under them.
#pragma once

#include <string_view>

namespace zorrel::scene {

inline constexpr std::string_view kLevelHeader =
    "Level,SceneName,DefaultSoftCurrencyId,LevelCostType,LevelCostAmount,ZoneId,ZoneIcon,"
    "ZoneIsPermanentOpened,ZoneCostType,ZoneCostAmount,Customers,Thieves,TableGroupId,"
    "TableGroupIsPermanentOpened,TableGroupCostType,TableGroupCostAmount,"
    "TableGroupIsAllowedAdOpening,TableId,TableIsPermanentOpened,TableCostType,TableCostAmount,"
    "TableAllowedCustomerTypes,WorkerId,WorkerCostType,WorkerCostAmount,DispenserIndexInZone,"
    "DispenserId,DispenserType,DispenserIsPermanentOpened,DispenserCostType,DispenserCostAmount,"
    "UpgradePOIId,UpgradePOIIsPermanentOpened,UpgradePOICostType,UpgradePOICostAmount,Objects,"
    "MinInitialSpawnDelay,MaxInitialSpawnDelay,MinSpawnFrequency,MaxSpawnFrequency,SpawnRange";

}  // namespace zorrel::scene
