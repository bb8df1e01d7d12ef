/*
 * Ties the objects placed in one zone to its saved data, starts them when the zone opens, and
 * handles its purchase. BindData comes first and pairs dispensers, tables, stations and upgrade
 * points with their records; Initialise then sets up the point's state, and SetupOpenState starts
 * the components of an open zone. An open zone also tells its closed neighbours where their
 * purchase pads stand, which PurchaseAreaFactory reads later. Searches for tables, demands,
 * dispensers and stations are passed on to queries_, while the list of waiting customers is kept
 * here. Most configured lists may hold null entries, which are skipped.
 */
#include "scene/zones/Zone.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/template/audio/AudioController.h"
#include "core/template/effects/ParticlesController.h"
#include "core/tween/Tween.h"
#include "platform/async/Waits.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/camera/CameraController.h"
#include "scene/level/NavMeshController.h"
#include "scene/level/PhysicsDoorBehaviour.h"
#include "scene/points/BasePoiObject.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "scene/upgrades/BaseUpgradePoiBehaviour.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/workers/WorkerZoneController.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/ZoneOpenAnimation.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/crafters/TransformerDispenser.h"
#include "stations/dispensers/AutoFill_SupplierDispenser.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "stations/queue/QueueTableController.h"
#include "world/boosters/ObjectSpawner.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/ObjectBrain.h"
#include "world/player/PlayerController.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<Zone>(), true);

constexpr const char* kConfetti = "Table Confetti";
// Customers and Thieves return references, so the empty answer has to be an object that outlives
// the call.
const std::vector<std::string> kNoTemplates;

}  // namespace

Zone::Zone() : queries_(*this) {}
// Defined here because the header only forward-declares WorkerZoneController, and destroying the
// unique_ptr needs the complete type.
Zone::~Zone() = default;

// Meant to run once per zone: a second call would append the other zones' stations to
// businessModelBrains again. Nothing is started here; that waits for InitializeComponents.
void Zone::BindData(ZoneData& data, const CameraRecord* cameraRecord, di::Container& instantiator,
                    economy::IWalletManager& walletManager, di::SignalBus& signalBus) {
  BindData(data);
  zoneData = &data;
  walletManager_ = &walletManager;
  signalBus_ = &signalBus;
  // CreateWorkerZoneController passes signalBus_ on, so the bus has to be stored before this call.
  workerZoneController_ = CreateWorkerZoneController(instantiator, data);
  BindTableGroups(data);
  BindDispensers(data, instantiator);
  // Queue tables with a saved record; the others stay unbound.
  for (stations::QueueTableController* table : queueTableControllers) {
    if (table == nullptr)
      continue;
    auto record = data.QueueTables.find(table->QueueTableIndexInZone);
    if (record != data.QueueTables.end())
      table->BindData(*this, record->second);
  }
  // Has to come before the other zones' stations are appended below. Their indices count within
  // their own zones, so looking them up here could bind them to this zone's record of the same
  // number.
  BindStations(data);
  BindUpgradePoints(data);
  businessModelBrains.insert(businessModelBrains.end(), otherZonesBusinessModelBrains.begin(),
                             otherZonesBusinessModelBrains.end());
  // The scene documents pair places and zones by position; lists of other lengths pair the
  // shorter and say so.
  CheckPairing(zonePurchaseTransforms.size(), "pad places", linkedZones.size(), "zones");
  for (std::size_t i = 0; i < std::min(zonePurchaseTransforms.size(), linkedZones.size()); ++i)
    zonePurchaseCases.push_back({zonePurchaseTransforms[i], linkedZones[i]});
  // From here on only zonePurchaseCases is read, so the two source lists are emptied once paired.
  zonePurchaseTransforms.clear();
  linkedZones.clear();
  // Without a camera record the camera keeps the position, lens and offset set in the scene.
  if (cameraRecord != nullptr && zoneCam != nullptr) {
    zoneCam->transform().SetPosition(
        glm::vec3(cameraRecord->PositionX, cameraRecord->PositionY, cameraRecord->PositionZ));
    zoneCam->fieldOfView = cameraRecord->LensFOV;
    zoneCam->followOffset = glm::vec3(cameraRecord->FollowOffsetX, cameraRecord->FollowOffsetY,
                                      cameraRecord->FollowOffsetZ);
  }
}

std::unique_ptr<WorkerZoneController> Zone::CreateWorkerZoneController(di::Container& instantiator,
                                                                       ZoneData& data) {
  return WorkerZoneController::Create(instantiator, data.WorkerInZoneData, *this, signalBus_);
}

// Only logs; the callers limit their loops to the shorter list themselves. With 3 pad places and 2
// zones it reports that the first 2 are paired, and the third place goes unused.
void Zone::CheckPairing(std::size_t configured, const char* configuredWhat, std::size_t records,
                        const char* recordsWhat) const {
  if (configured == records)
    return;
  engine::Debug::LogError(fmt::format(
      "[Zone] {0} has {1} {2} for {3} {4}: the first {5} are paired", gameObject().name(),
      configured, configuredWhat, records, recordsWhat, std::min(configured, records)));
}

void Zone::BindTableGroups(ZoneData& data) {
  CheckPairing(tableZones.size(), "table groups", data.TableGroups.size(), "table group records");
  for (std::size_t i = 0; i < std::min(tableZones.size(), data.TableGroups.size()); ++i) {
    // A null group still uses up its position, so the groups after it keep their own records: with
    // group 1 null, group 2 still gets record 2.
    if (tableZones[i] != nullptr)
      tableZones[i]->BindData(data.TableGroups[i], *this);
  }
}

// Tries the kinds in turn, each against its own table of records. A dispenser whose kind fits but
// whose index has no record there falls through to the next kind, and the error at the end is
// reached only when none of them bound it.
void Zone::BindDispensers(ZoneData& data, di::Container& instantiator) {
  for (stations::BaseDispenser* dispenser : dispensers) {
    if (dispenser == nullptr)
      continue;
    const int index = dispenser->DispenserIndexInZone;
    // Tested before the plain supplier, so a dispenser that passes as both takes its auto-fill
    // record first and a plain one only as the fallback.
    if (auto* autoFill = dynamic_cast<stations::AutoFill_SupplierDispenser*>(dispenser)) {
      if (auto found = data.AutoFillDispensers.find(index);
          found != data.AutoFillDispensers.end()) {
        autoFill->SetAutoFillDispenserData(found->second, *this);
        continue;
      }
    }
    if (auto* supplier = dynamic_cast<stations::SupplierDispenser*>(dispenser)) {
      if (auto found = data.Dispensers.find(index); found != data.Dispensers.end()) {
        supplier->BindData(found->second);
        continue;
      }
    }
    if (auto* crafter = dynamic_cast<stations::TransformerDispenser*>(dispenser)) {
      if (auto found = data.Crafters.find(index); found != data.Crafters.end()) {
        crafter->SetCrafterData(found->second, instantiator, *this);
        continue;
      }
    }
    // The message counts zones from 1, so the zone with id 2 is reported as 3. The id comes from
    // the zone row, or from the saved data when there is no row.
    const int zoneNumber = data.ZoneRecord != nullptr ? data.ZoneRecord->ZoneId + 1 : data.Id + 1;
    engine::Debug::LogError(
        fmt::format("Dispenser with index {0} not found in zone blueprint {1}", index, zoneNumber));
  }
}

void Zone::BindStations(ZoneData& data) {
  // Both lists look up the same table, so an index has to be distinct across the two for each
  // station to have a record of its own. Online-order stations have a separate table below. A
  // station without a record is left unbound, with no message.
  for (std::vector<stations::BusinessModelBrain*>* stations :
       {&businessModelBrains, &businessSellingModelBrains}) {
    for (stations::BusinessModelBrain* station : *stations) {
      if (station == nullptr)
        continue;
      auto found = data.BusinessModels.find(station->BusinessIndexInZone);
      if (found != data.BusinessModels.end())
        station->BindData(found->second);
    }
  }
  for (stations::BusinessModelBrain* station : onlineOrderModelBrains) {
    if (station == nullptr)
      continue;
    auto found = data.OnlineOrders.find(station->BusinessIndexInZone);
    if (found != data.OnlineOrders.end())
      station->BindData(found->second);
  }
}

void Zone::BindUpgradePoints(ZoneData& data) {
  // Overwrites whatever list the scene configured, and has to run before InitializeComponents,
  // which starts the points from this list.
  secretaryBehaviours = gameObject().GetComponentsInChildren<BaseUpgradePoiBehaviour>();
  for (BaseUpgradePoiBehaviour* point : secretaryBehaviours) {
    auto found = data.UpgradePois.find(point->IndexInZone);
    if (found == data.UpgradePois.end()) {
      // A point the table has no row for: a free one of its own id, kept with its record.
      UpgradePoiData made;
      made.StringId = point->IndexInZone;
      auto row = std::make_shared<UpgradePoiRecord>();
      row->UpgradePOIId = point->IndexInZone;
      // The raw pointer is taken before the shared pointer is moved from on the next line. It
      // stays valid because MadeRecord keeps the row alive along with the entry.
      made.UpgradePoiRecord = row.get();
      made.MadeRecord = std::move(row);
      // Stored in the zone's data before binding, so the point is bound to the entry in the map
      // and not to the local one, and a later lookup of this index finds it.
      found = data.UpgradePois.emplace(point->IndexInZone, std::move(made)).first;
    }
    point->BindData(*this, found->second);
  }
}

// The animation is looked up and told of the zone before the point's state is set up, so it is
// already in place if that state opens the zone.
void Zone::Initialise() {
  zoneOpenAnimation_ = GetComponent<ZoneOpenAnimation>();
  if (zoneOpenAnimation_ != nullptr)
    zoneOpenAnimation_->OnZoneInitialised(*this);
  InitialisePoiState();
}

// The point's hook for the open state: a zone that is not open leaves its components unstarted.
void Zone::SetupOpenState() {
  InitializeComponents();
}

// Starts the placed objects in a fixed order: dispensers, courier spawner, actors, stations,
// pickup spawners, tables, upgrade points and then workers, so the workers start when the things
// they may serve are already initialised. Records must have been bound before.
void Zone::InitializeComponents() {
  for (stations::BaseDispenser* dispenser : dispensers) {
    if (dispenser != nullptr)
      dispenser->Initialise();
  }
  if (animalSpawner != nullptr)
    animalSpawner->Initialise(this);
  for (world::ObjectBrain* brain : objectBrains) {
    if (brain != nullptr)
      brain->Initialise(this);
  }
  // businessModelBrains also holds the stations taken over from other zones by now, so those are
  // initialised with this zone too.
  for (std::vector<stations::BusinessModelBrain*>* stations :
       {&businessModelBrains, &businessSellingModelBrains, &onlineOrderModelBrains}) {
    for (stations::BusinessModelBrain* station : *stations) {
      if (station != nullptr)
        station->Initialise(this);
    }
  }
  InitialiseItemSpawners();
  for (TableZoneBehaviour* group : tableZones) {
    if (group != nullptr)
      group->Initialise();
  }
  for (BaseUpgradePoiBehaviour* point : secretaryBehaviours) {
    if (point != nullptr)
      point->Initialise();
  }
  if (workerZoneController_ != nullptr)
    workerZoneController_->Initialise();
  EnableDoorsNextFrame();
  // Names the pad place for neighbours still closed; their PurchaseAreaFactory reads it when the
  // pad is made. When several open zones link to the same neighbour, the last one initialised
  // decides the place.
  for (const ZonePurchaseCase& purchaseCase : zonePurchaseCases) {
    if (purchaseCase.linkedZone != nullptr && !purchaseCase.linkedZone->IsOpen())
      purchaseCase.linkedZone->ZonePurchaseTransform = purchaseCase.zonePurchaseTransform;
  }
  if (thiefSpawner != nullptr)
    thiefSpawner->Initialise(this);
}

void Zone::InitialiseItemSpawners() {
  if (itemInZones.empty())
    return;
  const ZoneRecord* row = zoneData != nullptr ? zoneData->ZoneRecord : nullptr;
  // Without a zone row the count is 0, so configured spawners are reported as a mismatch and none
  // of them is started. With 3 spawners and 2 rows the first 2 are started.
  const std::size_t rows = row != nullptr ? row->ObjectSpawnerRecord.Count() : 0;
  CheckPairing(itemInZones.size(), "pickup spawners", rows, "spawner rows");
  for (std::size_t i = 0; i < std::min(itemInZones.size(), rows); ++i) {
    if (itemInZones[i] != nullptr)
      itemInZones[i]->Initialise(*this, row->ObjectSpawnerRecord[i]);
  }
}

void Zone::EnableDoorsNextFrame() {
  if (physicsDoorBehaviours.empty())
    return;
  // Copied into refs because the callback runs a frame later, when a door may already be
  // destroyed; such a door is skipped. The tween is tied to the zone's lifetime.
  std::vector<engine::Ref<PhysicsDoorBehaviour>> doors(physicsDoorBehaviours.begin(),
                                                       physicsDoorBehaviours.end());
  core::Tween::NextFrame([doors = std::move(doors)] {
    for (const engine::Ref<PhysicsDoorBehaviour>& door : doors) {
      if (PhysicsDoorBehaviour* alive = door.Get())
        alive->SetState(true);
    }
  })->SetLifetime(Lifetime());
}

// Makes the pad on which this zone is bought. Its place was set from outside by an open neighbour
// in InitializeComponents, so a closed zone does not work it out itself. Returns null when the
// view holder makes no pad.
PurchaseAreaBehaviour* Zone::PurchaseAreaFactory() {
  PurchaseAreaBehaviour* pad = AssetViewHolder::CreatePurchaseZone();
  if (pad == nullptr)
    return nullptr;
  if (ZonePurchaseTransform != nullptr) {
    pad->transform().SetPositionAndRotation(ZonePurchaseTransform->position(),
                                            ZonePurchaseTransform->rotation());
  } else {
    // No open neighbour named a place: the pad stands on the zone itself.
    engine::Debug::LogError(fmt::format(
        "[Zone] No open neighbour names a pad place for {0}: its pad stands at the zone",
        gameObject().name()));
    pad->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  }
  return pad;
}

// The progression event is started before the base sets up the buyable state.
void Zone::SetupUnlockState() {
  if (optionalProgressionEvent.has_value())
    optionalProgressionEvent->SendEventStart();
  BasePoiObject::SetupUnlockState();
}

void Zone::OnPurchaseCompleted() {
  // A zone without its row stays closed, so it has nothing to cheer for.
  if (zoneData == nullptr || !HasPriceRow())
    return;
  // Read before the base call, which may open the zone; read afterwards, a first purchase would
  // look like a repeated one.
  const bool opening = !IsOpen();
  BasePoiObject::OnPurchaseCompleted();
  core::AudioController::PlaySound(core::AudioController::Sounds().locationOpenSound);
  if (auto particle =
          core::ParticlesController::PlayParticle(core::ParticlesController::GetHash(kConfetti))) {
    particle->SetPosition(world::PlayerController::Position());
  } else {
    engine::Debug::LogError(fmt::format("[Zone] No \"{0}\" particle to play", kConfetti));
  }
  // A completion of a zone already open (the ad button after the player's last payment) cheers
  // again but is no second opening: the signal and the progression count zones bought.
  if (opening && signalBus_ != nullptr)
    signalBus_->Fire(UnlockZoneSignal{.ZoneId = zoneData->Id});
  // Told on every completion that gets this far, unlike the signal and the progression event,
  // which go out on the first opening only.
  progression::TutorialController::OnZoneOpened(*this);
  if (opening && optionalProgressionEvent.has_value())
    optionalProgressionEvent->SendEventComplete();
}

void Zone::OpenWithAnimation() {
  BasePoiObject::OpenWithAnimation();
  if (zoneOpenAnimation_ != nullptr)
    zoneOpenAnimation_->OnZoneOpened();
  // Rebuilt last, after the base and the opening animation have been told to open the zone. The
  // callback is empty because nothing here waits for the result.
  NavMeshController::RecalculateNavMesh([] {});
}

// Moves the player's current zone id and the camera to this zone. The id is set only when
// PlayerController sits on the collider's own object, but the camera switches for anything tagged
// Player.
void Zone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || zoneData == nullptr)
    return;
  if (auto* player = other.gameObject().GetComponent<world::PlayerController>())
    player->SetInZoneID(zoneData->Id);
  if (zoneCam != nullptr)
    CameraController::EnableZoneCamera(zoneCam);
}

// Passes true for the tutorial flag, so money earned through the zone is reported to the tutorial.
// A zone without a stack logs the loss.
void Zone::OnMoneyAdded(int amount) {
  AddMoneyToStack(moneyStackBehaviour, amount, true, "Zone", *this);
}

bool Zone::IsPermanentOpened() const {
  return zoneData != nullptr && zoneData->ZoneRecord != nullptr &&
         zoneData->ZoneRecord->ZoneIsPermanentOpened;
}

// The reference points into the zone's row, or to the shared empty list when there is none, so it
// is good only as long as that row lives.
const std::vector<std::string>& Zone::Customers() const {
  return zoneData != nullptr && zoneData->ZoneRecord != nullptr ? zoneData->ZoneRecord->Customers
                                                                : kNoTemplates;
}

const std::vector<std::string>& Zone::Thieves() const {
  return zoneData != nullptr && zoneData->ZoneRecord != nullptr ? zoneData->ZoneRecord->Thieves
                                                                : kNoTemplates;
}

// The latest high priority customer goes ahead of earlier ones: with A waiting, adding B and then
// C as high priority gives C, B, A.
void Zone::AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority) {
  if (isHighPriority) {
    waitingObjectList.insert(waitingObjectList.begin(), customer);
  } else {
    waitingObjectList.push_back(customer);
  }
}

// A customer that was added twice is still waiting after one call. Removing one that is not in the
// list does nothing.
void Zone::RemoveWaitingCustomerObject(world::ObjectBrain* customer) {
  auto found = std::find(waitingObjectList.begin(), waitingObjectList.end(), customer);
  if (found != waitingObjectList.end())
    waitingObjectList.erase(found);
}

bool Zone::IsWaitingObject(const world::ObjectBrain* customer) const {
  return std::find(waitingObjectList.begin(), waitingObjectList.end(), customer) !=
         waitingObjectList.end();
}

// This search and the demand, table, dispenser and station searches below are answered by
// queries_; the zone keeps them as its own methods so that callers need only the zone.
world::ObjectBrain* Zone::GetFreeWaitingCustomerObject() const {
  return queries_.GetFreeWaitingCustomerObject();
}

void Zone::AddObjectDemand(world::ObjectBrain* demand) {
  queries_.AddObjectDemand(demand);
}

void Zone::RemoveObjectDemand(world::ObjectBrain* demand) {
  queries_.RemoveObjectDemand(demand);
}

const std::vector<world::ObjectBrain*>& Zone::ObjectDemandList() const {
  return queries_.ObjectDemandList();
}

bool Zone::HasObjectDemandedItem() const {
  return queries_.HasObjectDemandedItem();
}

bool Zone::HasObjectRequiredItem() {
  return queries_.HasObjectRequiredItem();
}

world::ObjectBrain* Zone::GetObjectDemand() {
  return queries_.GetObjectDemand();
}

int Zone::GetFreeTablesAmount() const {
  return queries_.GetFreeTablesAmount();
}

// Goes through GetFreeTable rather than a count, so both answers follow the same rule of what is
// free.
bool Zone::HasFreeTable() const {
  return GetFreeTable() != nullptr;
}

TableBehaviour* Zone::GetFreeTable() const {
  return queries_.GetFreeTable();
}

TableBehaviour* Zone::GetRandomFreeTable() const {
  return queries_.GetRandomFreeTable();
}

bool Zone::HasAnySupplier(const world::RequirementMap& itemTypes) {
  return queries_.HasAnySupplier(itemTypes);
}

std::pair<stations::BaseDispenser*, std::string> Zone::GetDispenser(
    const world::RequirementMap& itemTypes) {
  return queries_.GetDispenser(itemTypes);
}

std::vector<world::ObjectBrain*> Zone::GetBusinessModelsForCustomer(
    const world::RequirementMap& itemTypes) const {
  return queries_.GetBusinessModelsForCustomer(itemTypes);
}

std::pair<stations::BusinessModelBrain*, std::string> Zone::GetReadyBusinessModelForCustomer(
    const world::RequirementMap& itemTypes) const {
  return queries_.GetReadyBusinessModelForCustomer(itemTypes);
}

std::pair<world::ObjectBrain*, std::string> Zone::GetBusinessModelForShipper(
    const world::RequirementMap& itemTypes) const {
  return queries_.GetBusinessModelForShipper(itemTypes);
}

std::vector<stations::BusinessChargeItem*> Zone::GetAllActiveBusinessCharges() const {
  return queries_.GetAllActiveBusinessCharges();
}

// nurseIdleZone holds half extents, and its y runs along the world z axis. With (2, 3) the
// position lies within 2 of the point in x and within 3 in z, at the same height. Without an idle
// point the offsets are taken around the zero vector.
glm::vec3 Zone::GetNurseSpawnPosition() const {
  const glm::vec3 origin = nurseIdlePoint != nullptr ? nurseIdlePoint->position() : glm::vec3(0);
  return origin + glm::vec3(engine::Random::Shared().Range(-nurseIdleZone.x, nurseIdleZone.x), 0,
                            engine::Random::Shared().Range(-nurseIdleZone.y, nurseIdleZone.y));
}

void Zone::AddActiveWorker(world::HumanObjectBrain* worker) {
  activeWorkers_.push_back(worker);
}

// A coroutine that suspends while the spawner makes the courier, so the customer passed in may be
// gone when it resumes. Only the ref taken before the wait is used after it.
async::Task<> Zone::CallShipper(world::CustomerObjectBrain& customer) {
  if (animalSpawner == nullptr) {
    engine::Debug::LogError(fmt::format("[Zone] {0} has no courier spawner: nobody fetches {1}",
                                        gameObject().name(), customer.gameObject().name()));
    co_return;
  }
  // The customer is looked at again only once the courier is there.
  const engine::Ref<world::CustomerObjectBrain> waiting(customer);
  // Tied to the zone: a zone that dies first never gets here.
  world::ObjectBrain* courier =
      co_await animalSpawner->SpawnRandomCustomer().WithCancellation(Lifetime());
  world::CustomerObjectBrain* fetched = waiting.Get();
  // Both are checked after the wait, and no order is sent unless both exist. When both are
  // missing, the message names the courier.
  if (courier == nullptr || fetched == nullptr) {
    engine::Debug::LogError(
        fmt::format("[Zone] {0} sent no courier: {1}", gameObject().name(),
                    courier == nullptr ? "the spawner made none" : "the customer is gone"));
    co_return;
  }
  // The courier learns whom to fetch only through this signal, dispatched on its own hub and not
  // on the zone's signal bus.
  world::TakeCustomerSignal signal;
  signal.CustomerObjectBrain = fetched;
  courier->Dispatch(signal);
}

}  // namespace zorrel::scene
