#include "scene/zones/Zone.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/template/audio/AudioController.h"
#include "core/template/effects/ParticlesController.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/render/VirtualCamera.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/camera/CameraController.h"
#include "scene/level/NavMeshController.h"
#include "scene/points/BasePoiObject.h"
#include "scene/points/PointFields.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "stations/queue/QueueTableController.h"
#include "world/hub/ObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterPoint<Zone>("Zone")
         .Field("moneyStackBehaviour", &Zone::moneyStackBehaviour)
         .Field("zonePurchaseTransforms", &Zone::zonePurchaseTransforms)
         .Field("linkedZones", &Zone::linkedZones)
         .Field("zoneCam", &Zone::zoneCam)
         .Field("nurseIdlePoint", &Zone::nurseIdlePoint)
         .Field("nurseIdleZone", &Zone::nurseIdleZone)
         .Field("dispensers", &Zone::dispensers)
         .Field("objectBrains", &Zone::objectBrains)
         .Field("animalSpawner", &Zone::animalSpawner)
         .Field("humanCustomerSpawner", &Zone::humanCustomerSpawner)
         .Field("queueTableControllers", &Zone::queueTableControllers),
     true);

constexpr const char* kConfetti = "Table Confetti";

bool IsFree(const TableBehaviour* table) {
  return table != nullptr && table->IsOpen() && !table->isAnimalPlaced && !table->IsBusy();
}
// A station without a purchase point counts as open.
bool IsOpenStation(const world::ObjectBrain* station) {
  const auto* point = station->GetComponent<stations::BusinessPurchaseObject>();
  return point == nullptr || point->IsOpen();
}
}  // namespace

void Zone::BindData(ZoneData& data, const CameraRecord* cameraRecord, di::Container& instantiator,
                    economy::IWalletManager& walletManager, di::SignalBus& signalBus) {
  (void)instantiator;
  BindData(data);
  zoneData = &data;
  walletManager_ = &walletManager;
  signalBus_ = &signalBus;
  // The scene documents pair places and zones by position; lists of other lengths pair the
  // shorter and say so.
  if (zonePurchaseTransforms.size() != linkedZones.size()) {
    engine::Debug::LogError(
        fmt::format("[Zone] {0} names {1} pad places for {2} zones: the first {3} are paired",
                    gameObject().name(), zonePurchaseTransforms.size(), linkedZones.size(),
                    std::min(zonePurchaseTransforms.size(), linkedZones.size())));
  }
  BindDispensers(data);
  // Queue tables with a saved record; the others stay unbound.
  for (stations::QueueTableController* table : queueTableControllers) {
    if (table == nullptr)
      continue;
    auto record = data.QueueTables.find(table->QueueTableIndexInZone);
    if (record != data.QueueTables.end())
      table->BindData(*this, record->second);
  }
  for (std::size_t i = 0; i < std::min(zonePurchaseTransforms.size(), linkedZones.size()); ++i)
    zonePurchaseCases.push_back({zonePurchaseTransforms[i], linkedZones[i]});
  zonePurchaseTransforms.clear();
  linkedZones.clear();
  if (cameraRecord != nullptr && zoneCam != nullptr) {
    zoneCam->transform().SetPosition(
        glm::vec3(cameraRecord->PositionX, cameraRecord->PositionY, cameraRecord->PositionZ));
    zoneCam->fieldOfView = cameraRecord->LensFOV;
    zoneCam->followOffset = glm::vec3(cameraRecord->FollowOffsetX, cameraRecord->FollowOffsetY,
                                      cameraRecord->FollowOffsetZ);
  }
}

void Zone::BindDispensers(ZoneData& data) {
  for (stations::BaseDispenser* dispenser : dispensers) {
    if (dispenser == nullptr)
      continue;
    const int index = dispenser->DispenserIndexInZone;
    auto* supplier = dynamic_cast<stations::SupplierDispenser*>(dispenser);
    if (auto found = data.Dispensers.find(index);
        supplier != nullptr && found != data.Dispensers.end()) {
      supplier->BindData(found->second);
      continue;
    }
    const int zoneNumber = data.ZoneRecord != nullptr ? data.ZoneRecord->ZoneId + 1 : data.Id + 1;
    engine::Debug::LogError(
        fmt::format("Dispenser with index {0} not found in zone blueprint {1}", index, zoneNumber));
  }
}

void Zone::Initialise() {
  InitialisePoiState();
}

void Zone::SetupOpenState() {
  InitializeComponents();
}

void Zone::InitializeComponents() {
  for (stations::BaseDispenser* dispenser : dispensers) {
    if (dispenser != nullptr)
      dispenser->Initialise();
  }
  if (animalSpawner != nullptr)
    animalSpawner->Initialise(this);
  for (std::vector<world::ObjectBrain*>* brains :
       {&objectBrains, &businessModelBrains, &businessSellingModelBrains,
        &onlineOrderModelBrains}) {
    for (world::ObjectBrain* brain : *brains) {
      if (brain != nullptr)
        brain->Initialise(this);
    }
  }
  for (const ZonePurchaseCase& purchaseCase : zonePurchaseCases) {
    if (purchaseCase.linkedZone != nullptr && !purchaseCase.linkedZone->IsOpen())
      purchaseCase.linkedZone->ZonePurchaseTransform = purchaseCase.zonePurchaseTransform;
  }
}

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

void Zone::SetupUnlockState() {
  BasePoiObject::SetupUnlockState();
}

void Zone::OnPurchaseCompleted() {
  if (zoneData == nullptr)
    return;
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
  // again but is no second opening: the signal counts zones bought.
  if (opening && signalBus_ != nullptr)
    signalBus_->Fire(UnlockZoneSignal{.ZoneId = zoneData->Id});
  progression::TutorialController::OnZoneOpened(*this);
}

void Zone::OpenWithAnimation() {
  BasePoiObject::OpenWithAnimation();
  NavMeshController::RecalculateNavMesh([] {});
}

void Zone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || zoneData == nullptr)
    return;
  if (auto* player = other.gameObject().GetComponent<world::PlayerController>())
    player->SetInZoneID(zoneData->Id);
  if (zoneCam != nullptr)
    CameraController::EnableZoneCamera(zoneCam);
}

void Zone::OnMoneyAdded(int amount) {
  if (moneyStackBehaviour == nullptr) {
    engine::Debug::LogError(fmt::format("[Zone] {0} has no money stack: {1} money is lost",
                                        gameObject().name(), amount));
    return;
  }
  moneyStackBehaviour->AddMoney(amount);
  progression::TutorialController::OnMoneyAddedInZone(amount);
}

void Zone::AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority) {
  if (isHighPriority) {
    waitingObjectList.insert(waitingObjectList.begin(), customer);
  } else {
    waitingObjectList.push_back(customer);
  }
}

void Zone::RemoveWaitingCustomerObject(world::ObjectBrain* customer) {
  auto found = std::find(waitingObjectList.begin(), waitingObjectList.end(), customer);
  if (found != waitingObjectList.end())
    waitingObjectList.erase(found);
}

void Zone::AddObjectDemand(world::ObjectBrain* demand) {
  if (demand == nullptr || std::find(objectDemandList_.begin(), objectDemandList_.end(), demand) !=
                               objectDemandList_.end())
    return;
  objectDemandList_.push_back(demand);
}

void Zone::RemoveObjectDemand(world::ObjectBrain* demand) {
  auto found = std::find(objectDemandList_.begin(), objectDemandList_.end(), demand);
  if (found != objectDemandList_.end())
    objectDemandList_.erase(found);
}

world::ObjectBrain* Zone::GetFreeWaitingCustomerObject() const {
  for (world::ObjectBrain* customer : waitingObjectList) {
    if (customer != nullptr && !customer->IsBusy())
      return customer;
  }
  return nullptr;
}

bool Zone::HasFreeTable() const {
  return std::any_of(tables.begin(), tables.end(), IsFree);
}

TableBehaviour* Zone::GetRandomFreeTable() const {
  int count = 0;
  for (const TableBehaviour* table : tables)
    count += IsFree(table) ? 1 : 0;
  if (count == 0)
    return nullptr;
  int pick = engine::Random::Shared().Range(0, count);
  for (TableBehaviour* table : tables) {
    if (IsFree(table) && pick-- == 0)
      return table;
  }
  return nullptr;
}

glm::vec3 Zone::GetNurseSpawnPosition() const {
  const glm::vec3 origin = nurseIdlePoint != nullptr ? nurseIdlePoint->position() : glm::vec3(0);
  return origin + glm::vec3(engine::Random::Shared().Range(-nurseIdleZone.x, nurseIdleZone.x), 0,
                            engine::Random::Shared().Range(-nurseIdleZone.y, nurseIdleZone.y));
}

std::pair<stations::BaseDispenser*, std::string> Zone::GetDispenser(
    const std::map<std::string, int>& itemTypes) {
  for (const auto& [itemType, count] : itemTypes) {
    for (stations::BaseDispenser* dispenser : dispensers) {
      if (dispenser != nullptr && dispenser->IsOpen() && dispenser->SuppliesItem(itemType))
        return {dispenser, itemType};
    }
  }
  return {nullptr, std::string()};
}

std::vector<world::ObjectBrain*> Zone::GetBusinessModelsForCustomer(
    const std::map<std::string, int>& itemTypes) const {
  std::vector<world::ObjectBrain*> found;
  for (const auto& [itemType, count] : itemTypes) {
    for (world::ObjectBrain* station : businessSellingModelBrains) {
      if (station == nullptr || !IsOpenStation(station))
        continue;
      const auto* queue = station->GetController<stations::QueueTableController>();
      if (queue != nullptr && queue->allowedItem == itemType &&
          std::find(found.begin(), found.end(), station) == found.end())
        found.push_back(station);
    }
  }
  return found;
}

std::pair<world::ObjectBrain*, std::string> Zone::GetBusinessModelForShipper(
    const std::map<std::string, int>& itemTypes) const {
  if (itemTypes.empty())
    return {nullptr, std::string()};
  for (world::ObjectBrain* station : onlineOrderModelBrains) {
    if (station != nullptr && IsOpenStation(station))
      return {station, itemTypes.begin()->first};
  }
  return {nullptr, std::string()};
}

void Zone::CallShipper(world::CustomerObjectBrain& /*customer*/) {
  // The courier spawner sends one with the level's spawners.
}

}  // namespace zorrel::scene
