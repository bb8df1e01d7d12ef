#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/SceneInjection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/HostFixture.h"

namespace zorrel::di::scene_injection_test {

struct Journal {
  std::vector<std::string> lines;
};

// A component placed by the scene document that takes its services when the scene's context is
// built; it must already have them when it wakes.
class InjectedStarter final : public engine::Component {
 public:
  Journal* journal = nullptr;
  void Construct(Journal& j) { journal = &j; }
  void Awake() override { journal->lines.push_back(gameObject().name() + " awake"); }
  using InjectMembers = di::Members<&InjectedStarter::Construct>;
};
ZORREL_SCENE_INJECTED(InjectedStarter)

// Lists members but does not ask to be injected from the scene.
class PlainStarter final : public engine::Component {
 public:
  Journal* journal = nullptr;
  using InjectMembers = di::Members<&PlainStarter::journal>;
};

[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<InjectedStarter>("InjectedStarter"),
     engine::ComponentRegistry::Global().Register<PlainStarter>("PlainStarter"), true);

class SceneInjection : public testing::HostFixture {
 protected:
  SceneInjection() : HostFixture({.dataPath = testing::SourceDir() / "tests/platform/di/data"}) {}
  Journal journal;
};

TEST_F(SceneInjection, SceneComponentsThatAskAreInjectedBeforeTheyWakeInactiveOnesToo) {
  ProjectContext::Create([this](Container& c) { c.BindInstance(journal); });
  engine::SceneManager::LoadScene("Loading");

  // The context's object comes last in the document, but it wakes first in its scene.
  EXPECT_EQ(journal.lines, std::vector<std::string>{"Initialiser awake"});
  auto* asleep = engine::GameObject::Find("Initialiser")->transform().Find("Asleep");
  ASSERT_NE(asleep, nullptr);
  EXPECT_EQ(asleep->gameObject().GetComponent<InjectedStarter>()->journal, &journal);
  EXPECT_EQ(engine::FindObjectOfType<PlainStarter>()->journal, nullptr);
}

}  // namespace zorrel::di::scene_injection_test
