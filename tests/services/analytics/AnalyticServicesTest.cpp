// The analytics core: the order events go out in, the properties each dispatch carries, the
// user properties' rules and the install identity kept in the preferences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/Debug.h"
#include "services/analytics/CommonEvents.h"
#include "services/analytics/InstallDate.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace zorrel::services::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of the params, so a test can compare the order of the keys as well as the set.
std::vector<std::string> Keys(const AnalyticParams& params) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : params)
    keys.push_back(key);
  return keys;
}

// Builds the time as UTC, so the expected ages don't shift with the time zone of the machine that
// runs the test.
std::chrono::system_clock::time_point Utc(int year, int month, int day, int hour, int minute,
                                          int second) {
  return core::DateTime(year, month, day, hour, minute, second, core::DateTimeKind::Utc)
      .ToSystemTime();
}

class AnalyticServicesTest : public AnalyticsFixture {};

// Events tracked before the start are held, not lost. The start releases them in order and adds
// GameLaunched behind them, and the first event out takes all the start-up properties with it,
// whatever its type.
TEST_F(AnalyticServicesTest, EventsTrackedBeforeTheStartGoOutInOrderTheFirstWithTheStartUp) {
  core().Track(FocusOut());
  core().Track(FocusIn());
  core().Track(Heartbeat());
  EXPECT_TRUE(dispatches.empty());

  core().Start();
  core().Start();  // once only
  // Three held events and one GameLaunched; a second start that did anything would make it more.
  // The assertion is fatal because the lines below index the list.
  ASSERT_EQ(dispatches.size(), 4u);
  EXPECT_EQ(dispatches[0].type, "FocusOut");
  EXPECT_EQ(dispatches[1].type, "FocusIn");
  EXPECT_EQ(dispatches[2].type, "Heartbeat");
  EXPECT_EQ(dispatches[3].type, "GameLaunched");
  // Only the platform is known of the device: exactly these nine, and none of an identifier.
  ASSERT_TRUE(dispatches[0].changed.has_value());
  EXPECT_THAT(Keys(*dispatches[0].changed),
              ElementsAre("device_locale", "device_model", "platform_name", "game_is_testflight",
                          "game_install_mode", "install_id", "install_date", "install_timestamp",
                          "install_age"));
  const AnalyticParams& first = *dispatches[0].changed;
  EXPECT_EQ(*first.Find("platform_name"), AnalyticValue(std::string("Android")));
  EXPECT_EQ(*first.Find("game_is_testflight"), AnalyticValue(false));
  EXPECT_EQ(*first.Find("game_install_mode"), AnalyticValue(std::string("store")));
  // The id sent out must be the one kept in the preferences, or the next run would report another
  // install.
  EXPECT_EQ(*first.Find("install_id"), AnalyticValue(prefs().GetString(DeviceInfo::InstallIdKey)));
  // The pending changes were handed over with the first dispatch, so the later events carry none
  // at all, not an empty set.
  EXPECT_FALSE(dispatches[1].changed.has_value());
  EXPECT_FALSE(dispatches[2].changed.has_value());
  EXPECT_FALSE(dispatches[3].changed.has_value());
}

// LevelUp is tracked from inside the dispatch of FocusOut. It must join the end of the queue,
// behind FocusIn and the start's own GameLaunched, and not be sent in the middle of the running
// dispatch.
TEST_F(AnalyticServicesTest, AnEventTrackedDuringADispatchGoesAfterThoseWaiting) {
  bool once = false;
  const Subscription chain =
      Resolve<di::SignalBus>().Subscribe<EventTrackedSignal>([&](const EventTrackedSignal& signal) {
        // The cast gives null for other event types, so only FocusOut sets off the extra event.
        // The flag keeps it to a single one.
        if (!once && dynamic_cast<const FocusOut*>(signal.TrackedEvent) != nullptr) {
          once = true;
          core().Track(LevelUp());
        }
      });
  core().Track(FocusOut());
  core().Track(FocusIn());
  core().Start();
  std::vector<std::string> order;
  for (const Dispatch& d : dispatches)
    order.push_back(d.type);
  EXPECT_THAT(order, ElementsAre("FocusOut", "FocusIn", "GameLaunched", "LevelUp"));
}

// A property change waits in the store until some event is tracked and leaves with that event
// alone. Setting an equal value, or no value for a property never set, is no change and notifies
// nobody.
TEST_F(AnalyticServicesTest, AChangeGoesOutOnceWithTheNextEventAndNoneIsNeverStored) {
  core().Start();
  int notified = 0;
  // Subscribed after the start, so the properties the start sets itself are not counted.
  const Subscription changed = properties().PropertyChanged().Subscribe(
      [&](const UserProperties&, std::string_view) { ++notified; });
  properties().SetUserCsLevel("gold");
  properties().SetUserCsLevel("gold");
  properties().SetUserIdSocial(std::nullopt);
  EXPECT_EQ(notified, 1);
  core().Track(LevelUp());
  core().Track(LevelUp());
  // The second LevelUp is the last dispatch and must be bare; the first, one place before it, took
  // the change along.
  ASSERT_TRUE(dispatches.back().changed == std::nullopt);
  const Dispatch& carrying = dispatches[dispatches.size() - 2];
  ASSERT_TRUE(carrying.changed.has_value());
  EXPECT_THAT(Keys(*carrying.changed), ElementsAre("user_cs_level"));
  EXPECT_FALSE(properties().Store().Contains("user_id_social"));
  // A value of another type is a change.
  EXPECT_TRUE(properties().set(AnalyticValue(3), "UserCsLevel"));
}

// SetUserId signals the trackers when the id differs from the current one: the three calls give
// two signals, since player-1 is repeated.
TEST_F(AnalyticServicesTest, TheUserIdPropertyAloneTellsTheTrackersOfANewId) {
  core().Start();
  std::vector<std::string> ids;
  const Subscription signal = Resolve<di::SignalBus>().Subscribe<SetUserIdSignal>(
      [&](const SetUserIdSignal& s) { ids.push_back(s.UserId); });
  properties().SetUserId("player-1");
  properties().SetUserId("player-1");
  properties().SetUserId("player-2");
  // Writing by the raw key changes the stored value without the signal. The property then reads
  // player-3 while both services stay at player-2.
  properties().Set("user_id", AnalyticValue(std::string("player-3")));
  EXPECT_THAT(ids, ElementsAre("player-1", "player-2"));
  EXPECT_EQ(properties().UserId(), "player-3");
  EXPECT_EQ(events().UserId(), "player-2");
  EXPECT_EQ(service().CustomUserAttributes().at("user_id"),
            sdk::RemoteConfigService::Attribute(std::string("player-2")));
}

// A typed read never converts. A mismatch logs one error and returns the type's default: no value
// for text, false for a bool.
TEST_F(AnalyticServicesTest, AReadOfTheWrongTypeIsLoggedAndGivesTheDefault) {
  core().Start();
  // Opened after the start, so the two entries counted below come from the two wrong reads.
  engine::LogCapture log;
  EXPECT_EQ(properties().get<UserProperties::Text>("InstallAge"), std::nullopt);
  EXPECT_EQ(properties().get<bool>("InstallId"), false);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
  // The read asked for InstallAge; the message names the stored key, install_age.
  EXPECT_THAT(log.Entries()[0].message,
              HasSubstr("attempted to get install_age by wrong type std::string"));
  EXPECT_EQ(properties().get<int>("InstallAge"), 0);  // the real age on the first day
}

// Clearing the location does not erase it, since a missing value is not stored, but the change
// event still goes out. A reader of the property and a reader of the events therefore see
// different things.
TEST_F(AnalyticServicesTest, ClearingTheScreenLocationKeepsItAndReportsAnEmptyNext) {
  core().Start();
  properties().SetScreenLocation("map");
  properties().SetScreenLocation("map");
  properties().SetScreenLocation(std::nullopt);
  EXPECT_EQ(properties().ScreenLocation(), "map");
  EXPECT_EQ(properties().ScreenLocationPrev(), "map");
  const auto& sent = events().Events();
  // The checks below reach back two events from the end, so fewer than two must stop the test
  // here.
  ASSERT_GE(sent.size(), 2u);
  const auto& cleared = sent.back();
  EXPECT_EQ(cleared.name, "screen_location_change");
  ASSERT_EQ(cleared.parameters.size(), 2u);
  EXPECT_EQ(cleared.parameters[0].name, "location_next");
  EXPECT_EQ(std::get<std::string>(cleared.parameters[0].value), "");
  EXPECT_EQ(std::get<std::string>(cleared.parameters[1].value), "map");
  EXPECT_EQ(sent[sent.size() - 2].name, "screen_location_change");
  EXPECT_EQ(std::get<std::string>(sent[sent.size() - 2].parameters[0].value), "map");
}

// The core is left unstarted on purpose: its start asks the first-launch question for
// GameLaunched, and the answer here would then already be false.
TEST_F(AnalyticServicesTest, TheFirstLaunchIsTrueForTheFirstQuestionOnly) {
  EXPECT_TRUE(device().IsFirstLaunch());
  EXPECT_FALSE(device().IsFirstLaunch());
  const std::string id = device().InstallId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(device().InstallId(), id);
  // Stored with the month first and in 24-hour time, the same form the stored dates of the next
  // tests use.
  EXPECT_EQ(prefs().GetString(DeviceInfo::InstallDateKey), "01/01/2026 00:00:00");
}

// The age counts full 24-hour periods since the install, not calendar days. One second short of a
// day gives 0 although the date has changed, and the next second gives 1.
TEST_F(AnalyticServicesTest, AnEveningInstallIsThatDayWithItsHoursAndNoAgeUntilADayPassed) {
  struct Case {
    const char* stored;
    std::chrono::system_clock::time_point now;
    int age;
  };
  const Case cases[] = {
      {"12/30/2026 21:45:10", Utc(2026, 12, 31, 21, 45, 9), 0},
      {"12/30/2026 21:45:10", Utc(2026, 12, 31, 21, 45, 10), 1},
      {"2026-12-30T21:45:10Z", Utc(2027, 1, 9, 21, 45, 10), 10},  // ISO 8601 is read too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs().SetString(DeviceInfo::InstallIdKey, "install-1");
    prefs().SetString(DeviceInfo::InstallDateKey, c.stored);
    clock().SetUtc(c.now);
    // A core of its own for each reading: the start sets the install properties once.
    di::SignalBus bus;
    // The core's event signal has to be declared on this private bus too. The fixture's own core
    // and its recorded dispatches stay out of the test.
    bus.DeclareSignal<EventTrackedSignal>();
    AnalyticServices started(device(), bus);
    started.Start();
    UserProperties& p = started.UserProperties();
    EXPECT_EQ(p.InstallDate(), "20261230");
    // Milliseconds since 1970 in UTC: 20817 days of 86400 s plus 78310 s for 21:45:10 make
    // 1798667110 s. Both stored forms must give this same instant.
    EXPECT_DOUBLE_EQ(p.InstallTimestamp(), 1798667110000.0);
    EXPECT_EQ(p.InstallAge(), c.age);
  }
}

// The preferences may hold anything, and no content may keep the core from starting. An unreadable
// date leaves the install date unset, a future one counts as age 0, and an empty id is replaced.
TEST_F(AnalyticServicesTest, HostilePreferencesLoadAndTheCoreStarts) {
  struct Case {
    const char* name;
    std::string id;
    std::string date;
    bool dateKept;  // the install properties are set
    int age = -1;   // -1: whatever it is
  };
  const Case cases[] = {
      {"garbage date", "install-1", "not a date at all", false},
      {"impossible day", "install-1", "02/30/2026 10:00:00", false},
      {"date in the future", "install-1", "01/01/2030 00:00:00", true, 0},
      {"a megabyte of date", "install-1", std::string(1 << 20, '7'), false},
      {"empty install id", "", "01/01/2025 00:00:00", true},
      {"huge install id", std::string(1 << 16, 'x'), "01/01/2025 00:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same DeviceInfo serves all the cases, so what is stored has to be read again at each
    // start.
    prefs().SetString(DeviceInfo::InstallIdKey, c.id);
    prefs().SetString(DeviceInfo::InstallDateKey, c.date);
    di::SignalBus bus;
    bus.DeclareSignal<EventTrackedSignal>();
    int sent = 0;
    const Subscription counted =
        bus.Subscribe<EventTrackedSignal>([&sent](const EventTrackedSignal&) { ++sent; });
    AnalyticServices started(device(), bus);
    started.Start();
    EXPECT_TRUE(started.IsStarted());
    // GameLaunched goes out once even when the install properties could not be set.
    EXPECT_EQ(sent, 1);
    UserProperties& p = started.UserProperties();
    EXPECT_EQ(p.InstallDate().has_value(), c.dateKept);
    // Holds without a date as well: the age then reads as a number that is not negative, though
    // InstallDate has no value.
    EXPECT_GE(p.InstallAge(), 0);
    // The default of -1 marks the cases whose age depends on the clock and is not compared. The
    // future date expects exactly 0.
    if (c.age >= 0) {
      EXPECT_EQ(p.InstallAge(), c.age);
    }
    const std::string id = *p.InstallId();
    EXPECT_FALSE(id.empty());
    // A new id must also be written back, or each later run would make up another one and look
    // like a new install.
    if (c.id.empty()) {
      EXPECT_EQ(id.size(), 36u);
      EXPECT_EQ(prefs().GetString(DeviceInfo::InstallIdKey), id);
    }
  }
}

}  // namespace
}  // namespace zorrel::services::testing
