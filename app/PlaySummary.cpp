#include "app/PlaySummary.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "core/reflection/ContainerUtils.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Context.h"
#include "scene/level/LevelController.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::app {

PlaySummary PlaySummary::Collect(long frames, double gameTime,
                                 std::vector<std::string> failedSteps) {
  PlaySummary summary;
  summary.frames = frames;
  summary.gameTime = gameTime;
  summary.failedSteps = std::move(failedSteps);
  const scene::LevelController* levels = scene::LevelController::GetInstance();
  if (const scene::LevelData* level = levels != nullptr ? levels->CurrentLevelData() : nullptr)
    summary.level = level->Id;
  if (di::ProjectContext::TryCurrent() != nullptr) {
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
  if (level >= 0)
    lines.push_back(fmt::format("zorrel: level {}", level));
  if (!balances.empty()) {
    std::vector<std::string> parts;
    for (const auto& [id, value] : balances)
      parts.push_back(fmt::format("{} {}", id, value));
    lines.push_back(fmt::format("zorrel: balances: {}", fmt::join(parts, ", ")));
  }
  lines.push_back(fmt::format("zorrel: {} failed steps", failedSteps.size()));
  for (const std::string& failed : failedSteps)
    lines.push_back(fmt::format("zorrel: failed: {}", failed));
  return lines;
}

std::string PlaySummary::Json() const {
  nlohmann::ordered_json json;
  json["level"] = level;
  json["balances"] = nlohmann::ordered_json::object();
  for (const auto& [id, value] : balances)
    json["balances"][id] = value;
  json["failedSteps"] = failedSteps;
  json["frames"] = frames;
  json["gameTime"] = gameTime;
  return json.dump() + "\n";
}

}  // namespace zorrel::app
