// Quest counters as a player makes them: money picked up from the sample level's stack is
// counted under the soft currency and saved; a new session is counted once per new local day.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/tracking/TrackingService.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "tests/game/MeadowFixture.h"

namespace zorrel::game_test {
namespace {

class QuestTracking : public MeadowPlay {
 protected:
  // The saved counters of the last run that quit.
  serial::Json Saved() {
    const std::string text =
        storage::PreferenceStore(host().preferencesFile()).GetString("LD-TrackingServiceData");
    return text.empty() ? serial::Json::object() : serial::ParseJson(text);
  }
  static int Count(const serial::Json& saved, const char* type, const char* id) {
    const auto& counters = saved.value("RequirementDictionary", serial::Json::object());
    if (!counters.contains(type) || !counters[type].contains(id))
      return 0;
    return counters[type][id]["RequirementValue"].get<int>();
  }
};

TEST_F(QuestTracking, MoneyPickedUpIsCountedUnderTheSoftCurrencyAndSaved) {
  BootInto();
  if (HasFatalFailure())
    return;
  Restart();
  const int before = Count(Saved(), "Collect", "Coin");
  BootInto();
  if (HasFatalFailure())
    return;
  engine::GameObject* object = engine::GameObject::Find("Zone 0/Queue Table/Money Stack");
  ASSERT_NE(object, nullptr);
  auto* stack = object->GetComponent<scene::MoneyStackBehaviour>();
  ASSERT_NE(stack, nullptr);
  stack->AddMoney(15);  // what a few served shoppers leave
  StepSeconds(1);
  // Off the table's ground, up to the stack's row, then along it over the stack.
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -0.05f; }));
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -1; }));
  ASSERT_TRUE(Walk({0, -400}, [&] { return stack->CollectedMoney() == 0; }));
  StepSeconds(1.5f);
  Restart();  // quitting saves every record
  EXPECT_EQ(Count(Saved(), "Collect", "Coin"), before + 15);
}

TEST_F(QuestTracking, ASecondRunOnTheSameDayCountsNoNewSessionAndTheNextDayOne) {
  BootInto();
  if (HasFatalFailure())
    return;
  Restart();
  EXPECT_EQ(Count(Saved(), "Login", "NewSession"), 1);
  BootInto();
  if (HasFatalFailure())
    return;
  Restart();
  EXPECT_EQ(Count(Saved(), "Login", "NewSession"), 1) << "same day";
  clock().ShiftUtc(24 * 3600);
  BootInto();
  if (HasFatalFailure())
    return;
  Restart();
  EXPECT_EQ(Count(Saved(), "Login", "NewSession"), 2) << "next day";
}

}  // namespace
}  // namespace zorrel::game_test
