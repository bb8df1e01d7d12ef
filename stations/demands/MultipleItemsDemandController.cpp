/*
 * Counts down a map of wanted items as carriers or stations hand them over. Both hand-over paths
 * pass the item to Receive, lower the workers' reservation and then the count; a line that reaches
 * zero is erased, so an empty map means the demand is treated. RequiredItems subtracts the
 * reservations, which keeps a second worker from fetching what a first already brings. The map
 * holds the truth, while itemInfos_ and the indicator follow it. A list has to be set after
 * Initialize, which empties it.
 */
#include "stations/demands/MultipleItemsDemandController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "stations/indicators/MultipleItemsIndicatorBehaviour.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MultipleItemsDemandController>(), true);
}  // namespace

void MultipleItemsDemandController::Initialize() {
  // A pooled customer starts its life with no list and no reservations.
  inputRequirements_ = std::make_shared<world::RequirementMap>();
  preparingItems_.clear();
  itemInfos_.clear();
}

void MultipleItemsDemandController::SetInputRequirements(
    std::shared_ptr<world::RequirementMap> requirements) {
  // A null list becomes an empty one, so inputRequirements_ is never null and the other methods
  // use it unchecked. The map is shared with the giver, who sees the counts fall.
  inputRequirements_ =
      requirements ? std::move(requirements) : std::make_shared<world::RequirementMap>();
  itemInfos_.clear();
  for (const auto& [id, count] : *inputRequirements_)
    itemInfos_.push_back(ItemInfo{id, 0, count});
}

bool MultipleItemsDemandController::IsTreated() const {
  return inputRequirements_->empty();
}

bool MultipleItemsDemandController::IsMeetRequire(world::IItemCarrying& carrying) {
  if (IsTreated())
    return false;
  // One matching item is enough, even when the carrier cannot fill the whole line.
  for (const auto& [id, count] : *inputRequirements_)
    if (carrying.HasItem(id))
      return true;
  return false;
}

void MultipleItemsDemandController::TreatRequirement(world::IItemCarrying& carrying) {
  if (IsTreated())
    return;
  // Walks a copy, because CompleteRequirement erases from the map during the loop.
  snapshot_.assign(inputRequirements_->begin(), inputRequirements_->end());
  for (auto& [id, count] : snapshot_) {
    while (count > 0) {
      std::unique_ptr<world::ItemStorageCase> itemCase;
      // The carrier has run out of this item: what is left is written back and the next line is
      // tried. With 3 wanted and 2 carried, two are received, the third removal fails, and 1 stays
      // in the map.
      if (!carrying.RemoveItem(id, itemCase) || itemCase == nullptr) {
        (*inputRequirements_)[id] = count;
        RefreshLine(id, count);
        break;
      }
      Receive(std::move(itemCase));
      LowerPreparing(id);
      --count;
    }
    // A line listed with zero or less skips the loop above and is completed here without any item.
    if (count <= 0)
      CompleteRequirement(id);
  }
  if (IsTreated())
    SetState(nextStateAfterTreated);
}

// The case must not be null. A handler takes it by moving it out of the signal, so a pointer still
// set after the dispatch means that nobody did.
void MultipleItemsDemandController::Receive(std::unique_ptr<world::ItemStorageCase> itemCase) {
  if (ObjectBrain() == nullptr) {
    itemCase->Reset();
    return;
  }
  world::ReceiveItemSignal signal;
  signal.ItemStorage = std::move(itemCase);
  ObjectBrain()->Dispatch(signal);
  // Nobody on the hub took it: the item is used up rather than lost.
  if (signal.ItemStorage != nullptr)
    signal.ItemStorage->Reset();
}

bool MultipleItemsDemandController::TakeOne(const std::string& itemType) {
  auto it = inputRequirements_->find(itemType);
  if (it == inputRequirements_->end())
    return false;
  // Reservation and count fall together, so a fetched item leaves RequiredItems unchanged: 3
  // wanted less 1 reserved is 2, and after the delivery 2 less 0 is still 2.
  LowerPreparing(itemType);
  const int remaining = it->second - 1;
  if (remaining <= 0) {
    CompleteRequirement(itemType);
  } else {
    it->second = remaining;
    RefreshLine(itemType, remaining);
  }
  return true;
}

void MultipleItemsDemandController::TreatRequirement(
    std::unique_ptr<world::ItemStorageCase> itemCase) {
  if (itemCase == nullptr)
    return;
  // On the customer's stack before the count moves on: a completed line may send the customer
  // on, and it must leave with what it was given.
  if (inputRequirements_->contains(itemCase->ItemType())) {
    // Copied because the case is moved away on the next line and its type is still needed for the
    // count.
    std::string itemType = itemCase->ItemType();
    Receive(std::move(itemCase));
    TakeOne(itemType);
  } else {
    engine::Debug::LogWarning(
        fmt::format("[MultipleItemsDemandController] {0} is not wanted; the item is reset",
                    itemCase->ItemType()));
    itemCase->Reset();
  }
  if (IsTreated())
    SetState(nextStateAfterTreated);
}

// The id must not refer to the map's own key: the erase destroys that key and DisableLine reads
// the id afterwards. The in-between state is set only while other lines remain; the last one
// leaves the state to the caller.
void MultipleItemsDemandController::CompleteRequirement(const std::string& id) {
  inputRequirements_->erase(id);
  DisableLine(id);
  if (activateAnotherStateAfterARequirement && !inputRequirements_->empty())
    SetState(nextStateAfterARequirement);
}

// Drops the whole list without moving any item or setting a state; what follows is up to the
// event's subscribers.
void MultipleItemsDemandController::TreatAllRequirements() {
  inputRequirements_->clear();
  if (inputItemsIndicator != nullptr)
    inputItemsIndicator->DisableAllItems();
  onTreatedAllRequirements_.Invoke();
}

glm::vec3 MultipleItemsDemandController::GetDemandPosition() const {
  return inputPoint != nullptr ? inputPoint->position() : transform().position();
}

const world::RequirementMap& MultipleItemsDemandController::RequiredItems() const {
  // Rewritten entry by entry in the list's order, so an id that drops out and comes back keeps
  // its place; an entry's id is only rewritten when the ids asked for changed, so asking again
  // for the same ids allocates nothing.
  auto next = requiredItems_.begin();
  for (const auto& [id, count] : *inputRequirements_) {
    const auto preparing = preparingItems_.find(id);
    // A negative reservation counts as none, so it cannot raise the number wanted above the list's
    // count.
    const int reserved = preparing != preparingItems_.end() ? std::max(preparing->second, 0) : 0;
    const int wanted = count - reserved;
    if (wanted <= 0)
      continue;
    if (next == requiredItems_.end()) {
      requiredItems_.try_emplace(id, wanted);
      next = requiredItems_.end();
      continue;
    }
    if (next->first != id)
      next->first = id;
    next->second = wanted;
    ++next;
  }
  requiredItems_.erase(next, requiredItems_.end());
  return requiredItems_;
}

// Adds to the reservation, so a negative value gives items back; the sum is not clamped here.
void MultipleItemsDemandController::MarkItemPreparing(const std::string& itemType, int value) {
  preparingItems_[itemType] += value;
}

void MultipleItemsDemandController::LowerPreparing(const std::string& id) {
  auto it = preparingItems_.find(id);
  // Stops at zero, since an item can arrive that no worker had reserved.
  if (it != preparingItems_.end())
    it->second = std::max(it->second - 1, 0);
}

const ItemInfo* MultipleItemsDemandController::FindItemInfo(const std::string& id) const {
  for (const auto& info : itemInfos_)
    if (info.Id == id)
      return &info;
  return nullptr;
}

void MultipleItemsDemandController::RefreshLine(const std::string& id, int remaining) {
  for (auto& info : itemInfos_)
    if (info.Id == id)
      info.Count = info.MaxCount - remaining;
  if (inputItemsIndicator != nullptr)
    inputItemsIndicator->UpdateItem(id, remaining);
}

void MultipleItemsDemandController::DisableLine(const std::string& id) {
  for (auto& info : itemInfos_)
    if (info.Id == id)
      info.Count = info.MaxCount;
  if (inputItemsIndicator != nullptr)
    inputItemsIndicator->DisableItem(id);
}

void MultipleItemsDemandController::ShowIndicator() {
  if (inputItemsIndicator == nullptr)
    return;
  std::vector<MultipleItemsIndicatorBehaviour::ItemLine> items;
  for (const auto& [id, count] : *inputRequirements_)
    items.emplace_back(id, count, count);
  inputItemsIndicator->Initialise(items);
}

void MultipleItemsDemandController::SetState(world::ObjectState state) {
  if (StateMachineController() != nullptr)
    StateMachineController()->SetState(state);
}

}  // namespace zorrel::stations
