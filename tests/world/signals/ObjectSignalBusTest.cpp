/*
 * Checks the signal bus through what its callbacks leave behind: a test subscribes lambdas that
 * add to a text, a list or a counter, dispatches, and compares the trace. Callbacks either take
 * the signal record or take nothing, and a dispatch is made with a record or bare. The cases cover
 * which kind hears it, changes made while a dispatch runs, a throwing callback, and Clear, which
 * ends one life of the bus and begins the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "world/signals/ObjectSignalBus.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::world {
namespace {

// Which list a dispatch reached, for one signal type with subscribers of both kinds.
TEST(ObjectSignalBus, EachDispatchReachesOneListByItsPrecedence) {
  struct Case {
    const char* name;
    bool payload;
    bool plain;
    bool unsubscribePayload;
    bool withRecord;
    // P stands for a record with Value true, P0 for one with Value false and N for the plain
    // callback, so the text shows both who ran and which record arrived.
    std::string expected;
  };
  // A record goes to the payload list once that list exists, even emptied: in the fifth row the
  // plain callback is subscribed yet stays silent. A bare dispatch prefers plain callbacks and
  // turns to the payload list only without them.
  const Case cases[] = {
      {"record, both kinds", true, true, false, true, "P"},
      {"bare, both kinds", true, true, false, false, "N"},
      {"record, plain only", false, true, false, true, "N"},
      {"bare, payload only gets a default record", true, false, false, false, "P0"},
      {"record, emptied payload list still wins", true, true, true, true, ""},
      {"bare, emptied payload list, plain present", true, true, true, false, "N"},
      {"nobody subscribed", false, false, false, true, ""},
  };
  for (const Case& c : cases) {
    ObjectSignalBus bus;
    std::string heard;
    Subscription payload;
    Subscription plain;
    if (c.payload) {
      payload = bus.Subscribe<BlockSignal>([&](BlockSignal& s) { heard += s.Value ? "P" : "P0"; });
    }
    if (c.plain)
      plain = bus.Subscribe<BlockSignal>(std::function<void()>([&] { heard += "N"; }));
    if (c.unsubscribePayload)
      payload.Reset();
    if (c.withRecord) {
      BlockSignal signal;
      signal.Value = true;
      bus.Dispatch(signal);
    } else {
      bus.Dispatch<BlockSignal>();
    }
    EXPECT_EQ(heard, c.expected) << c.name;
  }
}

TEST(ObjectSignalBus, ChangesDuringADispatchTakeEffectFromTheNext) {
  ObjectSignalBus bus;
  std::vector<std::string> heard;
  Subscription first;
  Subscription second;
  Subscription late;
  first = bus.Subscribe<StopMovementSignal>(std::function<void()>([&] {
    heard.push_back("first");
    // Removal and addition both happen while the list is being walked, yet this dispatch must
    // still reach second and must not reach late.
    first.Reset();  // itself
    late =
        bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { heard.push_back("late"); }));
  }));
  second =
      bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { heard.push_back("second"); }));
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  heard.clear();
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "late"}));
}

TEST(ObjectSignalBus, AnUnsubscribedLaterCallbackIsSkippedInTheRunningDispatch) {
  ObjectSignalBus bus;
  int secondCalls = 0;
  // Declared ahead of first because that callback captures it by reference, but subscribed after
  // it, which puts second later in the call order.
  Subscription second;
  Subscription first =
      bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { second.Reset(); }));
  second = bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { ++secondCalls; }));
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(secondCalls, 0);
}

TEST(ObjectSignalBus, AFailingCallbackReachesTheSenderAndStopsTheRest) {
  ObjectSignalBus bus;
  int after = 0;
  Subscription failing = bus.Subscribe<StopMovementSignal>(
      std::function<void()>([] { throw std::runtime_error("broken handler"); }));
  Subscription next = bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { ++after; }));
  EXPECT_THROW(bus.Dispatch<StopMovementSignal>(), std::runtime_error);
  EXPECT_EQ(after, 0);
  // The throw must leave the bus usable: with the failing callback gone, next is reached and after
  // goes from 0 to 1.
  failing.Reset();
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(after, 1);
}

TEST(ObjectSignalBus, HandlesOfAnEarlierLifeAreInertAfterTheTablesAreRebuilt) {
  ObjectSignalBus bus;
  int calls = 0;
  Subscription old = bus.Subscribe<BlockSignal>([&](BlockSignal&) { ++calls; });
  bus.Clear();
  bus.Dispatch(BlockSignal{});
  EXPECT_EQ(calls, 0);
  Subscription fresh = bus.Subscribe<BlockSignal>([&](BlockSignal&) { calls += 10; });
  old.Reset();  // must not touch the new life's list
  bus.Dispatch(BlockSignal{});
  EXPECT_EQ(calls, 10);

  // A payload list of an earlier life takes no part in the precedence of the next.
  bus.Clear();
  // Had the emptied payload list survived Clear, the record would go to it and calls would stay at
  // 10; instead the plain callback adds 100.
  Subscription plain = bus.Subscribe<BlockSignal>(std::function<void()>([&] { calls += 100; }));
  bus.Dispatch(BlockSignal{});
  EXPECT_EQ(calls, 110);
}

// The actor retires inside its own signal and its next life subscribes at once: the running
// dispatch ends over the callbacks it began with; the next reaches the new life's alone.
TEST(ObjectSignalBus, ANewLifeBegunInsideADispatchTakesTheNextOne) {
  ObjectSignalBus bus;
  std::vector<std::string> heard;
  Subscription fresh;
  Subscription retiring = bus.Subscribe<StopMovementSignal>(std::function<void()>([&] {
    heard.push_back("retiring");
    // Unlike the reset of a single handle, Clear does not cut callbacks out of the running
    // dispatch: last is still called here and is gone only from the next one.
    bus.Clear();
    fresh =
        bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { heard.push_back("fresh"); }));
  }));
  Subscription last =
      bus.Subscribe<StopMovementSignal>(std::function<void()>([&] { heard.push_back("last"); }));
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(heard, (std::vector<std::string>{"retiring", "last"}));
  heard.clear();
  bus.Dispatch<StopMovementSignal>();
  EXPECT_EQ(heard, (std::vector<std::string>{"fresh"}));
}

TEST(ObjectSignalBus, DispatchIsKeyedByTheRecordsRunTimeClass) {
  ObjectSignalBus bus;
  int heard = 0;
  Subscription s = bus.Subscribe<DropAllItemSignal>([&](DropAllItemSignal&) { ++heard; });
  DropAllItemSignal record;
  ICommandSignal& asBase = record;
  // The static type is the base, so a lookup by compile-time type would miss the subscriber and
  // leave heard at 0.
  bus.Dispatch(asBase);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace zorrel::world
