/*
 * Checks reactive properties, subjects, stream operators and the owners of subscriptions. A
 * property hands its current value to a new subscriber and then reports changes, while a Subject
 * passes on just what is sent. Subscriptions end by Reset, through a bag or lifetime token, or
 * with their source. The middle part writes properties to JSON and reads them back, where each is
 * an object with Value and HasValue.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/Disposables.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/serial/Json.h"

namespace zorrel::rx::reactive_test {

// The JSON expected below holds these as numbers, from Disabled 0 to Opened 3, so reordering them
// changes the saved form.
enum class PoiState { Disabled, Locked, Unlocked, Opened };

TEST(ReactiveProperty, SubscriberGetsTheCurrentValueThenOnlyChanges) {
  ReactiveProperty<PoiState> state(PoiState::Locked);
  std::vector<PoiState> seen;
  auto sub = state.Subscribe([&](PoiState s) { seen.push_back(s); });
  state.SetValue(PoiState::Locked);  // same value: nobody hears it
  state.SetValue(PoiState::Opened);
  state.SetValueAndForceNotify(PoiState::Opened);
  // Locked comes from subscribing, the first Opened from the change and the second from the forced
  // notice.
  EXPECT_EQ(seen, (std::vector<PoiState>{PoiState::Locked, PoiState::Opened, PoiState::Opened}));
  sub.Reset();
  state.SetValue(PoiState::Unlocked);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(state.Value(), PoiState::Unlocked);
}

TEST(ReactiveProperty, StreamEndsWithThePropertyAndCopiesKeepNoSubscribers) {
  auto flag = std::make_unique<ReactiveProperty<bool>>(false);
  // Skips the current value that each subscription gets first, leaving later changes.
  Observable<bool> changes = flag->AsObservable().Skip(1);
  std::vector<bool> seen;
  auto sub = changes.Subscribe([&](bool v) { seen.push_back(v); });
  ReactiveProperty<bool> copy = *flag;
  copy.SetValue(true);  // the copy is its own property
  flag->SetValue(true);
  // One entry although both properties were set: the subscriber stayed with the original.
  EXPECT_EQ(seen, std::vector<bool>{true});
  flag.reset();  // nothing dangles: the subscription outlives its source safely
  sub.Reset();
  // Subscribing to a stream whose property is gone yields an empty subscription, which tests as
  // false.
  EXPECT_FALSE(changes.Subscribe([&](bool v) { seen.push_back(v); }));
}

struct ZoneData {
  int Id = 0;
  ReactiveProperty<PoiState> State{PoiState::Locked};
  ReactiveProperty<std::string> ToolId;
};
ZORREL_REFLECT(ZoneData, Id, State, ToolId)

TEST(ReactiveProperty, SavedRecordsHoldValueAndHasValue) {
  ZoneData zone;
  zone.Id = 2;
  zone.State.SetValue(PoiState::Opened);
  EXPECT_EQ(
      serial::ToJsonText(zone),
      R"({"Id":2,"State":{"Value":3,"HasValue":true},"ToolId":{"Value":"","HasValue":true}})");

  auto loaded = serial::FromJsonText<ZoneData>(
      R"({"Id":1,"State":{"Value":2,"HasValue":false},"ToolId":{"Value":"Axe"}})");
  // Value is taken even though HasValue says false, and the tool id below loads without the flag
  // at all.
  EXPECT_EQ(loaded.State.Value(), PoiState::Unlocked);
  EXPECT_EQ(loaded.ToolId.Value(), "Axe");
  // An empty tool id as peers write it.
  EXPECT_EQ(
      serial::FromJsonText<ZoneData>(R"({"ToolId":{"Value":null,"HasValue":true}})").ToolId.Value(),
      "");
  // Text where the enum number belongs is an error, and so is a record without Value, whatever
  // HasValue says.
  EXPECT_THROW(serial::FromJsonText<ZoneData>(R"({"State":{"Value":"x"}})"), serial::JsonError);
  EXPECT_THROW(serial::FromJsonText<ZoneData>(R"({"State":{"HasValue":true}})"), serial::JsonError);
}

struct HolderShapes {
  // Inside an optional, null means no value, unlike the string above, where null reads as empty
  // text.
  ReactiveProperty<std::optional<int>> Empty;
  std::vector<ReactiveProperty<float>> Gauges;
  std::map<int, ReactiveProperty<PoiState>> States;
};
ZORREL_REFLECT(HolderShapes, Empty, Gauges, States)

TEST(ReactiveProperty, HoldersReadTheSameWrittenAsTextOrAsADocument) {
  HolderShapes shapes;
  shapes.Gauges.emplace_back(0.5f);
  shapes.Gauges.emplace_back(-2.0f);
  shapes.States.emplace(4, PoiState::Unlocked);
  const std::string text =
      R"({"Empty":{"Value":null,"HasValue":true},)"
      R"("Gauges":[{"Value":0.5,"HasValue":true},{"Value":-2.0,"HasValue":true}],)"
      R"("States":{"4":{"Value":2,"HasValue":true}}})";
  EXPECT_EQ(serial::ToJsonText(shapes), text);
  // Writing text directly and going through a document are separate calls that have to agree to
  // the last character.
  EXPECT_EQ(serial::DumpJson(serial::ToJson(shapes)), text);
  const auto loaded = serial::FromJsonText<HolderShapes>(text);
  EXPECT_FALSE(loaded.Empty.Value().has_value());
  ASSERT_EQ(loaded.Gauges.size(), 2u);
  EXPECT_EQ(loaded.Gauges[1].Value(), -2.0f);
  EXPECT_EQ(loaded.States.at(4).Value(), PoiState::Unlocked);
}

TEST(Operators, ReshapeTheStreamPerSubscription) {
  Subject<int> source;
  std::vector<std::string> seen;
  auto record = [&](std::string tag) {
    // The tag is captured by value because record returns before the callback runs; seen outlives
    // the subscriptions and can be a reference.
    return [&seen, tag](const auto& v) { seen.push_back(tag + std::to_string(v)); };
  };
  auto where = source.AsObservable().Where([](int v) { return v % 2 == 0; }).Subscribe(record("w"));
  auto select = source.AsObservable().Select([](int v) { return v * 10; }).Subscribe(record("s"));
  auto skip = source.AsObservable().Skip(2).Subscribe(record("k"));
  auto first = source.AsObservable().First([](int v) { return v > 1; }).Subscribe(record("f"));
  auto distinct = source.AsObservable().DistinctUntilChanged().Subscribe(record("d"));
  for (int v : {1, 2, 2, 3})
    source.OnNext(v);
  // Within one value the entries follow the order of subscribing. Skip(2) uses up 1 and the first
  // 2, First is finished after that 2, and DistinctUntilChanged drops the repeat.
  EXPECT_EQ(seen, (std::vector<std::string>{"s10", "d1",              // 1
                                            "w2", "s20", "f2", "d2",  // 2
                                            "w2", "s20", "k2",        // 2
                                            "s30", "k3", "d3"}));     // 3
}

TEST(Operators, FirstOfAPropertyTakesItsCurrentValueDuringTheSubscribe) {
  ReactiveProperty<int> counter(5);
  int got = 0;
  // The value 5 arrives while Subscribe is still running, before sub is assigned, yet First must
  // detach itself. The observer check below would fail otherwise.
  auto sub = counter.AsObservable().First().Subscribe([&](int v) { got = v; });
  counter.SetValue(6);
  EXPECT_EQ(got, 5);
  EXPECT_FALSE(counter.HasObservers());
}

TEST(Operators, MergeDeliversEverySourceAndStopsThemAll) {
  Subject<std::string> paused;
  Subject<std::string> focused;
  std::vector<std::string> seen;
  auto sub = Merge(paused.AsObservable(), focused.AsObservable()).Subscribe([&](auto& v) {
    seen.push_back(v);
  });
  paused.OnNext("pause");
  focused.OnNext("focus");
  // One Reset has to detach from both sources.
  sub.Reset();
  paused.OnNext("late");
  EXPECT_EQ(seen, (std::vector<std::string>{"pause", "focus"}));
  EXPECT_FALSE(paused.HasObservers());
  EXPECT_FALSE(focused.HasObservers());
}

TEST(Disposables, CompositeAndLifetimeDropWhatTheyHold) {
  Subject<int> source;
  int calls = 0;
  CompositeDisposable bag;
  CancellationSource lifetime;
  // AddTo hands the subscription to its holder, so no variable is needed to keep it alive.
  AddTo(source.Subscribe([&](int) { ++calls; }), bag);
  AddTo(source.Subscribe([&](int) { ++calls; }), lifetime.Token());
  source.OnNext(1);
  EXPECT_EQ(calls, 2);
  bag.Dispose();
  lifetime.Cancel();
  source.OnNext(2);
  EXPECT_EQ(calls, 2);
  AddTo(source.Subscribe([&](int) { ++calls; }), bag);  // a disposed bag drops it at once
  // A token that is already cancelled drops a new subscription just as the disposed bag does.
  AddTo(source.Subscribe([&](int) { ++calls; }), lifetime.Token());
  source.OnNext(3);
  EXPECT_EQ(calls, 2);
}

}  // namespace zorrel::rx::reactive_test
