/*
 * Exercises the visual components of game objects against a hand-driven clock and host. The stat
 * and signal tests build an actor through the fixture's Actor, change it through brain, and check
 * which objects, materials or bar values the view then shows; the body part test sets up its
 * holder without a brain. Simulated time moves only in Seconds, so tweens and delayed hiding
 * advance frame by frame under the test's control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Selectable.h"
#include "world/hub/ObjectBrain.h"
#include "world/visuals/ActiveItemByStat.h"
#include "world/visuals/UnitShieldController.h"
#include "world/visuals/VisualBodyPartHolder.h"
#include "world/visuals/VisualController.h"

namespace zorrel::world {
namespace {

class VisualsTest : public ::testing::Test {
 protected:
  void Seconds(float seconds) {
    // Rounds to the nearest frame, so that a product just under a whole number does not lose one:
    // 0.15 s gives 9 frames at 60 a second. The clock moves before the host steps, so a frame runs
    // with its own time already set.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      clock.Advance(1.0 / 60);
      host.Step(1.0f / 60);
    }
  }
  // An actor with one stat and the view `Add` puts on a child.
  template <class View, class Add>
  View& Actor(StatType stat, float value, Add add, bool onChild = true) {
    engine::GameObject& object = engine::GameObject::Create("Actor");
    // Held inactive until the stat, the child and the view's fields are in place, so that
    // activation meets a finished actor. The brain is initialised last.
    object.SetActive(false);
    brain = &object.AddComponent<ObjectBrain>();
    brain->statContainer.stats = {{stat, value, 0}};
    engine::GameObject& child =
        onChild ? engine::GameObject::Create("View", object.transform()) : object;
    View& view = child.AddComponent<View>();
    add(view, child);
    object.SetActive(true);
    brain->Initialise();
    return view;
  }

  // Must come before host, which is given its address: members are built in this order and
  // destroyed in reverse.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  ObjectBrain* brain = nullptr;
};

TEST_F(VisualsTest, TheShieldBarFillsDrainsAndHidesAMomentAfterItIsGone) {
  ui::Slider* bar = nullptr;
  Actor<UnitShieldController>(
      StatType::Shield, 0, [&](UnitShieldController& view, engine::GameObject& child) {
        bar = &engine::GameObject::Create("Bar", child.transform()).AddComponent<ui::Slider>();
        view.shieldBar = bar;
      });
  StatContainer& stats = brain->GetStatContainer();
  EXPECT_FALSE(bar->gameObject().activeSelf());
  struct Step {
    float shield;
    float value;      // after the 0.1 s tween
    bool shown;       // just after it
    bool shownLater;  // a second later
  };
  // The maximum stays at the peak of 50 while the value falls to 20 and then 0. At 0 the bar is
  // still up after 0.15 s, so the drain can be seen, and is hidden 1 s later.
  const Step steps[] = {{50, 50, true, true}, {20, 20, true, true}, {0, 0, true, false}};
  for (const Step& s : steps) {
    stats.SetBaseStatValue(StatType::Shield, s.shield);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(bar->maxValue(), 50) << s.shield;
    EXPECT_NEAR(bar->value(), s.value, 1e-3f) << s.shield;
    EXPECT_EQ(bar->gameObject().activeSelf(), s.shown) << s.shield;
    Seconds(1);
    EXPECT_EQ(bar->gameObject().activeSelf(), s.shownLater) << s.shield;
  }
  // A dead actor's bar does not move.
  brain->MarkAsDead(true);
  stats.SetBaseStatValue(StatType::Shield, 30);
  Seconds(0.2f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_NEAR(bar->value(), 0, 1e-3f);
}

TEST_F(VisualsTest, TheLayerShownIsTheOneWithTheHighestThresholdBelowTheStat) {
  std::vector<engine::GameObject*> layers;
  ActiveItemByStat& view = Actor<ActiveItemByStat>(
      StatType::ItemCarryCapacity, 0, [&](ActiveItemByStat& v, engine::GameObject& child) {
        v.statName = StatType::ItemCarryCapacity;
        // The thresholds are out of order, so a view that trusted the order of its rows would pick
        // the wrong layer.
        for (float threshold : {5.0f, 0.0f, 10.0f}) {
          engine::GameObject& layer = engine::GameObject::Create("Layer", child.transform());
          layers.push_back(&layer);
          v.layerConfig.push_back({threshold, &layer});
        }
      });
  engine::GameObject* at0 = layers[1];
  engine::GameObject* at5 = layers[0];
  engine::GameObject* at10 = layers[2];
  EXPECT_EQ(view.CurrentLayer(), nullptr);  // exactly 0: no threshold lies below
  for (engine::GameObject* layer : layers)
    EXPECT_FALSE(layer->activeSelf());
  struct Case {
    float value;
    engine::GameObject* shown;
  };
  // The comparison is strict: 5 still shows the layer of threshold 0, 5.5 moves on to that of 5,
  // and 12 to that of 10. Each case starts from the layer the one before it left, which the last
  // case depends on.
  for (const Case c : {Case{3, at0}, Case{5, at0}, Case{5.5f, at5}, Case{10, at5}, Case{12, at10},
                       Case{0, at10} /* none qualifies: the last stays */}) {
    brain->GetStatContainer().SetBaseStatValue(StatType::ItemCarryCapacity, c.value);
    EXPECT_EQ(view.CurrentLayer(), c.shown) << c.value;
    for (engine::GameObject* layer : layers)
      EXPECT_EQ(layer->activeSelf(), layer == c.shown) << c.value;
  }
}

TEST_F(VisualsTest, AnAnimalsLookIsSwappedAndRestoredAndItsOutlineGoesOnATable) {
  auto own = std::make_shared<render::Material>();
  auto sick = std::make_shared<render::Material>();
  render::Renderer* renderer = nullptr;
  render::Outline* outline = nullptr;
  Actor<VisualController>(
      StatType::Health, 1,
      [&](VisualController& view, engine::GameObject& child) {
        renderer = &child.AddComponent<render::MeshRenderer>();
        renderer->SetSharedMaterial(own);
        outline = &child.AddComponent<render::Outline>();
        // Switched off here so that finding it enabled after activation proves the view turned it
        // on.
        outline->SetEnabled(false);
        view.meshRenderer = renderer;
        view.outline = outline;
      },
      false);  // it hears the actor's signals on the actor itself
  EXPECT_TRUE(outline->enabled());
  brain->Dispatch(ResetMaterialSignal{});  // before any change: its own material
  EXPECT_EQ(renderer->sharedMaterial(), own);
  UpdateMaterialSignal update;
  update.Material = sick;
  brain->Dispatch(update);
  EXPECT_EQ(renderer->sharedMaterial(), sick);
  brain->Dispatch(ResetMaterialSignal{});
  EXPECT_EQ(renderer->sharedMaterial(), own);
  brain->Dispatch(PlaceObjectOnObjectHolderSignal{});
  EXPECT_FALSE(outline->enabled());
}

TEST_F(VisualsTest, ABodyPartTakesAnotherMeshAndGetsItsOwnBack) {
  engine::GameObject& model = engine::GameObject::Create("Model");
  model.SetActive(false);
  auto& hat = engine::GameObject::Create("Hat", model.transform())
                  .AddComponent<render::SkinnedMeshRenderer>();
  auto original = std::make_shared<const render::Mesh>();
  auto crown = std::make_shared<const render::Mesh>();
  hat.SetSharedMesh(original);
  auto& holder = model.AddComponent<VisualBodyPartHolder>();
  // Nothing but the renderer tells the holder which mesh the hat came with, so the holder has to
  // note the original before crown replaces it.
  holder.parts.push_back({PartType::Hat, &hat, nullptr});
  model.SetActive(true);
  holder.SetPartMesh(PartType::Hat, crown);
  EXPECT_EQ(hat.sharedMesh(), crown);
  holder.SetPartMesh(PartType::Backpack, crown);  // a part it does not have: nothing
  holder.ResetAllParts();
  EXPECT_EQ(hat.sharedMesh(), original);
}

}  // namespace
}  // namespace zorrel::world
