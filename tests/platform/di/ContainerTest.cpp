/*
 * Exercises the container and its contexts on a small graph of services: a level needs a wallet
 * and master data, the wallet needs master data, and master data needs a log. The services write
 * what happens to them to a shared journal, so a test can compare the order of events with an
 * expected list. The journal is a global pointer that the fixture aims at its own vector for the
 * length of one test; tests outside the fixture leave it null. Later tests cover the read-out of
 * bindings, error texts, injection into objects the container did not make, records loaded from
 * resources, and a start-up handler that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "tests/support/TempFolder.h"

namespace zorrel::di {
namespace {

// The services of a small game, recording what happens to them in one shared journal.
std::vector<std::string>* journal = nullptr;
// Does nothing while the journal is null, so the same services also work in plain TEST cases that
// have no fixture.
void Note(std::string what) {
  if (journal != nullptr)
    journal->push_back(std::move(what));
}

class ILogService {
 public:
  virtual ~ILogService() = default;
  virtual std::string Name() const = 0;
};
class LogService final : public ILogService {
 public:
  LogService() { Note("new Log"); }
  ~LogService() override { Note("~Log"); }
  std::string Name() const override { return "log"; }
};

class MasterDataManager final : public IInitializable, public IDisposable {
 public:
  using Inject = di::Inject<ILogService>;
  explicit MasterDataManager(ILogService& log) : log(log) { Note("new Master"); }
  ~MasterDataManager() override { Note("~Master"); }
  void Initialize() override { Note("init Master"); }
  void Dispose() override { Note("dispose Master"); }
  ILogService& log;
};

class IWalletManager {
 public:
  virtual ~IWalletManager() = default;
};
// Interfaces names just IWalletManager, yet BindInterfacesAndSelfTo also binds the two lifecycle
// interfaces, as the expected list in the BoundContracts test shows.
class WalletManager final : public IWalletManager, public IInitializable, public IDisposable {
 public:
  using Interfaces = di::Interfaces<IWalletManager>;
  using Inject = di::Inject<MasterDataManager>;
  explicit WalletManager(MasterDataManager& master) : master(master) { Note("new Wallet"); }
  ~WalletManager() override { Note("~Wallet"); }
  void Initialize() override { Note("init Wallet"); }
  void Dispose() override { Note("dispose Wallet"); }
  MasterDataManager& master;
};

// Has no destructor that writes to the journal, so the end of a level shows up there as "dispose
// Level" and nothing more.
class LevelController final : public ITickable, public IDisposable {
 public:
  using Inject = di::Inject<IWalletManager, MasterDataManager>;
  // The parameters stand in the same order as the types in Inject. Both services are kept as
  // references, so they have to outlive the level.
  LevelController(IWalletManager& wallet, MasterDataManager& master)
      : wallet(wallet), master(master) {
    Note("new Level");
  }
  void Tick() override { ++ticks; }
  void Dispose() override { Note("dispose Level"); }
  IWalletManager& wallet;
  MasterDataManager& master;
  int ticks = 0;
};

// TearDown runs before the members are destroyed, so a service that dies along with the host finds
// a null journal and writes nothing.
class Journal : public ::testing::Test {
 protected:
  void SetUp() override { journal = &notes; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> notes;
  engine::FakeClock clock;
  // Takes the address of clock, which is why clock is declared first: it is built before the host
  // and destroyed after it.
  engine::Host host{{.clock = &clock}};
};

using Contexts = Journal;

TEST_F(Contexts, SceneResolvesProjectServicesAndEndsAloneWithItsOwn) {
  auto& project = ProjectContext::Create([](Container& c) {
    c.Bind<ILogService>().To<LogService>().AsSingle();
    c.BindInterfacesAndSelfTo<MasterDataManager>().AsSingle();
    c.BindInterfacesAndSelfTo<WalletManager>().AsSingle();
  });
  auto& object = engine::GameObject::Create("SceneContext");
  // The object sleeps while the context gets its installer, because waking it triggers the build
  // and the bindings have to be known by then.
  object.SetActive(false);
  auto& scene = object.AddComponent<SceneContext>();
  scene.AddInstaller([](Container& c) { c.BindInterfacesAndSelfTo<LevelController>().AsSingle(); });
  object.SetActive(true);  // the context is built as it wakes
  ASSERT_TRUE(scene.IsBuilt());

  auto& level = scene.container().Resolve<LevelController>();
  // The scene binds neither master data nor a wallet, so both lookups go on to the parent and end
  // at the project's single objects.
  EXPECT_EQ(&level.master, &project.container().Resolve<MasterDataManager>());
  EXPECT_EQ(&level.wallet, &scene.container().Resolve<IWalletManager>());
  // Three frames give three ticks. Nothing here registers the level by hand; binding it with its
  // interfaces is enough for the running host to reach it as an ITickable.
  host.Run(3, 0.1f);
  EXPECT_EQ(level.ticks, 3);
  // The project cannot reach into the scene.
  EXPECT_EQ(project.container().TryResolve<LevelController>(), nullptr);

  // Drops the entries from construction, so the comparison below sees the effects of the unload
  // alone.
  notes.clear();
  engine::Object::DestroyImmediate(&object);  // the scene unloads
  // The project's wallet and master data would add their own dispose entries if they ended with
  // the scene.
  EXPECT_EQ(notes, std::vector<std::string>{"dispose Level"});
  EXPECT_EQ(&project.container().Resolve<ILogService>(),
            &project.container().Resolve<ILogService>());
}

TEST_F(Journal, ContextStartsEagerlyInOrderAndEndsInReverse) {
  {
    // The inner block ends the context before the journal is compared, so disposal and destruction
    // are part of the list.
    Context context;
    context.Install([](Container& c) {
      // Wallet is bound first but needs Master, so Master (and its log) come first.
      c.BindInterfacesAndSelfTo<WalletManager>().AsSingle();  // lazy, but a lifecycle handler
      c.BindInterfacesAndSelfTo<MasterDataManager>().AsSingle();
      c.Bind<ILogService>().To<LogService>().AsSingle().NonLazy();
      c.Bind<LevelController>().AsSingle();  // bound to itself only: neither made nor ticked
    });
    context.Start();
  }
  // Four orders meet here. Construction follows the needs: log, master data, wallet. Initialize
  // follows the order of binding, so the wallet comes before master data although it was built
  // after it. Dispose reverses the Initialize order, and the destructors reverse construction. All
  // disposing is done before the first destructor runs, so a service can still use its references
  // in Dispose.
  EXPECT_EQ(notes, (std::vector<std::string>{"new Log", "new Master", "new Wallet", "init Wallet",
                                             "init Master", "dispose Master", "dispose Wallet",
                                             "~Wallet", "~Master", "~Log"}));
}

TEST_F(Journal, LifetimesAndSources) {
  Container c;
  LogService existing;
  // Hands out this very object, a local of the test, so the container must not delete it.
  c.Bind<ILogService>().FromInstance(existing);
  c.Bind<MasterDataManager>().AsTransient();
  // Two contracts share one binding, so the interface and the class lead to the same single
  // wallet.
  c.Bind<IWalletManager, WalletManager>().To<WalletManager>().AsSingle();
  c.Bind<LevelController>().AsCached();
  // Forwards to the level's own binding instead of making a second level, so both contracts reach
  // the one cached object.
  c.Bind<ITickable>().FromResolve<LevelController>();

  EXPECT_EQ(&c.Resolve<ILogService>(), &existing);
  EXPECT_NE(&c.Resolve<MasterDataManager>(), &c.Resolve<MasterDataManager>());
  // The two calls return references to different types; the cast turns the class into its
  // interface part so that the addresses can be compared.
  EXPECT_EQ(static_cast<IWalletManager*>(&c.Resolve<WalletManager>()),
            &c.Resolve<IWalletManager>());
  EXPECT_EQ(static_cast<ITickable*>(&c.Resolve<LevelController>()), &c.Resolve<ITickable>());

  // Rebind replaces the earlier binding: every consumer gets the new one.
  c.Rebind<ILogService>().To<LogService>().AsCached();
  EXPECT_NE(&c.Resolve<ILogService>(), &existing);
  EXPECT_EQ(c.Resolve<ILogService>().Name(), "log");
}

TEST_F(Journal, ResolveAllAndResolvingDuringInstall) {
  class ILoader {
   public:
    virtual ~ILoader() = default;
    virtual int Source() const = 0;
  };
  struct A : ILoader {
    int Source() const override { return 1; }
  };
  struct B : ILoader {
    int Source() const override { return 2; }
  };
  Context project;
  project.Install([](Container& c) {
    c.Bind<ILoader>().To<A>().AsCached();
    c.Bind<ILogService>().To<LogService>().AsSingle();
    // Resolving while installing: the record is made now and bound as it is.
    ILogService& log = c.Resolve<ILogService>();
    // The lambda runs when the string is asked for, after the installer has returned. Its capture
    // refers to the log itself, which the project's container keeps, and not to a local of the
    // installer.
    c.Bind<std::string>().FromMethod(
        [&log](Container&) { return std::make_unique<std::string>(log.Name()); });
  });
  Context scene(&project.container());
  scene.Install([](Container& c) { c.Bind<ILoader>().To<B>().AsCached(); });

  std::vector<int> sources;
  for (ILoader* loader : scene.container().ResolveAll<ILoader>())
    sources.push_back(loader->Source());
  // The scene's loader gives 2 and the project's gives 1, so ResolveAll starts at the nearest
  // container and continues with its parent.
  EXPECT_EQ(sources, (std::vector<int>{2, 1}));
  // Two loaders are in reach, but this is not ambiguous, because the scene itself has just one and
  // the search stops there.
  EXPECT_EQ(scene.container().Resolve<ILoader>().Source(), 2);  // the nearest context answers
  EXPECT_EQ(project.container().Resolve<std::string>(), "log");
  // A second Install adds to the bindings already there. The project now has two classes for
  // ILoader; binding them is accepted, and the error comes when a single one is asked for.
  project.Install([](Container& c) { c.Bind<ILoader>().To<B>().AsCached(); });
  EXPECT_THROW(project.container().Resolve<ILoader>(), ResolveError);  // two: which one?
}

TEST_F(Journal, OnInstantiatedRunsOncePerNewInstanceWithTheBuildingContainer) {
  Context project;
  project.Install([](Container& c) { c.Bind<ILogService>().To<LogService>().AsSingle(); });
  Context scene(&project.container());
  // Pairs the container that built an object with the object's address, so the test can check both
  // who built it and which one it was.
  std::vector<std::pair<Container*, MasterDataManager*>> made;
  scene.Install([&made](Container& c) {
    c.Bind<MasterDataManager>().AsSingle().NonLazy().OnInstantiated(
        [&made](InjectContext& context, MasterDataManager& master) {
          made.emplace_back(&context.Container, &master);
        });
    c.BindInterfacesAndSelfTo<WalletManager>().AsSingle();
    c.Bind<LevelController>().AsTransient().OnInstantiated(
        [](InjectContext&, LevelController&) { Note("made Level"); });
  });
  scene.Start();
  // NonLazy has the object built by Start without anyone asking for it. The wallet needs master
  // data too, but shares the single object, so the hook is not called again.
  ASSERT_EQ(made.size(), 1u);  // at the context's start, once
  // The building container is the one that holds the binding, even though the log it passes in
  // comes from the project.
  EXPECT_EQ(made[0].first, &scene.container());
  EXPECT_EQ(made[0].second, &scene.container().Resolve<MasterDataManager>());
  EXPECT_EQ(made.size(), 1u);  // handed out again: no second call
  notes.clear();
  scene.container().Resolve<LevelController>();
  scene.container().Resolve<LevelController>();
  // Each resolve of a transient builds a new level, so two calls run the hook twice. The "new
  // Level" entries from the constructor are in the journal as well and are not counted.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "made Level"), 2);
}

TEST(ContainerReadOut, BoundContractsFollowBindingOrderWithoutReplacedOnes) {
  Container project;
  project.Bind<ILogService>().To<LogService>().AsSingle();
  project.BindInterfacesAndSelfTo<WalletManager>().AsSingle();
  project.Bind<MasterDataManager>().AsSingle();
  project.Rebind<ILogService>().To<LogService>().AsCached();
  Container scene(&project);
  scene.Bind<LevelController>().AsCached();

  // ILogService was bound first but stands last, because Rebind removes the old entry and adds the
  // new one at the end. The wallet's single binding accounts for the first four entries: itself,
  // its listed interface and the two lifecycle interfaces.
  EXPECT_EQ(project.BoundContracts(),
            (std::vector<std::type_index>{typeid(WalletManager), typeid(IWalletManager),
                                          typeid(IInitializable), typeid(IDisposable),
                                          typeid(MasterDataManager), typeid(ILogService)}));
  // A container reports its own bindings and leaves out those of its parent.
  EXPECT_EQ(scene.BoundContracts(), std::vector<std::type_index>{typeid(LevelController)});
}

TEST(ContainerErrors, NameWhatWasAskedAndWhoAsked) {
  struct Node;
  Container c;
  // The log is left unbound, so the failure happens two steps below the request: the wallet needs
  // master data, which needs the log.
  c.BindInterfacesAndSelfTo<WalletManager>().AsSingle();
  c.BindInterfacesAndSelfTo<MasterDataManager>().AsSingle();
  try {
    c.Resolve<IWalletManager>();
    FAIL();
  } catch (const ResolveError& e) {
    const std::string message = e.what();
    // The text names the missing contract, the class that asked for it, and the chain from the
    // outermost object inwards. The chain shows the class being built, WalletManager, and not the
    // interface that was requested.
    EXPECT_EQ(message,
              "Unable to resolve 'di::ILogService' asked for by 'di::MasterDataManager' while "
              "building di::WalletManager -> di::MasterDataManager: nothing is bound to it in "
              "this context or its parents");
  }
  c.Bind<ILogService>().To<LogService>().AsSingle();
  EXPECT_NO_THROW(c.Resolve<IWalletManager>());  // nothing half-made was kept
}

// Declared ahead so that Egg can name it in its Inject list and constructor; a reference does not
// need the full type.
struct Chicken;
struct Egg {
  using Inject = di::Inject<Chicken>;
  explicit Egg(Chicken&) {}
};
struct Chicken {
  using Inject = di::Inject<Egg>;
  explicit Chicken(Egg&) {}
};

TEST(ContainerErrors, CyclesAndDuplicatesAreReportedAsSuch) {
  Container c;
  c.Bind<Egg>().AsSingle();
  c.Bind<Chicken>().AsTransient();
  try {
    c.Resolve<Egg>();
    FAIL();
  } catch (const CycleError& e) {
    // The chain begins and ends with the same type, which shows where the circle closes. It is
    // found although one of the two is transient and so never stored for reuse.
    EXPECT_STREQ(e.what(), "Dependency cycle: di::Egg -> di::Chicken -> di::Egg");
  }
  EXPECT_THROW(c.Bind<Egg>().AsCached(), BindingError);
  EXPECT_THROW(c.Bind<ILogService>().AsSingle(), BindingError);  // an interface needs a class
  LogService a, b;
  c.Bind<ILogService>().FromInstance(a);
  // ILoader above accepted a second binding to a different class, whereas a second instance is
  // refused here at the moment of binding.
  EXPECT_THROW(c.Bind<ILogService>().FromInstance(b), BindingError);
  EXPECT_EQ(&c.Resolve<ILogService>(), &a);  // the failed bindings left nothing behind
}

// A scene component: made by the engine, wired by the container.
struct MoneyStack {
  IWalletManager* wallet = nullptr;
  ILogService* log = nullptr;
  std::vector<ILogService*> logs;
  // The parameter type decides the lookup: a reference receives the service, a vector collects all
  // bound services of that type, and a pointer stays null when nothing is bound, as with
  // LevelController here.
  void Init(ILogService& service, std::vector<ILogService*> all, LevelController* optional) {
    log = &service;
    logs = std::move(all);
    EXPECT_EQ(optional, nullptr);
  }
  // Listed after the members it names.
  using InjectMembers = di::Members<&MoneyStack::wallet, &MoneyStack::Init>;
};

struct WorkerZoneController {
  using Inject = di::Inject<ILogService, std::vector<int>, std::string>;
  // The list is kept by reference and the zone name is copied, which is why the test compares the
  // first by address and the second by value.
  WorkerZoneController(ILogService& log, std::vector<int>& slots, std::string& zone)
      : log(log), slots(slots), zone(zone) {}
  ILogService& log;
  std::vector<int>& slots;
  std::string zone;
};

TEST(ContainerInjection, MembersOfForeignObjectsAndExtraArguments) {
  Container c;
  c.Bind<ILogService>().To<LogService>().AsSingle();
  c.Bind<IWalletManager>().To<WalletManager>().AsSingle();
  // This method is never called, because the binding is removed before anything is resolved. From
  // then on master data counts as unbound.
  c.Bind<MasterDataManager>().FromMethod([](Container&) -> MasterDataManager* { return nullptr; });
  c.Unbind<MasterDataManager>();

  EXPECT_THROW(
      {
        MoneyStack stack;
        c.Inject(stack);
      },
      ResolveError);  // wallet needs Master
  c.Bind<MasterDataManager>().AsSingle();
  MoneyStack stack;
  c.Inject(stack);
  EXPECT_EQ(stack.wallet, &c.Resolve<IWalletManager>());
  EXPECT_EQ(stack.log, &c.Resolve<ILogService>());
  EXPECT_EQ(stack.logs, std::vector<ILogService*>{stack.log});

  std::vector<int> slots{1, 2};
  std::string zone = "clinic";
  // Neither a vector nor a string is bound in the container, so these two come from the call's
  // arguments, while the log is resolved as usual.
  auto controller = c.Instantiate<WorkerZoneController>(slots, zone);
  EXPECT_EQ(&controller->slots, &slots);  // the zone's own list, not a copy
  EXPECT_EQ(controller->zone, "clinic");
  EXPECT_EQ(&controller->log, &c.Resolve<ILogService>());
}

}  // namespace
}  // namespace zorrel::di

namespace zorrel::di::resource_test {
struct GameConfig {
  int TargetFrameRate = 0;
  std::string Name;
};
ZORREL_REFLECT(GameConfig, TargetFrameRate, Name)
struct Count {
  int Value = 0;
};
ZORREL_REFLECT(Count, Value)
}  // namespace zorrel::di::resource_test

namespace zorrel::di {
namespace {
using resource_test::Count;
using resource_test::GameConfig;

TEST(ContainerResources, RecordFromAPackagedResource) {
  const zorrel::testing::TempFolder root("di-resources");
  std::filesystem::create_directories(root / "Resources/GameConfigs");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // container reads it.
  std::ofstream(root / "Resources/GameConfigs/Config.json")
      << R"({"TargetFrameRate": 60, "Name": "z"})";
  engine::Host host({.dataPath = root.path()});
  Container c;
  // The path is relative to the Resources folder under dataPath and has no extension, so it leads
  // to Resources/GameConfigs/Config.json.
  c.Bind<GameConfig>().FromResource("GameConfigs/Config").AsSingle();
  // The field's default is 0, so 60 can only have come from the file.
  EXPECT_EQ(c.Resolve<GameConfig>().TargetFrameRate, 60);
  EXPECT_EQ(c.Resolve<GameConfig>().Name, "z");
  EXPECT_EQ(&c.Resolve<GameConfig>(), &c.Resolve<GameConfig>());

  // Binding a resource that does not exist is accepted; the error appears when the record is
  // resolved.
  c.Bind<Count>().FromResource("GameConfigs/Missing");
  EXPECT_THROW(c.Resolve<Count>(), ResolveError);
  // Followed literally, this path would lead back to the existing Config.json, yet it is refused
  // because it climbs out of the folder on the way.
  c.Rebind<Count>().FromResource("../Resources/GameConfigs/Config");  // never outside Resources
  EXPECT_THROW(c.Resolve<Count>(), InjectionError);
}

TEST(ContainerLifecycle, FailingHandlerIsLoggedAndTheOthersRun) {
  struct Broken : IInitializable {
    void Initialize() override { throw std::runtime_error("no table"); }
  };
  struct Fine : IInitializable {
    void Initialize() override { ran = true; }
    bool ran = false;
  };
  engine::Host host;
  engine::LogCapture log;
  Context context;
  context.Install([](Container& c) {
    // Bound before Fine, so its handler throws first, and Fine can only run if start-up carries on
    // after the exception.
    c.BindInterfacesTo<Broken>().AsSingle();
    c.BindInterfacesAndSelfTo<Fine>().AsSingle();
  });
  context.Start();
  EXPECT_TRUE(context.container().Resolve<Fine>().ran);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "no table"));
}

}  // namespace
}  // namespace zorrel::di
