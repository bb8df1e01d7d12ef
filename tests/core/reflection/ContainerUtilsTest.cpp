/*
 * Checks the helpers that bind whole families of reflected types into a container and find the
 * container of the current scene, and sends application signals through a bus to their listeners.
 * A small family of trackers counts its constructions, which shows when instances are made and
 * that they are shared. The scene tests build contexts by hand and read a bound number back to
 * tell one container from another.
 */
#include "core/reflection/ContainerUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/app/ApplicationServiceInstaller.h"
#include "core/app/ApplicationSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::coretest::family {

// Shared by all trackers and kept between tests, so the fixture sets it back to zero before each
// one.
inline int g_made = 0;

class ITracker {
 public:
  virtual ~ITracker() = default;
  virtual std::string Name() const = 0;
};
ZORREL_REFLECT(ITracker)

struct BaseTracker : ITracker {
  // Runs for both concrete trackers, so the counter covers the whole family.
  BaseTracker() { ++g_made; }
};
ZORREL_REFLECT_CLASS(BaseTracker, (reflect::Abstract, reflect::Interfaces<ITracker>))

struct SessionTracker : BaseTracker {
  std::string Name() const override { return "session"; }
};
ZORREL_REFLECT_CLASS(SessionTracker, (reflect::Base<BaseTracker>))

struct PurchaseTracker : BaseTracker {
  std::string Name() const override { return "purchase"; }
};
ZORREL_REFLECT_CLASS(PurchaseTracker, (reflect::Base<BaseTracker>))

namespace {

using ::testing::UnorderedElementsAre;

class ContainerUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_made = 0; }
  engine::Host host;
};

TEST_F(ContainerUtilsTest, FamiliesAreBoundToThemselvesAsOneCachedInstanceEach) {
  auto& project = di::ProjectContext::Create(
      [](di::Container& c) { core::ContainerUtils::BindAllDerivedTypes<BaseTracker>(c); });
  EXPECT_EQ(g_made, 0);  // lazy
  auto& session = project.container().Resolve<SessionTracker>();
  EXPECT_EQ(&session, &project.container().Resolve<SessionTracker>());
  // Binding by base class registers a type under itself alone, so asking for the interface finds
  // nothing. The failed lookup constructs nothing either, and the count stays at 1.
  EXPECT_EQ(project.container().TryResolve<ITracker>(), nullptr);
  EXPECT_EQ(g_made, 1);
}

TEST_F(ContainerUtilsTest, InterfaceFamiliesAnswerForEveryInterfaceAndCanBeEager) {
  auto& project = di::ProjectContext::Create([](di::Container& c) {
    // The last argument asks for eager creation, so both trackers exist before anything is
    // resolved.
    core::ContainerUtils::BindInterfacesAndSelfToAllTypeDriveFrom<ITracker>(c, true);
  });
  EXPECT_EQ(g_made, 2);  // made as the container started
  std::vector<std::string> names;
  ITracker* purchase = nullptr;
  for (ITracker* tracker : project.container().ResolveAll<ITracker>()) {
    names.push_back(tracker->Name());
    if (tracker->Name() == "purchase")
      purchase = tracker;
  }
  // The order of a resolved family is not part of the contract, so the names are compared without
  // regard to it.
  EXPECT_THAT(names, UnorderedElementsAre("session", "purchase"));
  // One instance answers both under its interface and under itself.
  EXPECT_EQ(purchase, static_cast<ITracker*>(&project.container().Resolve<PurchaseTracker>()));
  EXPECT_EQ(g_made, 2);
}

TEST_F(ContainerUtilsTest, CurrentContainerFollowsTheSceneChange) {
  di::ProjectContext::Create([](di::Container&) {});
  auto makeLevel = [](const char* name, int level) -> engine::GameObject& {
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(name));
    auto& object = engine::GameObject::Create("SceneContext");
    // The object sleeps while its installer is added, because the context needs the installer in
    // place when it wakes.
    object.SetActive(false);
    // The level is captured by value in both lambdas. The inner one runs at the first resolve,
    // after the helper has returned and its parameter is gone.
    object.AddComponent<di::SceneContext>().AddInstaller([level](di::Container& c) {
      c.Bind<int>()
          .FromMethod([level](di::Container&) { return std::make_unique<int>(level); })
          .AsSingle();
    });
    object.SetActive(true);
    return object;
  };
  engine::GameObject& first = makeLevel("Level1", 1);
  EXPECT_EQ(core::ContainerUtils::GetCurrentContainer().Resolve<int>(), 1);
  EXPECT_EQ(core::ContainerUtils::GetCurrentContainer(first).Resolve<int>(), 1);

  // Destroyed at once and not at the end of a frame, so the old context cannot be found beside the
  // new one.
  engine::Object::DestroyImmediate(&first);  // the first level's scene goes
  makeLevel("Level2", 2);
  EXPECT_EQ(core::ContainerUtils::GetCurrentContainer().Resolve<int>(), 2);
}

// The plain lookup throws, while the variant with "Try" reports the same situation as null.
TEST_F(ContainerUtilsTest, NoSceneContextIsAWiringError) {
  EXPECT_THROW(core::ContainerUtils::GetCurrentContainer(), std::logic_error);
  EXPECT_EQ(core::ContainerUtils::TryGetCurrentContainer(), nullptr);
}

// Stands in for the screens' countdown widget: it takes the whole seconds spent away off its
// remaining time.
struct FakeCooldown {
  // The handler captures this object's address, so the object must stay where it was built.
  explicit FakeCooldown(di::SignalBus& bus)
      : onResume(bus.Subscribe<core::UpdateTimeAfterFocusSignal>(
            [this](const core::UpdateTimeAfterFocusSignal& s) {
              remaining -= static_cast<int>(std::trunc(s.MinimizeTime));
            })) {}
  // Declared before the subscription, so it is set before the handler can run and outlives it on
  // destruction.
  int remaining = 100;
  Subscription onResume;
};

TEST_F(ContainerUtilsTest, ApplicationSignalsReachTheirListeners) {
  auto& project = di::ProjectContext::Create([](di::Container& c) {
    di::SignalBusInstaller::Install(c);
    core::ApplicationServiceInstaller::Install(c);
  });
  auto& bus = project.container().Resolve<di::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<core::ApplicationPauseSignal>());
  FakeCooldown cooldown(bus);
  std::vector<bool> pauses;
  auto onPause = bus.Subscribe<core::ApplicationPauseSignal>(
      [&](const core::ApplicationPauseSignal& s) { pauses.push_back(s.PauseStatus); });

  bus.Fire(core::ApplicationPauseSignal(true));
  bus.Fire(core::ApplicationPauseSignal(false));
  core::UpdateTimeAfterFocusSignal away;
  away.MinimizeTime = 42.9;
  bus.Fire(away);
  // The fraction is cut off, not rounded: 42.9 seconds away take off 42, and 100 becomes 58.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(cooldown.remaining, 58);
}

}  // namespace
}  // namespace zorrel::coretest::family
