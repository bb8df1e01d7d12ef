// The world records of a big game: 5 levels of 8 zones (each with 2 table groups of 4 tables,
// 4 workers, 4 dispensers and 2 crafters with 2 upgrades and 2 workers each, 2 queue tables, 2
// stations, an online order and 4 upgrade points), an item journal of 60 items with 3 looks and
// a user profile. Every record carries `generation`, so a reader can tell which save it holds.
#pragma once

#include <string>

#include "scene/records/ItemJournal.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/records/UserProfile.h"

namespace zorrel::testing {

// Fills the three records in place with values computed from loop indexes and `generation`, so two
// fills of fresh records with the same number hold the same content. The levels are rebuilt from
// the top down: each list gets its full size before references into it are taken. The level list
// and the journal's items start afresh, while the profile's skins and upgrades are written by key,
// so entries already there under other keys stay. Ids and states are fixed; `generation` shows in
// the currency amounts, order numbers, selected looks, user name and one upgrade.
inline void FillBigGame(scene::LevelProgressionData& progression, scene::ItemJournal& journal,
                        scene::UserProfile& profile, int generation) {
  using scene::PoiState;
  // Even indexes are hired, so four workers give 0 and 2 hired, 1 and 3 merely unlocked.
  const auto workers = [](int count) {
    std::vector<scene::WorkerData> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      list[static_cast<std::size_t>(i)].Index = i;
      list[static_cast<std::size_t>(i)].IsUnlocked = true;
      list[static_cast<std::size_t>(i)].IsHired = i % 2 == 0;
    }
    return list;
  };
  // Takes the shared base by reference, so one lambda stamps levels, zones, tables and stations
  // alike.
  const auto point = [generation](scene::IPurchasableObjectData& data, int id, PoiState state) {
    data.Id = id;
    data.PlacedCurrencyAmount = generation;
    data.State.SetValue(state);
  };
  progression.CurrentLevelId = generation;
  progression.UnlockedLevels.assign(5, {});
  for (int l = 0; l < 5; ++l) {
    scene::LevelData& level = progression.UnlockedLevels[static_cast<std::size_t>(l)];
    point(level, l, PoiState::Opened);
    level.Zones.assign(8, {});
    for (int z = 0; z < 8; ++z) {
      scene::ZoneData& zone = level.Zones[static_cast<std::size_t>(z)];
      // Zones 0 to 3 are opened and 4 to 7 locked, yet locked zones get the same full contents.
      point(zone, z, z < 4 ? PoiState::Opened : PoiState::Locked);
      zone.TableGroups.assign(2, {});
      for (int g = 0; g < 2; ++g) {
        scene::TableGroupData& group = zone.TableGroups[static_cast<std::size_t>(g)];
        point(group, g, PoiState::Unlocked);
        group.Tables.assign(4, {});
        for (int t = 0; t < 4; ++t)
          point(group.Tables[static_cast<std::size_t>(t)], t, PoiState::Opened);
      }
      zone.WorkerInZoneData = workers(4);
      for (int d = 0; d < 4; ++d)
        point(zone.Dispensers[d], d, PoiState::Opened);
      // Keys 4 and 5 carry on after the dispensers' 0 to 3, so the ids of these two groups don't
      // overlap; queue tables and stations start again at 0.
      for (int c = 4; c < 6; ++c) {
        scene::CrafterData& crafter = zone.Crafters[c];
        point(crafter, c, PoiState::Unlocked);
        crafter.CrafterId = "Crafter" + std::to_string(c);
        crafter.Upgrades.emplace("Speed", world::Upgrade("Speed", 2));
        crafter.Upgrades.emplace("Capacity", world::Upgrade("Capacity", 1));
        crafter.WorkerInCrafterData = workers(2);
      }
      for (int q = 0; q < 2; ++q)
        point(zone.QueueTables[q], q, PoiState::Opened);
      for (int s = 0; s < 2; ++s) {
        scene::BusinessModelData& station = zone.BusinessModels[s];
        point(station, s, PoiState::Opened);
        point(station.HireData, 0, PoiState::Unlocked);
        point(station.UpgradeData, 1, PoiState::Locked);
        station.StorageData.CurrentOutputItems = 3;
      }
      scene::OnlineOrderModelData& order = zone.OnlineOrders[0];
      point(order, 0, PoiState::Unlocked);
      order.CurrentOrderNumber = generation;
      for (int u = 0; u < 4; ++u) {
        // The same string is map key and StringId, while the numeric Id is the bare index.
        const std::string id = "Upgrade" + std::to_string(u);
        scene::UpgradePoiData& upgrade = zone.UpgradePois[id];
        point(upgrade, u, PoiState::Locked);
        upgrade.StringId = id;
      }
    }
  }
  journal.ItemDatas.clear();
  for (int i = 0; i < 60; ++i) {
    const std::string id = "Item" + std::to_string(i);
    scene::ItemData& item = journal.ItemDatas[id];
    item.Id = id;
    item.IsOpened.SetValue(i % 3 != 0);
    // With generation 7, item 4 selects 11 % 3 = 2. For non-negative generations the result is a
    // key of the three looks below, and the next generation changes it for each item.
    item.SelectedIndex = (generation + i) % 3;
    for (int look = 0; look < 3; ++look) {
      item.ItemReplacementDatas[look].Id = look;
      item.ItemReplacementDatas[look].IsOpened.SetValue(look == 0);
    }
  }
  profile.UserName = "Player " + std::to_string(generation);
  profile.SelectedSkinId = "Skin1";
  for (int s = 0; s < 4; ++s) {
    const std::string id = "Skin" + std::to_string(s);
    profile.PlayerSkinData.insert_or_assign(id, scene::PlayerSkin(id));
  }
  // Generations ten apart store the same number here: 3 and 13 both give 3.
  profile.PlayerUpgrades[scene::UpgradeRecord::ShowType::Menu].insert_or_assign(
      "Speed", world::Upgrade("Speed", generation % 10));
  profile.PermanentBoosters = {"DoubleCoins"};
}

}  // namespace zorrel::testing
