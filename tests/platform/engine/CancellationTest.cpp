/*
 * Checks which callbacks a cancelled source runs, in what order, and how a callback is withdrawn.
 * A callback is attached either as a function pointer with a context, tied to a registration
 * object the caller owns, or as a callable whose returned subscription must be kept. Both kinds
 * share one queue per source. Every callback appends a name to a list of steps, so comparing that
 * list shows order, omissions and repeats at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Cancellation.h"

namespace zorrel {
namespace {

struct Recorder {
  std::vector<std::string>* steps;
  std::string name;
  // Static so that it fits a plain function pointer; the recorder arrives as an untyped pointer.
  // The token is given its address, so a recorder has to outlive any registration that may still
  // run it.
  static void Run(void* self) {
    auto& recorder = *static_cast<Recorder*>(self);
    recorder.steps->push_back(recorder.name);
  }
};

TEST(Cancellation, CallbacksOfBothKindsRunOnceInRegistrationOrder) {
  std::vector<std::string> steps;
  CancellationSource source;
  const CancellationToken token = source.Token();
  Recorder first{&steps, "registration 1"};
  Recorder second{&steps, "registration 2"};
  CancellationRegistration one;
  CancellationRegistration two;
  token.OnCancelled(one, &Recorder::Run, &first);
  Subscription held = token.OnCancelled([&] { steps.push_back("held"); });
  token.OnCancelled(two, &Recorder::Run, &second);
  EXPECT_TRUE(one.IsRegistered());
  source.Cancel();
  // The second call must find nothing left to run, otherwise the steps below would appear twice.
  source.Cancel();
  EXPECT_EQ(steps, (std::vector<std::string>{"registration 1", "held", "registration 2"}));
  EXPECT_FALSE(one.IsRegistered());
  // Registering on a cancelled token calls at once.
  CancellationRegistration late;
  token.OnCancelled(late, &Recorder::Run, &first);
  EXPECT_EQ(steps.back(), "registration 1");
  EXPECT_FALSE(late.IsRegistered());
}

TEST(Cancellation, ResetOrDroppedRegistrationsAndSubscriptionsNeverRun) {
  std::vector<std::string> steps;
  CancellationSource source;
  const CancellationToken token = source.Token();
  Recorder kept{&steps, "kept"};
  Recorder reset{&steps, "reset"};
  Recorder dropped{&steps, "dropped"};
  CancellationRegistration keptRegistration;
  CancellationRegistration resetRegistration;
  token.OnCancelled(keptRegistration, &Recorder::Run, &kept);
  token.OnCancelled(resetRegistration, &Recorder::Run, &reset);
  {
    // Destroying the registration at the end of this block withdraws its callback, just as an
    // explicit Reset does.
    CancellationRegistration scoped;
    token.OnCancelled(scoped, &Recorder::Run, &dropped);
  }
  Subscription unsubscribed = token.OnCancelled([&] { steps.push_back("unsubscribed"); });
  resetRegistration.Reset();
  unsubscribed.Reset();
  source.Cancel();
  EXPECT_EQ(steps, (std::vector<std::string>{"kept"}));
}

TEST(Cancellation, CallbackMayDropLaterOnesAndHeldOnesLiveUntilAllRan) {
  std::vector<std::string> steps;
  CancellationSource source;
  const CancellationToken token = source.Token();
  Recorder later{&steps, "later"};
  auto registration = std::make_unique<CancellationRegistration>();
  Subscription second;
  // The first drops the registration after it; the second is held and owns its own
  // subscription, which it resets while it runs.
  Subscription first = token.OnCancelled([&] {
    steps.push_back("first");
    registration.reset();
  });
  second = token.OnCancelled([&] {
    steps.push_back("second");
    second.Reset();
  });
  // Third in the queue, so it is still waiting when the first callback destroys it. "later" must
  // then be missing from the steps, while "last" shows that the run carries on past the gap.
  token.OnCancelled(*registration, &Recorder::Run, &later);
  Subscription last = token.OnCancelled([&] { steps.push_back("last"); });
  source.Cancel();
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "last"}));
}

TEST(Cancellation, RegistrationMovesToANewTokenAndKeepsItsStateAlive) {
  std::vector<std::string> steps;
  Recorder recorder{&steps, "ran"};
  CancellationRegistration registration;
  auto oldSource = std::make_unique<CancellationSource>();
  oldSource->Token().OnCancelled(registration, &Recorder::Run, &recorder);
  CancellationSource newSource;
  // Attaching a registration that is already in use detaches it from the old token first, so
  // cancelling the old source runs nothing.
  newSource.Token().OnCancelled(registration, &Recorder::Run, &recorder);
  oldSource->Cancel();
  EXPECT_TRUE(steps.empty());
  // The source goes; the registration still holds the state it waits on.
  auto lone = std::make_unique<CancellationSource>();
  CancellationRegistration orphan;
  lone->Token().OnCancelled(orphan, &Recorder::Run, &recorder);
  lone.reset();
  orphan.Reset();
  newSource.Cancel();
  // A single "ran" comes from the new source; a second one would mean that the old source or the
  // orphan had fired.
  EXPECT_EQ(steps, (std::vector<std::string>{"ran"}));
}

}  // namespace
}  // namespace zorrel
