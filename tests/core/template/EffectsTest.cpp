/*
 * Tests four kinds of short-lived effects by stepping host time and looking at the scene objects
 * they show, hide and reuse. Particles and floating texts are registered by name, spawned as
 * pooled copies of a hidden template and put away when they are done. The toast reuses one window
 * and restarts its wait with each message, and the bounce scales a transform along a curve. Each
 * fixture fills in its component's fields before initialising it, because that is when the tests
 * hand them over for use.
 */
#include <gtest/gtest.h>

#include "core/template/effects/FloatingMessage.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/effects/JuicyBounce.h"
#include "core/template/effects/ParticlesController.h"
#include "core/tween/Tween.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/serial/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

// Counts both notices, so a test can tell a single call from a repeated one.
class Sparkle final : public ParticleBehaviour {
 public:
  void OnParticleActivated() override { ++activated; }
  void OnParticleDisabled() override { ++disabled; }
  int activated = 0;
  int disabled = 0;
};

class Particles : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& smoke = MakeEffect("Smoke");
  ParticlesController& controller = Make("Particles").AddComponent<ParticlesController>();

  // The effect loops, so it doesn't end by itself. Particles live 1 s, which means that the last
  // one is gone about a second after emission stops; the waits below are built on that. The object
  // is hidden because it serves as a template.
  engine::GameObject& MakeEffect(std::string_view name) {
    engine::GameObject& object = Make(name);
    auto& system = object.AddComponent<render::ParticleSystem>();
    system.main().loop = true;
    system.main().startLifetime = 1;
    system.main().rateOverTime = 20;
    object.SetActive(false);
    return object;
  }

  void SetUp() override {
    controller.particles.resize(1);
    controller.particles[0].particleName = "Smoke";
    controller.particles[0].particlePrefab = smoke;
    controller.Initialise();
  }
};

TEST_F(Particles, ADurationStopsEmissionAndTheEffectGoesOnceItsParticlesDie) {
  auto played = ParticlesController::PlayParticle("Smoke");
  ASSERT_NE(played, nullptr);
  played->SetPosition({1, 2, 3}).SetDuration(2);
  render::ParticleSystem* system = played->ParticleSystem();
  engine::GameObject* copy = played->GameObject();
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
  // Just short of the 2 s duration. The next step ends at 2.1 s, with emission stopped but
  // particles up to 1 s old still flying. At 3.3 s the last of them are gone and the copy is
  // hidden.
  StepSeconds(1.9f);
  EXPECT_TRUE(system->isEmitting());
  StepSeconds(0.2f);  // a watcher pass has run since the duration passed
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->IsAlive());
  EXPECT_TRUE(copy->activeSelf());  // its last particles still fly
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 1);
  StepSeconds(1.2f);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
  // The copy goes back to the pool and is played again.
  EXPECT_EQ(ParticlesController::PlayParticle("Smoke")->GameObject(), copy);
}

TEST_F(Particles, ALoopingEffectStaysUntilForcedOffOrCleared) {
  auto first = ParticlesController::PlayParticle("Smoke");
  auto second = ParticlesController::PlayParticle("Smoke");
  // With no duration set, both copies outlast many particle lifetimes.
  StepSeconds(10);
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 2);
  first->ForceDisable();
  // A forced stop also lets the living particles finish, so it is given more than their 1 s
  // lifetime.
  StepSeconds(1.2f);
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 1);
  EXPECT_FALSE(first->GameObject()->activeSelf());
  ParticlesController::ClearParticles();
  // No step comes before this check: clearing hides the effects at once.
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
  EXPECT_FALSE(second->GameObject()->activeSelf());
}

TEST_F(Particles, SpecialEffectsHearWhenTheyStartAndStop) {
  engine::GameObject& stars = MakeEffect("Stars");
  stars.AddComponent<Sparkle>();
  // The last argument marks the effect as special, so its behaviour is told about starts and
  // stops. The returned hash can be played in place of the name.
  const int hash = ParticlesController::RegisterParticle("Stars", stars, true);
  // A taken name is refused with -1 and the first registration stays: the copy played below still
  // carries a Sparkle, which the smoke object doesn't have.
  EXPECT_EQ(ParticlesController::RegisterParticle("Stars", smoke), -1);
  auto played = ParticlesController::PlayParticle(hash);
  // Taken from the copy, because the template's own Sparkle isn't the one being played.
  auto* sparkle = played->GameObject()->GetComponent<Sparkle>();
  EXPECT_EQ(sparkle->activated, 1);
  played->SetDuration(0.1f);
  // The 0.1 s duration plus the 1 s lifetime make 1.1 s, so the effect is over by now.
  StepSeconds(1.5f);
  EXPECT_EQ(sparkle->disabled, 1);
}

TEST_F(Particles, MissingEffectsAreReportedAndDestroyingTheControllerForgetsAll) {
  engine::LogCapture log;
  EXPECT_EQ(ParticlesController::PlayParticle("Fog"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "[Particles System]: Particle with type Fog is missing!"));
  EXPECT_EQ(ParticlesController::PlayParticle(7), nullptr);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "[Particles System]: Particle with hash 7 is missing!"));

  ParticlesController::PlayParticle("Smoke");
  engine::Object::Destroy(&controller.gameObject());
  // A frame has to pass for the destruction to take effect. After it even the registered name
  // "Smoke" is unknown.
  Step();
  EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
  EXPECT_EQ(ParticlesController::PlayParticle("Smoke"), nullptr);
}

TEST_F(Particles, AScenesListOfParticlesIsWhatItsControllerRegisters) {
  // Wraps a JSON list of particles in a small scene with a hidden "Fog" object and a controller,
  // then builds it into the active scene. Only the list differs between calls, so an error comes
  // from the entry under test.
  auto build = [](std::string_view particles) {
    engine::SceneDocuments::Current().Build(serial::ParseJson(
                                                R"({ "name": "Effects", "objects": [
                   { "name": "Fog", "active": false, "components": [ { "type": "ParticleSystem" } ] },
                   { "name": "Listed", "components": [ { "type": "ParticlesController",
                       "fields": { "particles": )" +
                                                std::string(particles) + "} } ] } ] }"),
                                            "Effects", engine::SceneManager::GetActiveScene());
  };
  build(R"([ { "particleName": "Fog", "particlePrefab": { "ref": "Fog" } } ])");
  auto* listed = engine::GameObject::Find("Listed")->GetComponent<ParticlesController>();
  ASSERT_EQ(listed->particles.size(), 1u);
  ASSERT_NE(listed->particles[0].ParticlePrefab(), nullptr);
  EXPECT_EQ(listed->particles[0].ParticlePrefab()->name(), "Fog");
  // The entry didn't mention this field, so leaving it out means false.
  EXPECT_FALSE(listed->particles[0].SpecialBehaviour());
  listed->Initialise();
  EXPECT_NE(ParticlesController::PlayParticle("Fog"), nullptr);

  // An entry without a name is an error when the scene is built, not later when it is played.
  EXPECT_THROW(build(R"([ { "particlePrefab": { "ref": "Fog" } } ])"), engine::SceneDocumentError);
  // Text where a true or false belongs is refused as well, not converted.
  EXPECT_THROW(build(R"([ { "particleName": "Fog", "particlePrefab": { "ref": "Fog" },
                            "specialBehaviour": "yes" } ])"),
               engine::SceneDocumentError);
}

class Coins final : public FloatingTextBaseBehaviour {
 public:
  std::string shown;
  void Activate(std::string_view text) override {
    shown = text;
    // The delayed call can outlive the object, so it holds a checked reference. If the object is
    // gone after the second, nothing is touched.
    engine::Ref<engine::GameObject> self(gameObject());
    Tween::DelayedCall(1, [self] {
      if (self)
        self->SetActive(false);
    });
  }
};

class FloatingTexts : public zorrel::testing::HostFixture {};

TEST_F(FloatingTexts, ATextIsShownWhereAskedAndGoesAway) {
  engine::GameObject& prefab = Make("CoinText");
  auto& behaviour = prefab.AddComponent<Coins>();
  // Hidden, since the prefab is only copied. The test checks below that the shown text is a
  // different object.
  prefab.SetActive(false);
  auto& controller = Make("Texts").AddComponent<FloatingTextController>();
  controller.floatingTextCases.resize(1);
  controller.floatingTextCases[0].name = "Money";
  controller.floatingTextCases[0].floatingTextBehaviour = behaviour;
  controller.Inititalise();

  // An unregistered name gives null, so callers have to check the result.
  EXPECT_EQ(FloatingTextController::SpawnFloatingText("Damage", "-5", {}), nullptr);
  auto* shown =
      static_cast<Coins*>(FloatingTextController::SpawnFloatingText("Money", "+50", {4, 1, 2}));
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(&shown->gameObject(), &prefab);
  EXPECT_EQ(shown->shown, "+50");
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_EQ(shown->transform().position(), glm::vec3(4, 1, 2));
  // The first text is still on screen and can't be reused, so the pool has to add another.
  auto* second = FloatingTextController::SpawnFloatingText("Money", "+10", {});
  EXPECT_NE(second, shown);  // the pool of one grew
  StepSeconds(1.1f);
  EXPECT_FALSE(shown->gameObject().activeSelf());

  // Both texts had timed out, and this call shows one of the pooled copies again. Unload has to
  // hide it before its second is over, so both are checked.
  FloatingTextController::SpawnFloatingText("Money", "+1", {});
  FloatingTextController::Unload();
  EXPECT_FALSE(shown->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
}

class Toast : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& canvas = Make("Canvas");
  engine::GameObject& window = Make("Window", canvas);
  engine::GameObject& label = Make("Label", window);
  FloatingMessage& message = Make("Toast").AddComponent<FloatingMessage>();

  void SetUp() override {
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    message.windowRectTransform = window.AddComponent<ui::RectTransform>();
    message.windowCanvasGroup = window.AddComponent<ui::CanvasGroup>();
    message.panelImage = window.AddComponent<ui::Image>();
    label.AddComponent<ui::RectTransform>();
    message.floatingText = label.AddComponent<ui::Text>();
    message.panelPadding = {40, 20};
    window.SetActive(false);
    // Comes after all parts are assigned, since Init works on the finished component.
    message.Init();
  }
  float Alpha() const { return window.GetComponent<ui::CanvasGroup>()->alpha; }
};

TEST_F(Toast, AMessageShowsThenFadesAndASecondOneRestartsTheWait) {
  FloatingMessage::ShowMessage("Locked until level 3");
  EXPECT_TRUE(window.activeSelf());
  EXPECT_EQ(label.GetComponent<ui::Text>()->text(), "Locked until level 3");
  // The window's size is compared after one frame has run. It is the text's preferred size plus
  // the padding: a text of 300 by 50 would give 340 by 70.
  Step();
  const auto* text = label.GetComponent<ui::Text>();
  EXPECT_EQ(window.GetComponent<ui::RectTransform>()->sizeDelta(),
            glm::vec2(text->preferredWidth(), text->preferredHeight()) + glm::vec2(40, 20));

  StepSeconds(1.0f);
  FloatingMessage::ShowMessage("Not enough money");
  // Two seconds after the first message but one after the second. Full alpha shows that the wait
  // started over and that no old timer is left running.
  StepSeconds(1.0f);  // the first toast's timer would have run out here
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(window.activeSelf());
  // Now 1.7 s after the second message the fade has begun, and at 2.2 s the window is hidden.
  StepSeconds(0.7f);
  EXPECT_LT(Alpha(), 1.0f);
  StepSeconds(0.5f);
  EXPECT_FALSE(window.activeSelf());
}

TEST_F(Toast, ATapClosesItSoonerAndNoModuleMeansNoToast) {
  FloatingMessage::ShowMessage("Hello");
  message.OnPanelClick();
  // A tap skips the rest of the wait: the window is gone after 0.35 s, while an untouched message
  // stays fully visible for at least 1 s.
  StepSeconds(0.35f);
  EXPECT_FALSE(window.activeSelf());

  engine::Object::Destroy(&message.gameObject());
  Step();
  engine::LogCapture log;
  // Without a module the text still reaches the log, next to the error, so the message isn't lost
  // without a trace.
  FloatingMessage::ShowMessage("Lost");
  EXPECT_TRUE(log.Contains("[Floating Message]: Lost"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "module isn't initialized!"));
}

class Bounce : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& card = Make("Card");
  JuicyBounce bounce;

  void SetUp() override {
    bounce.transform = card.transform();
    bounce.bounceDuration = 0.5f;
    bounce.maxBounceDepth = 1.2f;
    // Squash down and back up.
    const std::vector<animation::Keyframe> keys{{0, 1}, {0.5f, 0.5f}, {1, 1}};
    bounce.bounceScaleX = animation::AnimationCurve(keys);
    bounce.bounceScaleY = animation::AnimationCurve(keys);
    bounce.bounceScaleZ = animation::AnimationCurve(keys);
    bounce.Activate();
  }
};

TEST_F(Bounce, InterruptionsDeepenUpToTheLimitWithoutJumpingBack) {
  bounce.Bounce();
  StepSeconds(0.5f);
  EXPECT_EQ(card.transform().localScale(), glm::vec3(1));
  // A bounce that runs to its end without being interrupted leaves the depth at its base of 1.
  EXPECT_EQ(bounce.BounceDepth(), 1.0f);

  float depth = 1;
  for (int i = 0; i < 10; ++i) {
    bounce.Bounce();
    // The first bounce starts from rest and keeps depth 1. Each later one interrupts and adds
    // 0.05: 1.05, 1.10, 1.15 and 1.20, after which the limit of 1.2 holds it there.
    if (i > 0)
      depth = std::min(depth + 0.05f, 1.2f);
    EXPECT_FLOAT_EQ(bounce.BounceDepth(), depth) << i;
    // Read after the interruption and before the next frame. A restart from full size would show
    // up as a jump between the two.
    const float before = card.transform().localScale().y;
    Step();
    if (i > 0) {
      EXPECT_NEAR(card.transform().localScale().y, before, 0.1f) << i;  // continues the squash
    }
  }
  // Longer than the 0.5 s bounce, so the last one finishes and the depth built up goes back to 1.
  StepSeconds(0.6f);
  EXPECT_EQ(bounce.BounceDepth(), 1.0f);
  bounce.Clear();
  EXPECT_FALSE(bounce.IsActive());
  bounce.Bounce();  // inactive: nothing
  Step();
  EXPECT_EQ(card.transform().localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace zorrel::core
