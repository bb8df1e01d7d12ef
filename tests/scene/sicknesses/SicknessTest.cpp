// Sickness looks on animals and the sick animal's demand: which look a kind of animal wears,
// the hat and ice steps, looks that arrive late, and cures that need the item really given.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/template/effects/ParticlesController.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/render/ParticleSystem.h"
#include "platform/serial/Json.h"
#include "scene/sicknesses/SicknessBehaviour.h"
#include "scene/sicknesses/SicknessController.h"
#include "stations/demands/SicknessDemandController.h"
#include "tests/support/world/ActorFixture.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::testing {
namespace {

using world::ObjectState;

// A hand that says it holds every item and gives up as many as it is told to.
struct Hand final : world::IItemCarrying {
  engine::GameObject& object = engine::GameObject::Create("Hand");
  engine::Transform& Transform() const override { return object.transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return none;
  }
  bool HasItem(const std::string&) const override { return true; }
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase>) override {}
  // Counts down on each call: with 1 the first call succeeds and leaves 0, and the next fails and
  // leaves -1. Tests therefore set the number anew instead of adding to it.
  bool RemoveItem(const std::string&) override { return removable-- > 0; }
  // This form always refuses, so a cure by this hand can only come through the form above.
  bool RemoveItem(const std::string&, std::unique_ptr<world::ItemStorageCase>&) override {
    return false;
  }
  bool HasFreeSpace() const override { return true; }
  int GetRemainingCapacity() const override { return 1; }
  float GetPickupDuration() const override { return 0; }
  // Stays empty and exists because CarryingItemsList has to return a reference to a list that
  // outlives the call.
  std::vector<std::unique_ptr<world::ItemStorageCase>> none;
  int removable = 0;
};

class SicknessTest : public ActorFixture {
 protected:
  SicknessTest() {
    // The second row names no sickness and so continues Dirt with another look for the same kind
    // of animal. That gives Cat_01 two looks to choose from, of which the first must be used.
    sicknesses.DeserializeFromCsv(
        "SicknessType,RequiredItem,SicknessParticleObject,AnimalRecordType,SicknessBehaviours\n"
        "Dirt,Bandage,Particles/CureDirt,Cat_01,Sickness/Dirt\n"
        ",,,Cat_01,Sickness/Other\n");
    // Answers for two keys only. "Sickness/Other" gets nothing, so choosing the second look by
    // mistake would show up as a missing one.
    engine::SceneDocuments::Current().SetTemplateSource(
        [](std::string_view key) -> std::optional<serial::Json> {
          if (key == "Particles/CureDirt")
            return serial::ParseJson(
                R"({"name":"CureDirt","objects":[{"name":"CureDirt","components":[
                    {"type":"ParticleSystem"}]}]})");
          if (key != "Sickness/Dirt")
            return std::nullopt;
          return serial::ParseJson(
              R"({"name":"Dirt","objects":[{"name":"Dirt","components":[
                  {"type":"DirtSicknessBehaviour","fields":{"extraCarryingHeight":0.5}}]}]})");
        });
    for (const char* key : {"Sickness/Dirt", "Particles/CureDirt"})
      assets::Addressables::Current().AddEntry({key, "", "GameObject", {}, serial::Json::object()});
    withCarriers = true;
  }
  // Each call makes a new animal and points `demand` at that animal's controller, so checks after
  // a second call no longer concern the first animal. The sickness controller is handed over in
  // the setup callback, before any test can sicken the animal.
  world::CustomerObjectBrain& Animal() {
    return Standing<world::CustomerObjectBrain>(
        "Cat", {0, 0, 0}, ObjectState::WaitingForDiagnosis, [this](engine::GameObject& object) {
          demand = &object.AddComponent<stations::SicknessDemandController>();
          demand->sicknessController = &controller;
        });
  }
  // Goes through the same signal the demand listens to. The record belongs to the blueprint, and
  // the signal merely points to it.
  void Sicken(world::CustomerObjectBrain& animal) {
    world::SetDemandSignal signal;
    signal.SicknessRecord = &Dirt();
    animal.Dispatch(signal);
  }
  // Looks that went back to the pool are not counted, so 0 means that none is being worn.
  static std::size_t ActiveLooks() {
    return engine::FindObjectsOfType<scene::DirtSicknessBehaviour>().size();
  }
  const scene::SicknessRecord& Dirt() const {
    return sicknesses.GetDataById(scene::SicknessType::Dirt);
  }

  engine::LogCapture log;
  di::Container container;
  // The order of these members matters: they are built from top to bottom, and `pools` and
  // `controller` are handed the ones above them.
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  scene::SicknessBlueprint sicknesses;
  scene::SicknessController controller{library, sicknesses, pools};
  stations::SicknessDemandController* demand = nullptr;
};

TEST_F(SicknessTest, TheFirstLookOfTheKindIsUsedAndAMissingOneIsReported) {
  auto first = controller.GetSicknessBehaviour(scene::SicknessType::Dirt,
                                               scene::CustomerRecord::Type::Cat_01);
  // The look is loaded asynchronously, so time has to pass before the result can be read.
  Seconds(0.2f);
  ASSERT_TRUE(first.IsDone());
  engine::GameObject* look = first.GetResult();
  ASSERT_NE(look, nullptr);
  EXPECT_NE(look->GetComponent<scene::DirtSicknessBehaviour>(), nullptr);

  // The table has no row for this kind. The request still finishes, with null as its result and an
  // error in the log, so callers have to be ready for null.
  auto missing = controller.GetSicknessBehaviour(scene::SicknessType::Dirt,
                                                 scene::CustomerRecord::Type::Kirin);
  Seconds(0.1f);
  EXPECT_EQ(missing.GetResult(), nullptr);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Sickness with type Dirt for Kirin is missing!"));
}

TEST_F(SicknessTest, ASickAnimalWearsItsLookAndOnlyARealHandOverCuresIt) {
  world::CustomerObjectBrain& cat = Animal();
  zone->AddObjectDemand(&cat);  // as its table registers it
  Sicken(cat);
  Seconds(0.2f);
  ASSERT_NE(demand->ActiveSicknessBehaviour(), nullptr);
  // This 0.5 comes from extraCarryingHeight in the template, which shows that the template's
  // fields reached the worn look.
  EXPECT_FLOAT_EQ(demand->GetExtraCarryingHeight(), 0.5f);
  EXPECT_EQ(demand->GetRequiredItems().at("Bandage"), 1);

  // A station's single case is no cure: refused in the log, it stays with the station.
  {
    // A capture of its own for this block, so the message must come from this hand-over and not
    // from earlier steps.
    engine::LogCapture log;
    auto bandage = Item();
    EXPECT_FALSE(world::HandOverItemCase(*demand, bandage));
    // A refused hand-over leaves the case with the caller. If the pointer were emptied, the
    // station would lose its item.
    EXPECT_NE(bandage, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "does not take single items"));
    EXPECT_FALSE(demand->IsCured());
  }

  // A carrier that says it holds the item but gives none up cures nothing.
  Hand carrier;
  // HasItem says yes but RemoveItem says no, and only the removal counts. The look stays on as
  // well.
  demand->TreatRequirement(carrier);
  EXPECT_FALSE(demand->IsCured());
  EXPECT_NE(demand->ActiveSicknessBehaviour(), nullptr);

  // The failed try left the counter at -1, so it is set to 1 and not raised by one.
  carrier.removable = 1;
  demand->TreatRequirement(carrier);
  EXPECT_TRUE(demand->IsCured());
  EXPECT_EQ(demand->ActiveSicknessBehaviour(), nullptr);
  EXPECT_EQ(StateOf(cat), ObjectState::Treated);
  EXPECT_EQ(ActiveLooks(), 0u);
  EXPECT_TRUE(zone->ObjectDemandList().empty());  // nobody brings it items any more
  // The cure's particle arrives, registered under the sickness and its item, where the look was.
  Seconds(0.1f);
  const int hash = controller.ParticleHash(Dirt());
  EXPECT_GE(hash, 0);
  // The hash is made from the sickness name followed by its item name, "Dirt" and "Bandage".
  EXPECT_EQ(hash, core::ParticlesController::GetHash("DirtBandage"));
  EXPECT_EQ(core::ParticlesController::ActiveParticlesCount(), 1);
}

TEST_F(SicknessTest, ASicknessHoldsWithoutALookAndANewLifeWantsNothingUntilItsOwnComes) {
  // No look for this kind: it is still sick and still cured by its item.
  cat.CustomerType = scene::CustomerRecord::Type::Kirin;
  world::CustomerObjectBrain& kirin = Animal();
  // The kind was changed before the animal was made, so the request for its look finds no row and
  // ends with null.
  Sicken(kirin);
  Seconds(0.1f);
  EXPECT_EQ(demand->ActiveSicknessBehaviour(), nullptr);
  EXPECT_EQ(demand->GetRequiredItems(), (world::RequirementMap{{"Bandage", 1}}));
  Hand carrier;
  carrier.removable = 1;
  // Asking does not take the item: the hand still has its one removal left for TreatRequirement.
  ASSERT_TRUE(demand->IsMeetRequire(carrier));
  demand->TreatRequirement(carrier);
  EXPECT_EQ(StateOf(kirin), ObjectState::Treated);

  // Recycled, it wants nothing of its old sickness while its new one's look loads.
  cat.CustomerType = scene::CustomerRecord::Type::Cat_01;
  // Ends one life and starts the next on the same object, as a pool would. Whatever the demand
  // kept from its old sickness would show up in the two checks that follow.
  kirin.UnInitialise();
  kirin.Initialise(&cat, zone);
  EXPECT_EQ(demand->ActiveSickness(), nullptr);
  EXPECT_TRUE(demand->GetRequiredItems().empty());
  Sicken(kirin);
  // The sickness is set but its look is still loading, and until that request ends nothing is
  // asked for. Even a hand that claims to hold everything does not satisfy the demand yet.
  EXPECT_TRUE(demand->GetRequiredItems().empty());
  EXPECT_FALSE(demand->IsMeetRequire(carrier));
  Seconds(0.2f);
  EXPECT_NE(demand->ActiveSicknessBehaviour(), nullptr);
  EXPECT_EQ(demand->GetRequiredItems(), (world::RequirementMap{{"Bandage", 1}}));
}

TEST_F(SicknessTest, PutDownOrDroppedBySomeoneItWaitsForDiagnosisAgain) {
  world::CustomerObjectBrain& cat = Animal();
  // The animal's package controller takes the same bare signals: both are reached.
  int placed = 0;
  // Wrapping the lambda in std::function<void()> selects the kind of handler that takes no signal,
  // the kind this test is about.
  const Subscription alsoPlaced =
      cat.Subscribe<world::PlacedOnGroundSignal>(std::function<void()>([&placed] { ++placed; }));
  // The animal already waits for diagnosis at the start, so it is picked up first. Otherwise the
  // check below would pass without the signal doing anything.
  cat.GetObjectStateMachineController().SetState(ObjectState::Picked);
  cat.Dispatch<world::PlacedOnGroundSignal>();
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(StateOf(cat), ObjectState::WaitingForDiagnosis);

  cat.GetObjectStateMachineController().SetState(ObjectState::Picked);
  cat.Dispatch<world::DroppedObjectSignal>();
  EXPECT_EQ(StateOf(cat), ObjectState::WaitingForDiagnosis);

  Sicken(cat);
  Seconds(0.2f);
  ASSERT_NE(demand->ActiveSicknessBehaviour(), nullptr);
  // Switching the demand off takes the look away immediately, with no cure and no item given.
  cat.Dispatch<world::DisableDemandSignal>();
  EXPECT_EQ(demand->ActiveSicknessBehaviour(), nullptr);
}

TEST_F(SicknessTest, ALookArrivingAfterItsAnimalWasRecycledGoesBackToThePool) {
  world::CustomerObjectBrain& cat = Animal();
  Sicken(cat);
  // The animal starts another life before the look's template has loaded.
  cat.UnInitialise();
  // The local animal hides the fixture member of the same name, and `this->cat` reaches the
  // customer record behind it.
  cat.Initialise(&this->cat, zone);
  // Enough time for the old request to finish. Its look must neither be put on the animal in its
  // new life nor stay active by itself.
  Seconds(0.2f);
  EXPECT_EQ(demand->ActiveSicknessBehaviour(), nullptr);
  EXPECT_EQ(ActiveLooks(), 0u);
}

TEST_F(SicknessTest, AHatSitsOnTheAnimalAtItsOffsetEveryLifeAndLeavesWithTheLook) {
  engine::GameObject& lookObject = engine::GameObject::Create("HatLook");
  auto& look = lookObject.AddComponent<scene::DirtWithHatSicknessBehaviour>();
  engine::GameObject& hat = engine::GameObject::Create("Hat");
  hat.transform().SetParent(&lookObject.transform(), false);
  // The offset is given relative to the look, and the hat must have the same one relative to the
  // animal.
  hat.transform().SetLocalPosition({0, 1.5f, 0.2f});
  look.extraObject = &hat;
  world::CustomerObjectBrain& first = Animal();
  // Two lives with the same look but different animals. If the offset were not restored when the
  // hat returns, it would be wrong in the second round.
  for (int life = 0; life < 2; ++life) {
    world::CustomerObjectBrain& cat = life == 0 ? first : Animal();
    lookObject.SetActive(true);
    look.Activate(cat);
    EXPECT_EQ(hat.transform().parent(), &cat.transform()) << life;
    EXPECT_EQ(hat.transform().localPosition(), glm::vec3(0, 1.5f, 0.2f)) << life;
    EXPECT_TRUE(hat.activeSelf());
    look.DisableSickness();
    // The hat has to come back to the look and be switched off. Left on the animal, it would be
    // missing when the look is used again.
    EXPECT_EQ(hat.transform().parent(), &lookObject.transform()) << life;
    EXPECT_FALSE(hat.activeSelf());
  }
}

TEST_F(SicknessTest, AnIcedAnimalIsFrozenUntilItsLookEnds) {
  world::CustomerObjectBrain& cat = Animal();
  std::vector<bool> blocks;
  Subscription heard = cat.Subscribe<world::BlockSignal>(
      [&](world::BlockSignal& signal) { blocks.push_back(signal.Value); });
  auto& look = engine::GameObject::Create("Ice").AddComponent<scene::IceSicknessBehaviour>();
  look.Activate(cat);
  look.DisableSickness();
  // Exactly one block followed by one release. A missing release would leave the animal frozen
  // after its look is gone.
  EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace zorrel::testing
