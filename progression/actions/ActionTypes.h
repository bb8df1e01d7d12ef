// The action-type strings that quest tables write and handler classes declare; unique across
// both holders. Note the one whose name and text differ: UnlockBusinessSellingModelInZone.
#pragma once

namespace zorrel::progression {

namespace ActionTypes {
// These are plain character pointers, so == between two of them compares addresses. Compare
// through std::string_view, the type of TaskActionInfoAttribute::ActionType, to compare the text.
inline constexpr const char* AddMoneyInMoneyStack = "AddMoneyInMoneyStack";
inline constexpr const char* FinishQuest = "FinishQuest";
inline constexpr const char* UnlockLevel = "UnlockLevel";
inline constexpr const char* UnlockUI = "UnlockUI";
inline constexpr const char* UnlockItem = "UnlockItem";
inline constexpr const char* UnlockCashierHelper = "UnlockCashierHelper";
inline constexpr const char* UnlockCashierUpgrade = "UnlockCashierUpgrade";
inline constexpr const char* UnlockOnlineOrder = "UnlockOnlineOrder";
inline constexpr const char* UnlockZone = "UnlockZone";
inline constexpr const char* UnlockUpgradePOI = "UnlockUpgradePOI";
inline constexpr const char* UnlockDispenserInZone = "UnlockDispenserInZone";
inline constexpr const char* UnlockQueueTableInZone = "UnlockQueueTableInZone";
inline constexpr const char* UnlockBusinessModelInZone = "UnlockBusinessModelInZone";
// Quest tables hold the text UnlockShelfInZone, so the constant may be renamed but the string may
// not be adjusted to match it. Its neighbour UnlockBusinessModelInZone is a separate action whose
// text does equal its name.
inline constexpr const char* UnlockBusinessSellingModelInZone = "UnlockShelfInZone";
inline constexpr const char* SetOverlayText = "SetOverlayText";
inline constexpr const char* SpawnCustomer = "SpawnCustomer";
inline constexpr const char* SpawnObject = "SpawnObject";
inline constexpr const char* SpawnThief = "SpawnThief";
inline constexpr const char* UpdateLevelPoiState = "UpdateLevelPoiState";
inline constexpr const char* SupplierUnlockUpgradeItem = "SupplierUnlockUpgradeItem";
inline constexpr const char* ShowInterstitialAd = "ShowInterstitialAd";
inline constexpr const char* RateUs = "RateUs";
}  // namespace ActionTypes

namespace TutorialActionTypes {
// The holder's name is not part of the text: a table writes just PanCamera. That is why a string
// added here must not repeat one from ActionTypes.
inline constexpr const char* PointingArrow = "PointingArrow";
inline constexpr const char* PathArrow = "PathArrow";
inline constexpr const char* PanCamera = "PanCamera";
}  // namespace TutorialActionTypes

}  // namespace zorrel::progression
