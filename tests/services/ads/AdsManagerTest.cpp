#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Debug.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManagerInitModule.h"
#include "tests/support/HostFixture.h"

namespace zorrel::services::testing {
namespace {

class AdsManagerStart : public zorrel::testing::HostFixture {
 protected:
  services::AdsManagerInitModule module;
  engine::LogCapture log;
};

TEST_F(AdsManagerStart, WithoutSettingsLogsTheErrorAndHoldsNone) {
  AdsManager::Init(module, true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AdsManager]: Settings don't exist!"));
  EXPECT_EQ(AdsManager::Settings(), nullptr);
}

TEST_F(AdsManagerStart, ASecondInitWarnsAndKeepsTheFirstSettings) {
  module.settings = std::make_shared<AdsData>();
  AdsManager::Init(module, true);
  services::AdsManagerInitModule other;
  other.settings = std::make_shared<AdsData>();
  AdsManager::Init(other, true);

  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[AdsManager]: Module already exists!"));
  EXPECT_EQ(AdsManager::Settings(), module.settings.get());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace zorrel::services::testing
