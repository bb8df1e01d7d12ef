// A purchasable point of the world (zone, table, dispenser, upgrade point, level gate): bound to
// one saved record that carries its paid sum and its state. While Locked or Unlocked it shows a
// pad on the floor; the player standing on an unblocked pad pays into it a little at a time, and
// once paid in full it opens with an animation and its owner starts working.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/PoiState.h"

namespace zorrel::scene {

class IPurchasableObjectData;
class IPurchaseObjectRecord;
class PurchaseAreaBehaviour;

// The world objects shown while a point is in one state (every entry's objects are hidden first).
struct ObjectActiveByState {
  PoiState state = PoiState::Disabled;
  std::vector<engine::GameObject*> activeObjects;
  std::function<void()> onActive;
};

class BasePoiObject : public engine::Component {
 public:
  // Configured: where the pad stands (an object marking its place and size, or an offset from
  // the point with a size and a rotation), the per-state objects and the Locked pad's text.
  engine::GameObject* purchaseGO = nullptr;
  glm::vec3 purchasePosition{0};
  glm::vec2 purchaseSize{0};
  glm::quat purchaseRotation{1, 0, 0, 0};
  std::vector<ObjectActiveByState> objectsActiveByState;
  // The scene documents' form of the per-state entries: one list per state, appended after the
  // entries set in code when the point is initialised (Disabled, Locked, Unlocked, Opened).
  std::vector<engine::GameObject*> disabledObjects;
  std::vector<engine::GameObject*> lockedObjects;
  std::vector<engine::GameObject*> unlockedObjects;
  std::vector<engine::GameObject*> openedObjects;
  std::string disclaimerText;
  PoiState CurrentViewState = PoiState::Disabled;

  ~BasePoiObject() override;

  // The bound record, or null before binding.
  virtual IPurchasableObjectData* GetPoiData() const { return nullptr; }
  // Starts following the record's state (a second call replaces the first subscription).
  virtual void InitialisePoiState();
  virtual void SetUnlockState(bool value);
  virtual void SetDisclaimerText(std::string text);
  // Makes and shows the pad once.
  virtual void CreatePurchaseZone(bool animation);
  // Takes a pad from the asset holder and places it.
  virtual PurchaseAreaBehaviour* PurchaseAreaFactory();
  // Books a payment: nothing when open or for a negative amount.
  virtual void PlaceCurrency(int amount);
  // Nothing when open or without its table row; else opens the point.
  virtual void OnPurchaseCompleted();
  virtual void SetupDisabledState();
  virtual void SetupUnlockState();
  virtual void SetupLockState();
  virtual void SetupOpenState() {}
  // Hides the pad and pops in the Opened objects.
  virtual void OpenWithAnimation();
  // A Locked point with a disclaimer shows it.
  virtual void OnPlayerEntered();
  virtual void OnPlayerExited() {}

  // Bought: its saved state is Opened.
  virtual bool IsOpen() const;
  virtual std::string PriceCurrencyType() const;
  virtual int PriceAmount() const;
  // Paid into it so far.
  virtual int PlacedCurrencyAmount() const;
  // Whether its record has its table row: a point whose row is gone (a table changed under a
  // save) has no price, so nobody can pay into it or open it by payment; said once in the log.
  virtual bool HasPriceRow() const;

  // Moves the record's state forward; the same or a smaller state is ignored.
  void ChangeState(PoiState state);
  // The point's pad, null until first needed.
  PurchaseAreaBehaviour* PurchaseArea() const;

 protected:
  engine::Ref<PurchaseAreaBehaviour> purchaseAreaBehaviour_;

 private:
  void OnStateChanged(PoiState state);
  const IPurchaseObjectRecord* PriceRow() const;

  Subscription stateSubscription_;
  bool documentEntriesAdded_ = false;
  mutable bool loggedMissingRow_ = false;
};
ZORREL_REFLECT(BasePoiObject, purchaseGO, purchasePosition, purchaseSize, disabledObjects,
               lockedObjects, unlockedObjects, openedObjects, disclaimerText)

// A point over a saved record of type TData.
template <class TData>
class BasePoiObjectOf : public BasePoiObject {
 public:
  TData* Data = nullptr;

  IPurchasableObjectData* GetPoiData() const override { return Data; }
  engine::Transform& Transform() const { return transform(); }
  virtual void BindData(TData& data) { Data = &data; }
};

}  // namespace zorrel::scene
