/*
 * Drives a purchasable point from its saved state. InitialisePoiState subscribes OnStateChanged to
 * the record, ChangeState writes the record, and the handler swaps objects, makes the pad and runs
 * the state's Setup hook. Payment is separate: PlaceCurrency just raises the paid sum, and
 * OnPurchaseCompleted has to be called to move the point to Opened. Until a record is bound, the
 * methods that need one do nothing or answer null, zero, false or an empty string.
 */
#include "scene/points/BasePoiObject.h"

#include <fmt/format.h>

#include "core/template/audio/AudioController.h"
#include "core/template/effects/FloatingMessage.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/tween/Tween.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"
#include "scene/level/NavMeshController.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/records/PurchasableData.h"
#include "scene/views/AssetViewHolder.h"

namespace zorrel::scene {

BasePoiObject::~BasePoiObject() = default;

PurchaseAreaBehaviour* BasePoiObject::PurchaseArea() const {
  return purchaseAreaBehaviour_.Get();
}

// Needs the record bound first; without one it returns before subscribing, and has to be called
// again after binding.
void BasePoiObject::InitialisePoiState() {
  IPurchasableObjectData* data = GetPoiData();
  if (data == nullptr)
    return;
  // Guards against a second initialisation appending the same lists again.
  if (!documentEntriesAdded_) {
    documentEntriesAdded_ = true;
    const std::pair<PoiState, const std::vector<engine::GameObject*>*> lists[] = {
        {PoiState::Disabled, &disabledObjects},
        {PoiState::Locked, &lockedObjects},
        {PoiState::Unlocked, &unlockedObjects},
        {PoiState::Opened, &openedObjects}};
    for (const auto& [state, objects] : lists) {
      if (!objects->empty())
        objectsActiveByState.push_back({state, *objects, {}});
    }
  }
  // A record without a state (an older save, a record made in code) starts where its row says;
  // one that has a state keeps it, whatever the row says now.
  if (!data->State.HasValue()) {
    const IPurchaseObjectRecord* row = data->Record();
    // A missing row starts the point as Disabled, just like a row that is not permanently opened.
    data->State.SetValue(row != nullptr && row->IsPermanentOpened() ? PoiState::Opened
                                                                    : PoiState::Disabled);
  }
  // Set before subscribing, so a handler call with this same state sees no change: a point loaded
  // as Opened does not play its opening again.
  CurrentViewState = data->State.Value();
  // One subscription per point: a second initialisation replaces the first, so each change runs
  // the handler once. The handle is the point's own, dropped with it.
  stateSubscription_ = {};
  stateSubscription_ = data->State.Subscribe([this](PoiState state) { OnStateChanged(state); });
}

void BasePoiObject::OnStateChanged(PoiState state) {
  ObjectActiveByState* shown = nullptr;
  for (ObjectActiveByState& entry : objectsActiveByState) {
    if (entry.state == state) {
      // Runs before this state's objects are switched on.
      if (entry.onActive)
        entry.onActive();
      shown = &entry;
    }
    for (engine::GameObject* object : entry.activeObjects) {
      if (object != nullptr)
        object->SetActive(false);
    }
  }
  // Showing waits until every entry has been hidden, so an object listed under both the old and
  // the new state ends up visible.
  if (shown != nullptr) {
    for (engine::GameObject* object : shown->activeObjects) {
      if (object != nullptr)
        object->SetActive(true);
    }
  }
  switch (state) {
    case PoiState::Disabled:
      SetupDisabledState();
      break;
    case PoiState::Locked:
      // The pad is made before the Setup hook, which acts on an existing pad and would otherwise
      // do nothing. A point coming from Locked already has its pad, so the Unlocked case then
      // merely unblocks it.
      CreatePurchaseZone(false);
      SetupLockState();
      break;
    case PoiState::Unlocked:
      CreatePurchaseZone(true);
      SetupUnlockState();
      break;
    case PoiState::Opened:
      SetupOpenState();
      if (CurrentViewState != PoiState::Opened)
        OpenWithAnimation();
      break;
  }
  // Updated last, because the Opened case compares against the state shown before.
  CurrentViewState = state;
}

// Passing false does not lock an Unlocked point again, since ChangeState refuses to go back.
void BasePoiObject::SetUnlockState(bool value) {
  ChangeState(value ? PoiState::Unlocked : PoiState::Locked);
}

void BasePoiObject::SetDisclaimerText(std::string text) {
  disclaimerText = std::move(text);
}

void BasePoiObject::ChangeState(PoiState state) {
  IPurchasableObjectData* data = GetPoiData();
  // Relies on the numeric order of PoiState: from Unlocked (2), a request for Locked (1) is
  // dropped while Opened (3) passes.
  if (data == nullptr || data->State.Value() >= state)
    return;
  data->State.SetValue(state);
}

void BasePoiObject::CreatePurchaseZone(bool animation) {
  if (purchaseAreaBehaviour_.Get() != nullptr)
    return;
  PurchaseAreaBehaviour* pad = PurchaseAreaFactory();
  // The reference stays unset on failure, so a later call tries again.
  if (pad == nullptr) {
    engine::Debug::LogError(
        fmt::format("[BasePoiObject] {0} got no purchase pad", gameObject().name()));
    return;
  }
  purchaseAreaBehaviour_ = pad;
  pad->Initialise(*this, false, false);
  if (animation) {
    pad->EnableWithAnimation();
  } else {
    pad->Enable();
  }
}

// With a marker object, its local x and y scale give the pad's size, and its rotation is not used.
// Without one, the offset is added along world axes, unaffected by the point's rotation: a point
// at (2, 0, 3) with offset (1, 0, 0) puts the pad at (3, 0, 3).
PurchaseAreaBehaviour* BasePoiObject::PurchaseAreaFactory() {
  PurchaseAreaBehaviour* pad = AssetViewHolder::CreateTablePurchaseZone();
  if (pad == nullptr)
    return nullptr;
  if (purchaseGO != nullptr) {
    const glm::vec3 scale = purchaseGO->transform().localScale();
    pad->TransformInitialise(purchaseGO->transform().position(), glm::quat(1, 0, 0, 0),
                             glm::vec2(scale.x, scale.y), 0.06f, 4.5f);
  } else {
    pad->TransformInitialise(transform().position() + purchasePosition, purchaseRotation,
                             purchaseSize, 0.06f, 4.5f);
  }
  return pad;
}

void BasePoiObject::PlaceCurrency(int amount) {
  IPurchasableObjectData* data = GetPoiData();
  if (data == nullptr || IsOpen())
    return;
  if (amount < 0) {
    engine::Debug::LogError(
        fmt::format("[BasePoiObject] {0} refused a payment of {1}", gameObject().name(), amount));
    return;
  }
  // The pad shows what is left to pay: with a price of 100 and 30 paid, a payment of 25 makes 55
  // paid and 45 on the pad.
  data->PlacedCurrencyAmount += amount;
  if (PurchaseAreaBehaviour* pad = purchaseAreaBehaviour_.Get())
    pad->SetAmount(PriceAmount() - PlacedCurrencyAmount());
}

// The paid sum is not compared with the price here, so the caller must have settled that. Once the
// point is open, a repeated call returns before the sounds play again.
void BasePoiObject::OnPurchaseCompleted() {
  if (GetPoiData() == nullptr || IsOpen() || !HasPriceRow())
    return;
  ChangeState(PoiState::Opened);
  const core::Sounds& sounds = core::AudioController::Sounds();
  core::AudioController::PlaySound(sounds.animalCureSound);
  core::AudioController::PlaySound(sounds.tableOpenSound);
  if (core::AudioController::IsVibrationEnabled())
    core::Vibration::Vibrate(core::AudioController::Vibrations().shortVibration);
}

void BasePoiObject::SetupDisabledState() {
  if (PurchaseAreaBehaviour* pad = purchaseAreaBehaviour_.Get())
    pad->Disable();
}

void BasePoiObject::SetupUnlockState() {
  if (PurchaseAreaBehaviour* pad = purchaseAreaBehaviour_.Get()) {
    pad->Enable();
    pad->SetBlockState(false);
  }
}

void BasePoiObject::SetupLockState() {
  if (PurchaseAreaBehaviour* pad = purchaseAreaBehaviour_.Get()) {
    pad->Enable();
    pad->SetBlockState(true);
  }
}

// Expects the Opened objects to be active already, which OnStateChanged sees to before calling it.
void BasePoiObject::OpenWithAnimation() {
  if (PurchaseAreaBehaviour* pad = purchaseAreaBehaviour_.Get())
    pad->DisableWithAnimation();
  for (ObjectActiveByState& entry : objectsActiveByState) {
    if (entry.state != PoiState::Opened)
      continue;
    for (engine::GameObject* object : entry.activeObjects) {
      if (object == nullptr)
        continue;
      // The obstacle is off while the object grows and returns at full size, just before the
      // rebuild is requested.
      auto* obstacle = object->GetComponent<navigation::NavMeshObstacle>();
      if (obstacle != nullptr)
        obstacle->SetEnabled(false);
      // The pop goes from 0 to 1 in 0.4 seconds, with OutBack overshooting slightly before it
      // settles. It ends at scale 1 whatever the scene had set, so resize such objects through a
      // child or the mesh.
      object->transform().SetLocalScale(glm::vec3(0));
      // The object may be destroyed before the tween ends, so the callback holds a Ref and checks
      // it instead of keeping the raw pointer.
      engine::Ref<engine::GameObject> popped = object;
      tween::DOScale(object->transform(), 1.0f, 0.4f)
          .SetEase(tween::Ease::OutBack)
          .OnComplete([popped] {
            engine::GameObject* shown = popped.Get();
            if (shown == nullptr)
              return;
            if (auto* obstacle = shown->GetComponent<navigation::NavMeshObstacle>())
              obstacle->SetEnabled(true);
            shown->transform().SetLocalScale(glm::vec3(1));
            // Each object asks for its own rebuild, but the controller merges them: if three
            // finish together, the first starts a build and the other two share one follow-up
            // while it runs.
            NavMeshController::RecalculateNavMesh([] {});
          });
    }
    break;
  }
}

void BasePoiObject::OnPlayerEntered() {
  if (CurrentViewState == PoiState::Locked && !disclaimerText.empty())
    core::FloatingMessage::ShowMessage(disclaimerText, 1);
}

// Reads the record rather than CurrentViewState, which lags behind until OnStateChanged finishes.
bool BasePoiObject::IsOpen() const {
  const IPurchasableObjectData* data = GetPoiData();
  return data != nullptr && data->State.Value() == PoiState::Opened;
}

const IPurchaseObjectRecord* BasePoiObject::PriceRow() const {
  const IPurchasableObjectData* data = GetPoiData();
  if (data == nullptr)
    return nullptr;
  const IPurchaseObjectRecord* row = data->Record();
  // The flag is mutable so that this const lookup, repeated by each price query, logs the missing
  // row once per point.
  if (row == nullptr && !loggedMissingRow_) {
    loggedMissingRow_ = true;
    engine::Debug::LogError(fmt::format(
        "[BasePoiObject] {0} (record {1}) has no table row: it has no price and stays closed",
        gameObject().name(), data->Id));
  }
  return row;
}

bool BasePoiObject::HasPriceRow() const {
  return PriceRow() != nullptr;
}

std::string BasePoiObject::PriceCurrencyType() const {
  const IPurchaseObjectRecord* row = PriceRow();
  return row != nullptr ? row->CostType() : std::string();
}

// Zero can also mean that the record or its row is missing, so ask HasPriceRow before treating the
// point as free.
int BasePoiObject::PriceAmount() const {
  const IPurchaseObjectRecord* row = PriceRow();
  return row != nullptr ? row->CostAmount() : 0;
}

int BasePoiObject::PlacedCurrencyAmount() const {
  const IPurchasableObjectData* data = GetPoiData();
  return data != nullptr ? data->PlacedCurrencyAmount : 0;
}

}  // namespace zorrel::scene
