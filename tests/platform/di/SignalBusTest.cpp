/*
 * Checks how signals travel from a bus to its subscribers, and from a project's bus to a scene's.
 * A signal type has to be declared before it can be fired or subscribed to, and a handler stays
 * connected for as long as its Subscription object lives. The tests therefore end subscriptions
 * either by Reset or by destroying the object that holds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::di {
namespace {

struct MoneyCollectedSignal {
  int Money = 0;
};
struct MasterDataReadySignal {};
struct ScreenShowSignal {};

// Ties a subscription to a game object: when the object is destroyed, the component and its
// subscription go with it.
struct Holder final : engine::Component {
  Subscription sub;
};

TEST(SignalBus, SubscribeAndUnsubscribeInsideAHandlerTakeEffectNextFire) {
  SignalBus bus;
  bus.DeclareSignal<MoneyCollectedSignal>();
  std::vector<std::string> calls;
  Subscription second;
  Subscription late;
  auto first = bus.Subscribe<MoneyCollectedSignal>([&](const MoneyCollectedSignal& s) {
    calls.push_back("first " + std::to_string(s.Money));
    // Removal works at once: second is still waiting for its turn in this round and no longer
    // hears the 10.
    second.Reset();
    // The check keeps later rounds from subscribing again. A handler added during a round is first
    // called in the next one, so late hears the 5 and not the 10.
    if (!late)
      late = bus.Subscribe<MoneyCollectedSignal>([&] { calls.push_back("late"); });
  });
  second = bus.Subscribe<MoneyCollectedSignal>([&] { calls.push_back("second"); });
  bus.Fire(MoneyCollectedSignal{10});
  EXPECT_EQ(calls, std::vector<std::string>{"first 10"});
  bus.Fire(MoneyCollectedSignal{5});
  EXPECT_EQ(calls, (std::vector<std::string>{"first 10", "first 5", "late"}));
  first.Reset();
  late.Reset();
  // Fires a default-made signal; with all three handlers gone, the count stays at three.
  bus.Fire<MoneyCollectedSignal>();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(SignalBus, UndeclaredSignalsAreErrorsExceptForTryFire) {
  SignalBus bus;
  EXPECT_THROW(bus.Fire<MasterDataReadySignal>(), SignalError);
  EXPECT_THROW((void)bus.Subscribe<MasterDataReadySignal>([] {}), SignalError);
  EXPECT_FALSE(bus.TryFire<MasterDataReadySignal>());
  bus.DeclareSignal<MasterDataReadySignal>();
  EXPECT_THROW(bus.DeclareSignal<MasterDataReadySignal>(), SignalError);
  int heard = 0;
  auto sub = bus.Subscribe<MasterDataReadySignal>([&] { ++heard; });
  EXPECT_TRUE(bus.TryFire<MasterDataReadySignal>());
  EXPECT_EQ(heard, 1);
  try {
    bus.Fire<ScreenShowSignal>();
  } catch (const SignalError& e) {
    EXPECT_NE(std::string(e.what()).find("ScreenShowSignal"), std::string::npos);
  }
}

TEST(SignalBus, ProjectSignalsReachSceneSubscribersUntilTheSceneEnds) {
  engine::Host host;
  auto& project = ProjectContext::Create([](Container& c) {
    SignalBusInstaller::Install(c);
    DeclareSignal<MoneyCollectedSignal>(c);
  });
  SignalBus& projectBus = project.container().Resolve<SignalBus>();
  int heard = 0;
  auto& object = engine::GameObject::Create("SceneContext");
  {
    object.SetActive(false);
    auto& scene = object.AddComponent<SceneContext>();
    scene.AddInstaller([](Container& c) {
      SignalBusInstaller::Install(c);
      DeclareSignal<ScreenShowSignal>(c);
    });
    object.SetActive(true);
    SignalBus& sceneBus = scene.container().Resolve<SignalBus>();
    EXPECT_NE(&sceneBus, &projectBus);
    // The signal is declared in the project alone, yet the scene's bus accepts the subscription.
    auto sub = sceneBus.Subscribe<MoneyCollectedSignal>([&](const auto& s) { heard += s.Money; });
    projectBus.Fire(MoneyCollectedSignal{3});
    sceneBus.Fire(MoneyCollectedSignal{4});
    // The handler hears each signal once, whichever bus fired it: 3 + 4 = 7.
    EXPECT_EQ(heard, 7);
    EXPECT_FALSE(projectBus.IsDeclared<ScreenShowSignal>());  // the scene's own stay its own
    // Moved out of the local variable, since the subscription would otherwise end with this block
    // and not with the scene.
    object.AddComponent<Holder>().sub = std::move(sub);       // dropped with the scene
  }
  engine::Object::DestroyImmediate(&object);
  projectBus.Fire(MoneyCollectedSignal{100});
  EXPECT_EQ(heard, 7);
}

}  // namespace
}  // namespace zorrel::di
