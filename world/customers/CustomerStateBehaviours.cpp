/*
 * Runs the states of actors that are served in a zone, from idling and strolling to treatment,
 * leaving and joining a station. The behaviours reach the rest of the game through signals
 * dispatched on the actor's brain, the zone, and the demand found with DemandOf. Activation starts
 * the timers, subscriptions and walks. Where a delay, tween or subscription could outlast its
 * state, OnStateDisabled ends it. The station searches share one retry loop and differ in how
 * TryJoin picks the station.
 */
#include "world/customers/CustomerStateBehaviours.h"

#include <algorithm>
#include <array>

#include "core/template/audio/AudioController.h"
#include "core/template/effects/ParticlesController.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/render/ParticleSystem.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/views/EmojiController.h"
#include "scene/zones/Zone.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/business/IBusinessCustomerManager.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/IObjectCarrying.h"
#include "world/carrying/PackageController.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::world {

namespace {
world::ObjectBrain* BrainOf(engine::Collider& other) {
  return other.gameObject().GetComponent<world::ObjectBrain>();
}
// Null covers both a collider without a brain and a brain that carries nothing, so callers need
// one check.
IObjectCarrying* CarrierOf(engine::Collider& other) {
  world::ObjectBrain* brain = BrainOf(other);
  return brain != nullptr ? brain->GetController<IObjectCarrying>() : nullptr;
}
void ShowMaxText() {
  if (PlayerController* player = PlayerController::Current())
    player->SpawnMaxText();
}
// The station whose queue is shortest (the first in zone order among equals) gets the actor.
bool JoinShortestQueue(const std::vector<world::ObjectBrain*>& stations,
                       world::ObjectBrain& actor) {
  stations::IBusinessCustomerManager* best = nullptr;
  int bestCount = 0;
  for (world::ObjectBrain* station : stations) {
    auto* manager =
        station != nullptr ? station->GetController<stations::IBusinessCustomerManager>() : nullptr;
    // A station without a manager is skipped, not counted as an empty queue, which would win over
    // the real ones.
    if (manager == nullptr)
      continue;
    const int count = manager->GetCurrentNumberCustomer();
    // A null best lets the first usable station in whatever its count. With queues of 3, 1 and 1
    // the second station replaces the first, and the third, not being shorter, changes nothing.
    if (best == nullptr || count < bestCount) {
      best = manager;
      bestCount = count;
    }
  }
  if (best == nullptr)
    return false;
  best->AddNewCustomer(actor);
  return true;
}
}  // namespace

// ---- Idle ----

void ObjectIdleStateBehaviour::OnStateActivated() {
  // For a brain that is not human this stays null, and Tick and OnStateDisabled then do nothing.
  humanObjectBrain_ = dynamic_cast<HumanObjectBrain*>(Brain());
  if (humanObjectBrain_ != nullptr)
    waitingTime_ = angryWaitingTime;
  sadIdleWaitingTime_ =
      engine::Random::Shared().Range(sadIdleMinWaitingTime, sadIdleMaxWaitingTime);
  StopMovement();
}

void ObjectIdleStateBehaviour::Tick() {
  if (humanObjectBrain_ == nullptr)
    return;
  const float dt = engine::Time::deltaTime();
  // The anger countdown runs only while there is an emoji controller. It restarts at the full
  // angryWaitingTime, so at 15 the emoji comes back about every 15 seconds.
  if (scene::EmojiController* emoji = humanObjectBrain_->EmojiController()) {
    waitingTime_ -= dt;
    if (waitingTime_ <= 0) {
      waitingTime_ = angryWaitingTime;
      emoji->ShowAngryEmoji();
    }
  }
  sadIdleWaitingTime_ -= dt;
  if (sadIdleWaitingTime_ <= 0) {
    // Drawn anew even when there is no animator, or the expired countdown would come through here
    // on each tick.
    sadIdleWaitingTime_ =
        engine::Random::Shared().Range(sadIdleMinWaitingTime, sadIdleMaxWaitingTime);
    if (animation::Animator* animator = humanObjectBrain_->ServerAnimator())
      animator->SetTrigger("Wait");
  }
}

void ObjectIdleStateBehaviour::OnStateDisabled() {
  if (humanObjectBrain_ != nullptr && humanObjectBrain_->EmojiController() != nullptr)
    humanObjectBrain_->EmojiController()->KillEmoji();
}

// ---- WaitToPickUp ----

void ObjectWaitToPickUpStateBehaviour::OnStateActivated() {
  world::ObjectBrain* actor = Brain();
  scene::Zone* zone = Zone();
  if (actor == nullptr)
    return;
  // Without a zone the actor is not listed, but the check for a player already standing there
  // still runs.
  if (zone != nullptr) {
    const auto& waiting = zone->waitingObjectList;
    // Listed once: one entry, one carrier.
    if (std::find(waiting.begin(), waiting.end(), actor) == waiting.end()) {
      auto* customer = dynamic_cast<CustomerObjectBrain*>(actor);
      // An actor that is not a customer is listed as untreated.
      zone->AddWaitingCustomerObject(actor, customer != nullptr && customer->IsTreated());
    }
  }
  // Whoever already stands at the animal is told as if it had just walked in.
  auto* box = actor->GetComponent<physics::BoxCollider>();
  if (box == nullptr)
    return;
  // The overlap query gets a centre and half sizes: bounds from (0, 0, 0) to (2, 1, 4) give centre
  // (1, 0.5, 2) and half sizes (1, 0.5, 2).
  const physics::Aabb bounds = box->bounds();
  // Room for 16 hits, the actor's own box among them if it is reported.
  std::array<physics::Collider*, 16> hits{};
  const int count = physics::PhysicsWorld::Current().OverlapBox(
      (bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f,
      actor->transform().rotation(), hits.data(), static_cast<int>(hits.size()));
  // An entry can dispatch a signal that ends this state, so the state is checked again before each
  // hit.
  for (int i = 0; i < count && IsActiveState(); ++i) {
    if (hits[static_cast<std::size_t>(i)] != box)
      OnColliderEntered(*hits[static_cast<std::size_t>(i)]);
  }
}

void ObjectWaitToPickUpStateBehaviour::OnColliderEntered(engine::Collider& other) {
  if (!IsPlayer(other))
    return;
  IObjectCarrying* carrier = CarrierOf(other);
  if (carrier == nullptr)
    return;
  // A carrier that may not take more gets the text and no signal; standing on does not try again,
  // a new entry does.
  if (!carrier->IsCustomerPickupAllowed()) {
    ShowMaxText();
    return;
  }
  PlayerStartPickingSignal signal;
  signal.Carrying = carrier;
  Brain()->Dispatch(signal);
}

// Sent on any exit of the player, even when picking was refused on entry, so a cancel can arrive
// without a start before it.
void ObjectWaitToPickUpStateBehaviour::OnColliderExited(engine::Collider& other) {
  if (IsPlayer(other))
    Brain()->Dispatch<PlayerCancelPickingSignal>();
}

// ---- WalkAroundWaitingPoint ----

void ObjectWalkAroundWaitingPointStateBehaviour::OnStateRegistered() {
  // Set up once at registration, since each stroll reuses move_; the callback leads back to
  // NewStroll.
  MakeWalk(move_, true, false, [this] { NewStroll(); });
}

void ObjectWalkAroundWaitingPointStateBehaviour::NewStroll() {
  scene::Zone* zone = Zone();
  if (zone == nullptr || zone->animalSpawner == nullptr)
    return;
  Walk(move_, zone->animalSpawner->GetRandomPositionWalkPosition());
  // Despite its name this holds the time the next stroll is due: at 100 with a draw of 7, Tick
  // starts a new one after 107. When the zone or spawner is absent the time stays as it was, so
  // once it is past, Tick tries again each frame.
  lastPathGeneratedTime_ = Now() + engine::Random::Shared().Range(5.0f, 9.0f);
}

void ObjectWalkAroundWaitingPointStateBehaviour::OnStateActivated() {
  NewStroll();
}

void ObjectWalkAroundWaitingPointStateBehaviour::Tick() {
  if (Now() > lastPathGeneratedTime_)
    NewStroll();
}

void ObjectWalkAroundWaitingPointStateBehaviour::OnColliderEntered(engine::Collider& other) {
  if (!IsPlayer(other))
    return;
  auto* package = Controller<PackageController>();
  // Once the package is picked the actor neither turns to the player nor offers itself again.
  if (package == nullptr || package->IsPicked())
    return;
  RotateToTargetSignal turn;
  turn.TargetPosition = other.transform().position();
  Brain()->Dispatch(turn);
  // The turn has already gone out, so the actor faces even a player who has no room for it.
  if (IObjectCarrying* carrier = CarrierOf(other)) {
    if (carrier->IsCustomerPickupAllowed()) {
      PlayerStartPickingSignal signal;
      signal.Carrying = carrier;
      Brain()->Dispatch(signal);
    } else {
      ShowMaxText();
    }
  }
}

void ObjectWalkAroundWaitingPointStateBehaviour::OnColliderExited(engine::Collider& other) {
  if (!IsPlayer(other))
    return;
  // The actor walks off at once instead of standing turned to the player until the next stroll is
  // due.
  NewStroll();
  Brain()->Dispatch<PlayerCancelPickingSignal>();
}

// ---- PlacedOnTable ----

void ObjectPlacedOnTableStateBehaviour::OnStateActivated() {
  // Only a player who walks in during this stay counts: one who stood by in an earlier state or
  // an earlier life may have left unheard, since only the active state hears the trigger.
  ForgetPlayer();
  world::ObjectBrain* actor = Brain();
  actor->transform().SetLocalScale(glm::vec3(1));
  if (IObjectDemand* demand = DemandOf(actor))
    demand->ShowIndicator();
  // The callback captures this, so the subscription is held in a member and dropped in
  // OnStateDisabled.
  stopMoving_ =
      PlayerController::OnStopMoving().Subscribe([this](bool stopped) { CheckPlaceItem(stopped); });
}

void ObjectPlacedOnTableStateBehaviour::OnColliderEntered(engine::Collider& other) {
  if (!IsPlayer(other))
    return;
  player_ = &other;
  isPlayerEnterZone_ = true;
}

void ObjectPlacedOnTableStateBehaviour::OnColliderExited(engine::Collider& other) {
  if (IsPlayer(other))
    ForgetPlayer();
}

void ObjectPlacedOnTableStateBehaviour::ForgetPlayer() {
  player_ = nullptr;
  isPlayerEnterZone_ = false;
}

// Hears the player stop or move anywhere, so the zone flag filters first. Moving on stops a
// hand-over in progress; standing still starts the wait of waitTimeBeforePlacing.
void ObjectPlacedOnTableStateBehaviour::CheckPlaceItem(bool stopped) {
  if (!isPlayerEnterZone_)
    return;
  if (!stopped) {
    StopPlacingItem();
    return;
  }
  // The zone is checked again when the wait ends: a player who stops and walks out within the 0.2
  // seconds hands over nothing.
  Delay(placeItemTween_, waitTimeBeforePlacing, [this] {
    if (!isPlayerEnterZone_)
      return;
    if (engine::Collider* player = player_.Get())
      PlaceItem(*player);
  });
}

void ObjectPlacedOnTableStateBehaviour::StopPlacingItem() {
  if (IObjectDemand* demand = DemandOf(Brain()))
    demand->StopTreatRequirement();
}

void ObjectPlacedOnTableStateBehaviour::PlaceItem(engine::Collider& collider) {
  world::ObjectBrain* brain = BrainOf(collider);
  IItemCarrying* carrier = brain != nullptr ? brain->GetController<IItemCarrying>() : nullptr;
  if (carrier == nullptr)
    return;
  world::ObjectBrain* actor = Brain();
  // The demand is asked before the sound plays, so a player without a fitting item hears nothing
  // and loses nothing.
  IObjectDemand* demand = DemandOf(actor);
  // A human on a table never takes items there.
  if (dynamic_cast<HumanObjectBrain*>(actor) != nullptr || demand == nullptr ||
      !demand->IsMeetRequire(*carrier))
    return;
  core::AudioController::PlaySound(core::AudioController::Sounds().animalCureSound);
  demand->TreatRequirement(*carrier);
}

void ObjectPlacedOnTableStateBehaviour::OnStateDisabled() {
  Kill(placeItemTween_);
  stopMoving_.Reset();
  ForgetPlayer();
}

// ---- Leaving ----

void ObjectLeavingStateBehaviour::OnStateRegistered() {
  MakeWalk(move_, true, true, {});
}

// Forget lets the shipper call run on by itself, so nothing here waits for it. The hearts follow
// the actor for 4 seconds even when there was no zone to call a shipper from.
void ObjectLeavingStateBehaviour::CallShipperWithHearts() {
  auto* customer = dynamic_cast<CustomerObjectBrain*>(Brain());
  scene::Zone* zone = Zone();
  if (zone != nullptr && customer != nullptr)
    zone->CallShipper(*customer).Forget();
  if (auto heart = core::ParticlesController::PlayParticle("Heart Trail")) {
    heart->SetTarget(Brain()->transform(), glm::vec3(0, 0.5f, 0));
    heart->SetDuration(4);
  }
}

void ObjectLeavingStateBehaviour::OnStateActivated() {
  auto* customer = dynamic_cast<CustomerObjectBrain*>(Brain());
  if (customer == nullptr)
    return;
  customer->Dispatch<LeaveObjectHolderSignal>();
  scene::Zone* zone = Zone();
  // The reward goes to every queue table of the zone.
  if (zone != nullptr && customer->Customer() != nullptr) {
    // Each table gets the full amount, not a share: a reward of 10 with two tables pays 20.
    for (world::ObjectBrain* brain : zone->objectBrains) {
      if (brain == nullptr)
        continue;
      if (auto* table = brain->GetController<stations::QueueTableController>())
        table->AddMoney(customer->Customer()->RewardAmount);
    }
  }
  progression::TutorialController::OnCustomerLeaving(*customer);
  // The tutorial call may have changed the state. OnStateDisabled would then have run already, and
  // tweens started below would be left without their kill.
  if (!IsActiveState())
    return;
  if (!leavingWithAnimation) {
    CallShipperWithHearts();
    return;
  }
  engine::Transform& self = customer->transform();
  // From (1, 2, 3) facing (0, 0, 1) the target is (1, 2, 7.4). Only x and z are used from it, as
  // the height tween brings y to 0 in the same half second.
  const glm::vec3 target = self.position() + 4.4f * self.forward();
  CancellationToken life = customer->gameObject().Lifetime();
  heightTween_ = core::TweenExtensions::DOMoveY(*customer, 0, 0.5f);
  if (heightTween_) {
    heightTween_->SetEasing(core::Ease::Type::BackIn);
    heightTween_->SetLifetime(life);
  }
  moveTween_ = core::TweenExtensions::DOMoveXZ(*customer, target.x, target.z, 0.5f);
  if (moveTween_) {
    moveTween_->SetLifetime(life);
    // The shipper is called only after the jump down, and the stroll starts last so that it does
    // not compete with the tween for the position.
    moveTween_->OnComplete([this] {
      if (!IsActiveState())
        return;
      CallShipperWithHearts();
      scene::Zone* zone = Zone();
      if (zone != nullptr && zone->animalSpawner != nullptr)
        Walk(move_, zone->animalSpawner->GetRandomPositionWalkPosition());
    });
  }
}

// Stops a jump cut short by a state change from moving the actor further.
void ObjectLeavingStateBehaviour::OnStateDisabled() {
  Kill(heightTween_);
  Kill(moveTween_);
}

// ---- GotoQueueTable ----

void GotoQueueTableStateBehaviour::OnStateActivated() {
  // One attempt per activation, with no retry if no table fits.
  world::ObjectBrain* actor = Brain();
  IObjectDemand* demand = DemandOf(actor);
  scene::Zone* zone = Zone();
  if (demand == nullptr || zone == nullptr)
    return;
  const RequirementMap& required = demand->GetRequiredItems();
  for (world::ObjectBrain* brain : zone->objectBrains) {
    auto* table =
        brain != nullptr ? brain->GetController<stations::QueueTableController>() : nullptr;
    // The first fitting table in zone order wins, whatever its queue length. The return comes
    // straight after joining because the required map may change with that call.
    if (table != nullptr && required.contains(table->allowedItem)) {
      table->EnqueueCustomer(*actor);
      return;
    }
  }
}

// ---- station searches ----

void RetryingStationSearchBehaviour::OnStateActivated() {
  Search();
}

// Success ends the loop, failure books the next try. A station that turns up 2.5 seconds in is
// joined at about 3.
void RetryingStationSearchBehaviour::Search() {
  if (!TryJoin())
    Delay(recycleTween_, RETRY_DELAY, [this] { Search(); });
}

// Otherwise a pending retry could put the actor into a queue after it has moved on to another
// state.
void RetryingStationSearchBehaviour::OnStateDisabled() {
  Kill(recycleTween_);
}

// A demand already treated also counts as a failed try, so the search keeps polling until the
// state changes.
bool ShopperPickItemBusinessModelStateBehaviour::TryJoin() {
  world::ObjectBrain* actor = Brain();
  IObjectDemand* demand = DemandOf(actor);
  scene::Zone* zone = Zone();
  if (demand == nullptr || demand->IsTreated() || zone == nullptr)
    return false;
  return JoinShortestQueue(zone->GetBusinessModelsForCustomer(demand->GetRequiredItems()), *actor);
}

namespace {
// An open station (or one without a purchase point) whose demand records name a carried item.
bool AsksForCarriedItem(const world::ObjectBrain& station, const IItemCarrying& carrier) {
  const auto* point = station.GetComponent<stations::BusinessPurchaseObject>();
  if (point != nullptr && !point->IsOpen())
    return false;
  const auto* business = dynamic_cast<const stations::BusinessModelBrain*>(&station);
  const scene::BusinessModelData* data =
      business != nullptr ? business->BusinessModelData() : nullptr;
  const scene::BusinessModelRecord* record =
      data != nullptr ? data->BusinessModelRecord() : nullptr;
  if (record == nullptr)
    return false;
  // One matching record is enough; the quantity asked for plays no part.
  for (const scene::CustomerDemandInfoRecord& demand : record->DemandInfoRecords) {
    if (carrier.HasItem(demand.DemandItemId))
      return true;
  }
  return false;
}
}  // namespace

bool GotoBusinessModelStateBehaviour::TryJoin() {
  world::ObjectBrain* actor = Brain();
  scene::Zone* zone = Zone();
  const auto* carrier = Controller<IItemCarrying>();
  if (actor == nullptr || zone == nullptr || carrier == nullptr)
    return false;
  // Collected afresh on each try, so a station opened or an item gained since the last one counts.
  std::vector<world::ObjectBrain*> candidates;
  for (world::ObjectBrain* station : zone->businessModelBrains) {
    if (station != nullptr && AsksForCarriedItem(*station, *carrier))
      candidates.push_back(station);
  }
  return JoinShortestQueue(candidates, *actor);
}

// The old station is cleared before the base call, which searches at once and may already set the
// new one.
void ShipperPickItemBusinessModelStateBehaviour::OnStateActivated() {
  businessModel_ = nullptr;
  RetryingStationSearchBehaviour::OnStateActivated();
}

bool ShipperPickItemBusinessModelStateBehaviour::TryJoin() {
  world::ObjectBrain* actor = Brain();
  IObjectDemand* demand = DemandOf(actor);
  scene::Zone* zone = Zone();
  if (demand == nullptr || demand->IsTreated() || zone == nullptr)
    return false;
  auto [station, itemType] = zone->GetBusinessModelForShipper(demand->GetRequiredItems());
  // Stored before joining, so code run by AddNewCustomer can already read both. They are kept even
  // if the station has no manager, so a non-null BusinessModel does not prove that the actor
  // joined.
  businessModel_ = station;
  targetItemType_ = itemType;
  auto* manager =
      station != nullptr ? station->GetController<stations::IBusinessCustomerManager>() : nullptr;
  if (manager == nullptr)
    return false;
  manager->AddNewCustomer(*actor);
  return true;
}

}  // namespace zorrel::world
