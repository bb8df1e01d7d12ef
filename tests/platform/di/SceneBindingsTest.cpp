#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/Injectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::di::bindings_test {

struct ILogService {
  std::vector<std::string> lines;
};

// The template's start-up component, placed in a scene by its designer.
class Initialiser final : public engine::Component {};

// A service made as a component on an object of its own; it needs its services when it wakes.
class GameSaveController final : public engine::Component, public IDisposable {
 public:
  ILogService* log = nullptr;
  void Awake() override { log->lines.push_back("awake"); }
  void Dispose() override { log->lines.push_back("dispose"); }
  using InjectMembers = di::Members<&GameSaveController::log>;
};

class Bindings : public ::testing::Test {
 protected:
  engine::Host host;
};

TEST_F(Bindings, ComponentFoundInTheScenesIncludingInactiveObjects) {
  Container c;
  c.Bind<Initialiser>().FromComponentInHierarchy().AsSingle();
  EXPECT_THROW(c.Resolve<Initialiser>(), ResolveError);  // reported when first asked for
  auto& object = engine::GameObject::Create("Initialiser");
  auto& initialiser = object.AddComponent<Initialiser>();
  object.SetActive(false);
  EXPECT_EQ(&c.Resolve<Initialiser>(), &initialiser);
}

TEST_F(Bindings, NewComponentIsInjectedBeforeItWakesAndForgottenWhenDestroyed) {
  ILogService log;
  {
    Context context;
    context.Install([&log](Container& c) {
      c.BindInstance(log);
      c.BindInterfacesAndSelfTo<GameSaveController>().FromNewComponentOnNewGameObject().AsSingle();
    });
    context.Start();
    auto& controller = context.container().Resolve<GameSaveController>();
    EXPECT_EQ(log.lines, std::vector<std::string>{"awake"});
    EXPECT_TRUE(controller.gameObject().activeSelf());
    engine::Object::DestroyImmediate(&controller.gameObject());
  }
  // Destroyed before its context ended: nobody disposes a dead component.
  EXPECT_EQ(log.lines, std::vector<std::string>{"awake"});
}

// The scene's installer sits on the context's object with the settings the scene gives it.
class MainSceneInstaller final : public MonoInstaller {
 public:
  std::string rootCanvas = "Canvas";
  void InstallBindings() override { container().Bind<std::string>().FromInstance(rootCanvas); }
};

TEST_F(Bindings, SceneContextRunsTheInstallersOnItsObjectThenThoseFromCode) {
  auto& object = engine::GameObject::Create("SceneContext");
  object.SetActive(false);
  auto& scene = object.AddComponent<SceneContext>();
  object.AddComponent<MainSceneInstaller>().rootCanvas = "HUD";
  std::string seen;
  scene.AddInstaller([&seen](Container& c) { seen = c.Resolve<std::string>(); });
  EXPECT_FALSE(scene.IsBuilt());
  object.SetActive(true);
  EXPECT_EQ(seen, "HUD");
  EXPECT_EQ(engine::FindObjectOfType<SceneContext>(true), &scene);
}

// A family of classes found in the type registry and bound in one go.
class IBlueprintLoader {
 public:
  virtual ~IBlueprintLoader() = default;
  virtual std::string Source() const = 0;
};
ZORREL_REFLECT_CLASS(IBlueprintLoader, (reflect::Abstract))

class ResourceBlueprintLoader final : public IBlueprintLoader, public IInitializable {
 public:
  using Inject = di::Inject<ILogService>;
  explicit ResourceBlueprintLoader(ILogService& log) : log(log) {}
  std::string Source() const override { return "Resource"; }
  void Initialize() override { log.lines.push_back("init resource loader"); }
  ILogService& log;
};
ZORREL_REFLECT_CLASS(ResourceBlueprintLoader, (reflect::Interfaces<IBlueprintLoader>))
ZORREL_INJECTABLE(ResourceBlueprintLoader)

struct ItemBlueprint {
  int Rows = 3;
};
ZORREL_REFLECT(ItemBlueprint, Rows)

TEST_F(Bindings, ClassesKnownOnlyAtRunTime) {
  ILogService log;
  Context context;
  context.Install([&log](Container& c) {
    c.BindInstance(log);
    for (const reflect::TypeInfo* type : reflect::GetAllDerivedTypes<IBlueprintLoader>()) {
      c.BindType(*type, {.self = true, .interfaces = true});
    }
    c.BindType(reflect::TypeOf<ItemBlueprint>(), {});
  });
  context.Start();
  Container& c = context.container();
  ASSERT_EQ(c.ResolveAll<IBlueprintLoader>().size(), 1u);
  EXPECT_EQ(c.Resolve<IBlueprintLoader>().Source(), "Resource");
  EXPECT_EQ(&c.Resolve<ResourceBlueprintLoader>().log, &log);
  EXPECT_EQ(log.lines, std::vector<std::string>{"init resource loader"});
  EXPECT_EQ(c.Resolve<ItemBlueprint>().Rows, 3);
  EXPECT_EQ(&c.Resolve<ItemBlueprint>(), &c.Resolve<ItemBlueprint>());
}

// The interfaces of a class come from its registry declaration when it lists none itself.
TEST_F(Bindings, InterfacesFromTheRegistryDeclaration) {
  ILogService log;
  Container c;
  c.BindInstance(log);
  c.BindInterfacesTo<ResourceBlueprintLoader>().AsSingle();
  EXPECT_EQ(c.Resolve<IBlueprintLoader>().Source(), "Resource");
  EXPECT_NE(c.TryResolve<IInitializable>(), nullptr);
  EXPECT_EQ(c.TryResolve<ResourceBlueprintLoader>(), nullptr);  // not bound to itself
}

}  // namespace zorrel::di::bindings_test
