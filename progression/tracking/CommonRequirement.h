// The fixed counter ids that several event sources share.
#pragma once

#include <string>

namespace zorrel::progression::CommonRequirement {

inline const std::string BUSINESS_VALUATION = "BusinessVal";
inline const std::string NEW_SESSION = "NewSession";
inline const std::string REWARDED_VIDEO = "RewardedVideo";
inline const std::string ITEM = "Item";
inline const std::string ENEMY = "Enemy";

}  // namespace zorrel::progression::CommonRequirement
