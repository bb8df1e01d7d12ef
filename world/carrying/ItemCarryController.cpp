/*
 * Keeps a bottom-first stack of item cases under the actor's storage anchor, each holder raised by
 * the model heights below it. Signals or direct calls add and remove cases; removals go through
 * TakeOut, after which the caller restacks with RegroupItems or resets with ClearWhenEmpty. The
 * list, the carrying flag and the total height describe one state and must change together. Adding
 * an item first makes the actor drop its animals. The late update lines views up with their
 * holders and stops ticking once they are settled.
 */
#include "world/carrying/ItemCarryController.h"

#include <fmt/format.h>

#include "core/tween/TweenExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "scene/blueprint/ItemRecord.h"
#include "world/couriers/ShipperPickingStateBehaviours.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ItemCarryController>(), true);
constexpr float kLowerHandsDuration = 0.3f;
}  // namespace

void ItemCarryController::Initialize() {
  // A new life starts with empty hands: whatever the last one left is used up.
  RemoveItems(false);
  // TakeOut refreshes the label only when something was carried, so a start with an empty stack
  // needs this call.
  UpdateItemUIText();
}

void ItemCarryController::Uninitialize() {
  RemoveItems(true);
}

void ItemCarryController::OnDisable() {
  // A carrier torn down takes its stack with it: nothing can be moved out of a dying tree.
  if (!gameObject().IsDestroying())
    RemoveItems(true);
}

void ItemCarryController::RegisterEvent(IObjectObserver& observer) {
  subscriptions_.clear();
  subscriptions_.push_back(observer.Subscribe<DropAllItemSignal>(
      [this](DropAllItemSignal& signal) { RemoveItems(signal.IsDisableHands); }));
  subscriptions_.push_back(observer.Subscribe<ChangeStorageTransformSignal>(
      [this](ChangeStorageTransformSignal& signal) {
        OnChangeStorageTransform(signal.StorageTransform);
      }));
  subscriptions_.push_back(observer.Subscribe<TakeItemSignal>(
      [this](TakeItemSignal& signal) { TakeItem(signal.ItemStorage); }));
  // Ownership moves out of the signal into the stack, so the signal's ItemStorage is null
  // afterwards.
  subscriptions_.push_back(observer.Subscribe<ReceiveItemSignal>(
      [this](ReceiveItemSignal& signal) { AddItemStorageCase(std::move(signal.ItemStorage)); }));
  subscriptions_.push_back(observer.Subscribe<PayInventoryItemSignal>(
      [this](PayInventoryItemSignal& signal) { PayItem(signal.ItemId, signal.ItemNumber); }));
}

// Falls back to this object's own transform when there is no brain or it has no storage point, so
// the result is never null.
engine::Transform* ItemCarryController::Anchor() const {
  HumanObjectBrain* brain = ObjectBrain();
  if (brain != nullptr && brain->StorageTransform() != nullptr)
    return brain->StorageTransform();
  return &transform();
}

// Without a brain or without the stat, the actor can hold one item.
float ItemCarryController::Capacity() const {
  HumanObjectBrain* brain = ObjectBrain();
  if (brain == nullptr || !brain->GetStatContainer().HasStat(StatType::ItemCarryCapacity))
    return 1;
  return brain->GetStatContainer().GetStatValue(StatType::ItemCarryCapacity);
}

int ItemCarryController::GetRemainingCapacity() const {
  // The cast drops the fraction: capacity 2.5 leaves 1 after one item and 0 after two. The result
  // is negative when the capacity has sunk below the amount carried.
  return static_cast<int>(Capacity() - static_cast<float>(carryingItemsList_.size()));
}

float ItemCarryController::GetPickupDuration() const {
  HumanObjectBrain* brain = ObjectBrain();
  return brain != nullptr ? brain->GetStatContainer().GetStatValue(StatType::ItemPickupDuration)
                          : 0.0f;
}

bool ItemCarryController::HasItem(const std::string& itemType) const {
  return FindTop(itemType) >= 0;
}

int ItemCarryController::FindTop(const std::string& itemType) const {
  // Searches from the top down, so of several items of one type the last one stacked is found.
  for (int i = static_cast<int>(carryingItemsList_.size()) - 1; i >= 0; --i) {
    if (carryingItemsList_[static_cast<std::size_t>(i)]->ItemType() == itemType)
      return i;
  }
  return -1;
}

// Takes ownership and stacks the case on top. Capacity is not checked here, so a caller that must
// respect it asks HasFreeSpace first. A null case is ignored before any animal is dropped.
void ItemCarryController::AddItemStorageCase(std::unique_ptr<ItemStorageCase> itemCase) {
  if (!itemCase)
    return;
  HumanObjectBrain* brain = ObjectBrain();
  // The drop comes before the hands are raised, since a drop that lowers them would otherwise undo
  // EnableHands.
  if (brain != nullptr)
    brain->Dispatch(DropAllObjectSignal{});
  if (brain != nullptr && !CompareTag("Player"))
    brain->EnableHands(0);
  // This detaches the holder from its parent, so it must come before the holder is put under the
  // anchor; afterwards it would pull the item off the stack again.
  itemCase->MarkAsPicked(true);
  if (engine::GameObject* holder = itemCase->StorageObject()) {
    engine::Transform& t = holder->transform();
    t.SetParent(Anchor(), false);
    // The height so far is the base of the new item: on top of items 0.4 and 0.3 high, the holder
    // sits at 0.7.
    t.SetLocalPosition({0, carryingItemsHeight_, 0});
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
    holder->SetActive(true);
    if (engine::GameObject* view = itemCase->ItemObject()) {
      engine::Transform& v = view->transform();
      v.SetParent(&t, false);
      v.SetLocalPosition(glm::vec3(0));
      v.SetLocalRotation(glm::quat(1, 0, 0, 0));
      // The view starts at scale 0 and grows to 1; the case keeps the tween so that it can kill it
      // when it is reset.
      v.SetLocalScale(glm::vec3(0));
      core::TweenCasePtr tween = core::TweenExtensions::DOScale(v, 1.0f, 0.2f);
      if (tween) {
        tween->SetEasing(core::Ease::Type::BackOut);
        itemCase->SetViewTween(std::move(tween));
      }
      view->SetActive(true);
    }
  }
  itemCase->SetIndex(static_cast<int>(carryingItemsList_.size()));
  // Listening calls PlacementChanged at once, which turns ticking back on for the new view.
  itemCase->ListenToView(this);
  // Read now, because itemCase is null once it has been moved into the list.
  const float height = itemCase->ModelHeight();
  const scene::ItemRecord* record = itemCase->ItemRecord();
  engine::GameObject* holder = itemCase->StorageObject();
  carryingItemsList_.push_back(std::move(itemCase));
  isItemsCarrying_ = true;
  carryingItemsHeight_ += height;
  if (brain != nullptr) {
    AddedItemToStorageSignal added;
    added.ItemRecord = record;
    brain->Dispatch(added);
  }
  UpdateItemUIText();
  if (txtMaxCarryCapacity != nullptr && holder != nullptr) {
    txtMaxCarryCapacity->transform().SetPosition(holder->transform().position() +
                                                 glm::vec3(0, 1, 0) * height);
    txtMaxCarryCapacity->SetActive(true);
  }
}

// The index must be valid. Indexes, offsets and total height of the remaining cases are stale
// until the caller runs RegroupItems or ClearWhenEmpty.
std::unique_ptr<ItemStorageCase> ItemCarryController::TakeOut(int index) {
  auto at = carryingItemsList_.begin() + index;
  std::unique_ptr<ItemStorageCase> taken = std::move(*at);
  carryingItemsList_.erase(at);
  // The case may go on to another owner, so its view must no longer wake this controller.
  taken->ListenToView(nullptr);
  UpdateItemUIText();
  return taken;
}

void ItemCarryController::ClearWhenEmpty(float handsDuration) {
  carryingItemsHeight_ = 0;
  isItemsCarrying_ = false;
  // A negative duration means the hands stay as they are.
  if (HumanObjectBrain* brain = ObjectBrain(); brain != nullptr && handsDuration >= 0)
    brain->DisableHands(handsDuration);
}

bool ItemCarryController::RemoveItem(const std::string& itemType,
                                     std::unique_ptr<ItemStorageCase>& out) {
  // Cleared before the search, so a failed call leaves the caller with an empty pointer.
  out.reset();
  const int index = FindTop(itemType);
  if (index < 0)
    return false;
  carryingItemsList_[static_cast<std::size_t>(index)]->MarkAsPicked(false);
  out = TakeOut(index);
  if (!carryingItemsList_.empty()) {
    RegroupItems();
  } else {
    ClearWhenEmpty(kLowerHandsDuration);
    if (txtMaxCarryCapacity != nullptr)
      txtMaxCarryCapacity->SetActive(false);
  }
  // Sent when the list and height are up to date: taking one of three items reports a RemainAmount
  // of 2.
  if (HumanObjectBrain* brain = ObjectBrain()) {
    RemovedItemFromStorageSignal removed;
    removed.ItemRecord = out->ItemRecord();
    removed.RemainAmount = static_cast<int>(carryingItemsList_.size());
    brain->Dispatch(removed);
  }
  return true;
}

bool ItemCarryController::RemoveItem(const std::string& itemType) {
  std::unique_ptr<ItemStorageCase> removed;
  if (!RemoveItem(itemType, removed))
    return false;
  removed->Reset();
  return true;
}

// Pays with what there is: asked for 3 with 2 carried, it uses up both and stops. An itemNumber of
// zero or less does nothing. No RemovedItemFromStorageSignal is sent here.
void ItemCarryController::PayItem(const std::string& itemType, int itemNumber) {
  for (int paid = 0; paid < itemNumber; ++paid) {
    const int index = FindTop(itemType);
    if (index < 0)
      break;
    TakeOut(index)->Reset();
    if (!carryingItemsList_.empty()) {
      RegroupItems();
    } else {
      ClearWhenEmpty(kLowerHandsDuration);
      if (txtMaxCarryCapacity != nullptr)
        txtMaxCarryCapacity->SetActive(false);
    }
  }
}

void ItemCarryController::RemoveItems(bool disableHands) {
  // Taking from the top shifts no other case, so no restacking is needed in between.
  while (!carryingItemsList_.empty())
    TakeOut(static_cast<int>(carryingItemsList_.size()) - 1)->Reset();
  ClearWhenEmpty(disableHands ? kLowerHandsDuration : -1);
}

// Rebuilds indexes and offsets from the bottom up: with heights 0.4, 0.3 and 0.5, losing the
// middle item puts the last one at 0.4 and makes the total 0.9.
void ItemCarryController::RegroupItems() {
  float height = 0;
  for (std::size_t i = 0; i < carryingItemsList_.size(); ++i) {
    ItemStorageCase& itemCase = *carryingItemsList_[i];
    itemCase.SetIndex(static_cast<int>(i));
    if (engine::GameObject* holder = itemCase.StorageObject())
      holder->transform().SetLocalPosition({0, height, 0});
    height += itemCase.ModelHeight();
  }
  carryingItemsHeight_ = height;
}

void ItemCarryController::OnChangeStorageTransform(engine::Transform* storage) {
  // With empty hands there is nothing to move, and the next item added asks Anchor for its parent
  // anyway.
  if (!isItemsCarrying_ || storage == nullptr)
    return;
  for (auto& itemCase : carryingItemsList_) {
    if (engine::GameObject* holder = itemCase->StorageObject()) {
      holder->transform().SetParent(storage, false);
      holder->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      holder->transform().SetLocalPosition(static_cast<float>(itemCase->Index()) *
                                           HumanObjectBrain::STORAGE_OFFSET);
    }
  }
  if (HumanObjectBrain* brain = ObjectBrain())
    brain->EnableHands(0);
  // Has the last word on positions: offsets summed from the model heights replace the even spacing
  // set above.
  RegroupItems();
}

std::string ItemCarryController::GetItem() const {
  return carryingItemsList_.empty() ? std::string() : carryingItemsList_.back()->ItemType();
}

std::string ItemCarryController::GetItemNumberString() const {
  return fmt::format("{0}/{1}", carryingItemsList_.size(), Capacity());
}

void ItemCarryController::UpdateItemUIText() {
  if (txtMaxCarryCapacityText == nullptr)
    return;
  txtMaxCarryCapacityText->color = GetRemainingCapacity() <= 0 ? fullColor : notFullColor;
  txtMaxCarryCapacityText->SetText(GetItemNumberString());
}

void ItemCarryController::TakeItem(ItemStorageCase* itemCase) {
  ObjectStateMachineController* machine = StateMachineController();
  if (machine == nullptr)
    return;
  auto* picking =
      dynamic_cast<ShipperPickingItemStateBehaviour*>(machine->GetState(ObjectState::PickingItem));
  // Set before the state change, so that the picking state already has its target when it is
  // entered. The pointer is only lent; the case does not join the stack here.
  if (picking != nullptr)
    picking->itemStorage = itemCase;
  machine->SetState(ObjectState::PickingItem);
}

void ItemCarryController::LateUpdate() {
  if (!updateItemsPositionEveryFrame || !isItemsCarrying_)
    return;
  bool settled = true;
  for (const auto& itemCase : carryingItemsList_) {
    // The sync stands left of the && so that it runs for each picked case, even after an earlier
    // one turned out unsettled. A view that had to be moved returns false, which keeps the
    // controller ticking for another look.
    if (itemCase->IsPicked())
      settled = itemCase->SyncViewToStorage() && settled;
  }
  // Nothing to sync until a view is placed again.
  if (settled)
    SetTicking(false);
}

}  // namespace zorrel::world
