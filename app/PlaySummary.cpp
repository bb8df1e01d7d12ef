/*
 * Takes a snapshot of the running game through the level controller and the project container,
 * then renders the stored fields as short lines for a player or as one JSON line for scripts.
 * Collect reads live state, so main calls it before host.Quit(). It leaves moneyCollected at 0,
 * and main fills that in from its own count. Lines and Json touch only the stored fields and still
 * work once the game has quit.
 */
#include "app/PlaySummary.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "core/reflection/ContainerUtils.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Context.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/level/LevelController.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::app {

namespace {

// Counts the open ones among a zone's purchasable points.
void CountPoints(const scene::ZoneData& zone, int& open, int& all) {
  // Both totals are added to and not reset here, so calling CountPoints for zone after zone sums
  // them. A point in a state other than Opened counts only in `all`.
  const auto count = [&](const scene::IPurchasableObjectData& point) {
    ++all;
    open += point.State.Value() == scene::PoiState::Opened ? 1 : 0;
  };
  const auto countAll = [&](const auto& points) {
    for (const auto& [id, point] : points)
      count(point);
  };
  // A group is a point itself, beside its tables: an open group with one open and one closed table
  // adds 2 to `open` and 3 to `all`.
  for (const scene::TableGroupData& group : zone.TableGroups) {
    count(group);
    for (const scene::TableData& table : group.Tables)
      count(table);
  }
  countAll(zone.Dispensers);
  countAll(zone.AutoFillDispensers);
  countAll(zone.Crafters);
  countAll(zone.QueueTables);
  countAll(zone.BusinessModels);
  countAll(zone.OnlineOrders);
  countAll(zone.UpgradePois);
}

}  // namespace

PlaySummary PlaySummary::Collect(long frames, double gameTime, std::vector<std::string> failedSteps,
                                 bool startedUp) {
  PlaySummary summary;
  summary.frames = frames;
  summary.gameTime = gameTime;
  summary.failedSteps = std::move(failedSteps);
  const scene::LevelController* levels = scene::LevelController::GetInstance();
  // Without a controller or a loaded level the defaults stay, and level -1 makes Lines leave out
  // the level and zone lines.
  if (const scene::LevelData* level = levels != nullptr ? levels->CurrentLevelData() : nullptr) {
    summary.level = level->Id;
    if (level->LevelRecord != nullptr)
      summary.levelName = level->LevelRecord->SceneName;
    for (const scene::ZoneData& zone : level->Zones) {
      // A zone that is not open adds nothing to either total, so its points are missing from the
      // "of" figure too.
      if (zone.State.Value() != scene::PoiState::Opened)
        continue;
      summary.zonesOpened.push_back(zone.Id);
      CountPoints(zone, summary.pointsOpened, summary.points);
    }
  }
  // The context is checked before the container is asked for; with no wallet bound, the balances
  // stay empty.
  if (startedUp && di::ProjectContext::TryCurrent() != nullptr) {
    if (auto* wallet =
            core::ContainerUtils::GetCurrentContainer().TryResolve<economy::IWalletManager>()) {
      for (const auto& [id, currency] : wallet->GetAllBalances())
        summary.balances[id] = currency.Value();
    }
  }
  return summary;
}

std::vector<std::string> PlaySummary::Lines() const {
  std::vector<std::string> lines;
  if (level >= 0) {
    lines.push_back(levelName.empty() ? fmt::format("zorrel: level {}", level)
                                      : fmt::format("zorrel: level {} ({})", level, levelName));
    lines.push_back(fmt::format("zorrel: zones open: {}; points open: {} of {}",
                                fmt::join(zonesOpened, ", "), pointsOpened, points));
  }
  if (!balances.empty()) {
    std::vector<std::string> parts;
    for (const auto& [id, value] : balances)
      parts.push_back(fmt::format("{} {}", id, value));
    lines.push_back(fmt::format("zorrel: balances: {}", fmt::join(parts, ", ")));
  }
  // Zero is left out here but still written by Json, so scripts find the same keys each time.
  if (moneyCollected > 0)
    lines.push_back(fmt::format("zorrel: money collected from the stacks: {}", moneyCollected));
  lines.push_back(fmt::format("zorrel: {} failed steps", failedSteps.size()));
  for (const std::string& failed : failedSteps)
    lines.push_back(fmt::format("zorrel: failed: {}", failed));
  return lines;
}

std::string PlaySummary::Json() const {
  nlohmann::ordered_json json;
  json["level"] = level;
  json["levelName"] = levelName;
  json["zonesOpened"] = zonesOpened;
  json["pointsOpened"] = pointsOpened;
  json["points"] = points;
  // Set as an object first, so a run without balances writes {} under the key.
  json["balances"] = nlohmann::ordered_json::object();
  for (const auto& [id, value] : balances)
    json["balances"][id] = value;
  json["moneyCollected"] = moneyCollected;
  json["failedSteps"] = failedSteps;
  json["frames"] = frames;
  json["gameTime"] = gameTime;
  // Names come from the game's tables and the script: a byte that is not UTF-8 is shown as
  // U+FFFD rather than losing the whole summary.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace zorrel::app
