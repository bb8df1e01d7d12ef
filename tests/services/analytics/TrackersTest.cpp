// The trackers: how an event record is named and sent to each service, which events the
// event-analytics service's rules drop, the filters, and the property changes both receive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Debug.h"
#include "services/analytics/AnalyticsEventCustomizationConfig.h"
#include "services/analytics/CommonEvents.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace zorrel::services::testing {

// The class and field names are the test data: the tracker turns them into first_game_start and
// step_id.
class FirstGameStart : public IEvent {
 public:
  int StepId = 0;
};
// Registers the names and the field list that the tracker reads by reflection. A new field has to
// be added here as well, or it isn't part of what is registered.
ZORREL_REFLECT_CLASS(FirstGameStart, (reflect::Interfaces<IEvent>), StepId)

class LoadRatio : public IEvent {
 public:
  // A float, to check that the service receives it widened to a double.
  float Ratio = 0;
};
ZORREL_REFLECT_CLASS(LoadRatio, (reflect::Interfaces<IEvent>), Ratio)

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Call = sdk::EventAnalyticsService::Call;
using Value = std::variant<std::int64_t, double, std::string>;

// One expected parameter. The variant's type counts in the comparison, so an int64 3 does not
// equal a double 3.
struct Sent {
  std::string name;
  Value value;
};

// Joins the error entries alone, so ordinary log lines don't disturb a check that there were no
// errors.
std::string Errors(const engine::LogCapture& log) {
  std::string text;
  for (const auto& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error)
      text += entry.message + "\n";
  }
  return text;
}

class TrackersTest : public AnalyticsFixture {
 protected:
  // With the core started, a tracked event is dispatched at once and not held. The start's own
  // events are already in both services, so tests compare with earlier counts or read from the
  // end.
  TrackersTest() { core().Start(); }
  AnalyticsEventCustomizationConfig& customization() {
    return Resolve<AnalyticsEventCustomizationConfig>();
  }
  // The service records the calls as a list, so a property sent twice counts twice here.
  int SetUserPropertyCalls(std::string_view name) {
    int count = 0;
    for (const auto& [key, value] : events().UserProperties())
      count += key == name;
    return count;
  }
};

// Each case tracks one event and compares what reached the event-analytics service. An event that
// breaks a rule is dropped whole with an error in the log, never shortened, and the other service
// gets it all the same.
TEST_F(TrackersTest, EventsAreNamedTypedAndCheckedByTheServicesRules) {
  struct Case {
    const char* name;
    // A factory, because Track takes the event over; each case makes its own when its turn comes.
    std::function<std::unique_ptr<IEvent>()> make;
    const char* sentAs;  // none: dropped
    // Which form of the service's call was used, by the number of parameters: none, one, or a
    // list. Not looked at when the event is dropped.
    Call call;
    std::vector<Sent> parameters;
    const char* error = "";
  };
  // The returned lambda holds copies of its arguments, so the event can be made later, in the
  // loop.
  auto custom = [](std::string name, std::optional<AnalyticParams> properties = {}) {
    return [name, properties] { return std::make_unique<CustomEvent>(name, properties); };
  };
  // Names may have 40 characters: this one passes and the next is dropped. The string must outlive
  // the cases, since one of them keeps a pointer to its text.
  const std::string forty(40, 'a');
  const std::string fortyOne(41, 'a');
  // The same kind of border for text values: 100 characters pass, 101 drop the event along with
  // its valid parameters.
  const std::string hundred(100, 'v');
  const std::string hundredOne(101, 'v');
  const Case cases[] = {
      {"a record's class and field names in snake case",
       [] {
         auto e = std::make_unique<FirstGameStart>();
         e->StepId = 3;
         return e;
       },
       "first_game_start",
       Call::OneParameter,
       {{"step_id", std::int64_t(3)}}},
      {"two parameters go as a list, a bool as its JSON text",
       [] {
         auto e = std::make_unique<GameLaunched>();
         e->InstallId = "id-1";
         e->FirstLaunch = true;
         return e;
       },
       "game_launched",
       Call::ParameterList,
       {{"install_id", std::string("id-1")}, {"first_launch", std::string("true")}}},
      {"a derived record sends its base's fields",
       [] { return std::make_unique<SessionStarted>(); },
       "session_started",
       Call::ParameterList,
       {{"install_id", std::string("")}, {"first_launch", std::string("false")}}},
      {"one float goes as one double",
       [] {
         // 0.5 is exact in binary, so the widened value can be compared for equality.
         auto e = std::make_unique<LoadRatio>();
         e->Ratio = 0.5f;
         return e;
       },
       "load_ratio",
       Call::OneParameter,
       {{"ratio", 0.5}}},
      {"own fields first, then the base's",
       [] {
         // The error field belongs to the derived record and comes first; service_name comes from
         // the base and follows.
         auto e = std::make_unique<ServiceFailedInit>();
         e->ServiceName = "ads";
         e->Error = "timeout";
         return e;
       },
       "service_failed_init",
       Call::ParameterList,
       {{"error", std::string("timeout")}, {"service_name", std::string("ads")}}},
      {"a record without fields",
       [] { return std::make_unique<FocusIn>(); },
       "focus_in",
       Call::NoParameter,
       {}},
      {"a custom event keeps its name and keys",
       custom("level_complete", AnalyticParams{{"LevelId", 3}}),
       "level_complete",
       Call::OneParameter,
       {{"LevelId", std::int64_t(3)}}},
      {"a name of 40 characters", custom(forty), forty.c_str(), Call::NoParameter, {}},
      {"a name of 41 characters",
       custom(fortyOne),
       nullptr,
       Call::NoParameter,
       {},
       "Event name error: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa Name is too long"},
      {"a leading digit",
       custom("1st_event"),
       nullptr,
       Call::NoParameter,
       {},
       "Event name error: 1st_event Name does not start with letter"},
      {"a hyphen",
       custom("level-up"),
       nullptr,
       Call::NoParameter,
       {},
       "Event name error: level-up Name contains special characters"},
      {"a reserved prefix",
       custom("analytics_boot"),
       nullptr,
       Call::NoParameter,
       {},
       "Event name error: analytics_boot Name begins with a prefix the service reserves"},
      {"a bad parameter name",
       custom("note", AnalyticParams{{"bad-key", 1}}),
       nullptr,
       Call::NoParameter,
       {},
       "Parameter name error: [bad-key, 1] Name contains special"},
      {"a value of 100 characters",
       custom("note", AnalyticParams{{"text", hundred}}),
       "note",
       Call::OneParameter,
       {{"text", hundred}}},
      {"a value of 101 characters drops the whole event",
       custom("note", AnalyticParams{{"count", 1}, {"text", hundredOne}}),
       nullptr,
       Call::NoParameter,
       {},
       "Parameter too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = events().Events().size();
    const std::size_t customBefore = service().CustomEvents().size();
    engine::LogCapture log;
    core().Track(c.make());
    // The other service is not bound by these rules.
    EXPECT_EQ(service().CustomEvents().size(), customBefore + 1);
    if (c.sentAs == nullptr) {
      EXPECT_EQ(events().Events().size(), before);
      EXPECT_THAT(Errors(log), HasSubstr(c.error));
      continue;
    }
    EXPECT_EQ(Errors(log), "");
    // Fatal, because the lines below read the last event and would otherwise judge an older one.
    ASSERT_EQ(events().Events().size(), before + 1);
    const auto& sent = events().Events().back();
    EXPECT_EQ(sent.name, c.sentAs);
    EXPECT_EQ(sent.call, c.call);
    // Compared by position, so the order of the fields is part of what is checked.
    ASSERT_EQ(sent.parameters.size(), c.parameters.size());
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
      EXPECT_EQ(sent.parameters[i].name, c.parameters[i].name);
      EXPECT_EQ(sent.parameters[i].value, c.parameters[i].value);
    }
  }
}

// This service takes its properties as text: a bool becomes "True", where the first service gets
// "true", and a number keeps a decimal point.
TEST_F(TrackersTest, TheSecondServiceGetsTextsWithAPointAndIsInitialisedOnce) {
  engine::LogCapture log;
  auto launched = std::make_unique<GameLaunched>();
  launched->InstallId = "id-1";
  launched->FirstLaunch = true;
  core().Track(std::move(launched));
  auto revenue = std::make_unique<AdsRevenueEvent>();
  revenue->Revenue = 0.5;
  core().Track(std::move(revenue));
  core().Track(CustomEvent("bare"));

  const auto& sent = service().CustomEvents();
  ASSERT_GE(sent.size(), 3u);
  // Counted from the end, because the start has already sent a game_launched of its own.
  const auto& game = sent[sent.size() - 3];
  EXPECT_EQ(game.name, "game_launched");
  ASSERT_TRUE(game.properties.has_value());
  EXPECT_EQ(game.properties->at("install_id"), "id-1");
  EXPECT_EQ(game.properties->at("first_launch"), "True");
  EXPECT_EQ(sent[sent.size() - 2].properties->at("revenue"), "0.5");
  EXPECT_EQ(sent.back().name, "bare");
  // An event without fields carries no property map at all, not an empty one.
  EXPECT_FALSE(sent.back().properties.has_value());
  EXPECT_TRUE(service().IsInitialized());
  // Several events have gone out by now, so an initialisation repeated with each would show here.
  EXPECT_EQ(service().Log().Count("Initialize"), 1);
  // The log shows what went out, but not the install's id.
  std::string text;
  for (const auto& entry : log.Entries())
    text += entry.message + "\n";
  EXPECT_THAT(text, HasSubstr("OnEvent - game_launched - {\"install_id\":\"***\""));
  EXPECT_THAT(text, Not(HasSubstr("id-1")));
}

// The include set filters events by the name they are sent under. It must not hold back property
// changes: they ride on one dispatch only, and would be lost with the event that carried them.
TEST_F(TrackersTest, AnIncludeSetSendsItsEventsAloneButEveryPropertyChange) {
  // Changed after the core has started, so the trackers have to consult the configuration at each
  // event.
  customization().IncludeEvents = {"heartbeat"};
  const std::size_t before = events().Events().size();
  const std::size_t customBefore = service().CustomEvents().size();
  properties().SetUserCsLevel("gold");
  core().Track(FocusIn());
  core().Track(Heartbeat());
  core().Track(FocusOut());
  ASSERT_EQ(events().Events().size(), before + 1);
  EXPECT_EQ(events().Events().back().name, "heartbeat");
  EXPECT_EQ(service().CustomEvents().size(), customBefore + 1);
  // The change rode on the dropped focus_in, to both services, once each.
  EXPECT_EQ(SetUserPropertyCalls("user_cs_level"), 1);
  // This service gets the value as JSON text, with its quotes; the other gets the plain text gold.
  EXPECT_EQ(events().UserProperties().back(),
            std::make_pair(std::string("user_cs_level"), std::string("\"gold\"")));
  int attributes = 0;
  // Counted in the call log, since the attribute map keeps one entry per name and could not show a
  // second call.
  for (const auto& line : service().Log().Calls("SetCustomUserAttribute"))
    attributes += line["name"] == "user_cs_level";
  EXPECT_EQ(attributes, 1);
  EXPECT_EQ(service().CustomUserAttributes().at("user_cs_level"),
            sdk::RemoteConfigService::Attribute(std::string("gold")));
}

// A key clash drops the event for both services, unlike the naming rules, which concern one of
// them.
TEST_F(TrackersTest, TwoMembersOfOneNameDropTheEventAndIgnoredTypesAreNotSent) {
  // Renames the member Error to service_name, which is already the key made from ServiceName.
  customization().CustomEventKeys = {{"Error", "service_name"}};
  const std::size_t before = events().Events().size();
  const std::size_t customBefore = service().CustomEvents().size();
  engine::LogCapture log;
  core().Track(ServiceFailedInit());
  EXPECT_EQ(events().Events().size(), before);
  EXPECT_EQ(service().CustomEvents().size(), customBefore);
  EXPECT_THAT(Errors(log), HasSubstr("two of its members are named service_name"));

  customization().CustomEventKeys.clear();
  // Ignored events are listed by type, where the include set lists them by sent name. FocusOut
  // goes missing and FocusIn passes, so only one event is added.
  customization().IgnoreEvents = {typeid(FocusOut)};
  core().Track(FocusOut());
  core().Track(FocusIn());
  ASSERT_EQ(events().Events().size(), before + 1);
  EXPECT_EQ(events().Events().back().name, "focus_in");
}

}  // namespace
}  // namespace zorrel::services::testing
