// A point over a record and a row written in the test, with the shared view holder handing out
// pads from small templates, and a journal of what the point's view was told.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Graphic.h"
#include "scene/blueprint/IPurchaseObjectRecord.h"
#include "scene/points/BasePoiObject.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/records/PurchasableData.h"
#include "scene/views/AssetViewHolder.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene::point_test {

// The fields are open so that a test can change the row at any time. The getters read them on each
// call, so a new price or currency counts from the next question on.
struct TestRow final : IPurchaseObjectRecord {
  bool permanent = false;
  std::string currency = "Coin";
  int price = 40;
  bool IsPermanentOpened() const override { return permanent; }
  std::string CostType() const override { return currency; }
  int CostAmount() const override { return price; }
};

// The row is borrowed. It stays null until MakePoint sets it, and a null Record() stands for a
// point whose row is gone.
struct TestData final : IPurchasableObjectData {
  const TestRow* row = nullptr;
  const IPurchaseObjectRecord* Record() const override { return row; }
};
// The row pointer is not listed, so a record read from JSON comes back without one and needs
// MakePoint to supply it.
ZORREL_REFLECT(TestData, Id, PlacedCurrencyAmount, State)

// Writes what its view is told into `journal`.
class TestPoint final : public BasePoiObjectOf<TestData> {
 public:
  std::vector<std::string>* journal = nullptr;
  // Unlike the other overrides this one calls no base version, so opening leaves just the journal
  // entry here.
  void SetupOpenState() override { Write("open state"); }
  void OpenWithAnimation() override {
    // Written before the base call, so that anything the base triggers lands after it in the
    // journal.
    Write("open animation");
    BasePoiObject::OpenWithAnimation();
  }
  void SetupDisabledState() override {
    Write("disabled");
    BasePoiObject::SetupDisabledState();
  }
  void SetupLockState() override {
    Write("locked");
    BasePoiObject::SetupLockState();
  }
  void SetupUnlockState() override {
    Write("unlocked");
    BasePoiObject::SetupUnlockState();
  }

 private:
  void Write(const char* what) {
    // A point added without MakePoint has no journal yet, and what its view is told is then
    // dropped.
    if (journal != nullptr)
      journal->push_back(what);
  }
};

// A pad template: amount, fill and block images under a canvas, a trigger.
inline engine::GameObject& MakePadTemplate(std::string_view name) {
  engine::GameObject& pad = engine::GameObject::Create(name);
  pad.SetActive(false);
  auto& area = pad.AddComponent<PurchaseAreaBehaviour>();
  auto& trigger = pad.AddComponent<physics::BoxCollider>();
  trigger.SetTrigger(true);
  engine::GameObject& amount = engine::GameObject::Create("Amount", pad.transform());
  area.amountText = &amount.AddComponent<ui::Text>();
  engine::GameObject& fill = engine::GameObject::Create("Fill", pad.transform());
  area.fillImage = &fill.AddComponent<ui::Image>();
  area.fillImage->SetFillAmount(0);
  engine::GameObject& block = engine::GameObject::Create("Block", pad.transform());
  area.blockImage = &block.AddComponent<ui::Image>();
  engine::GameObject& icon = engine::GameObject::Create("Icon", pad.transform());
  area.currencyImage = &icon.AddComponent<ui::Image>();
  return pad;
}

class PointFixture : public testing::HostFixture {
 protected:
  PointFixture() {
    engine::GameObject& views = Make("Views");
    // The holder is switched on again only after both templates are set, so it is never active
    // without them.
    views.SetActive(false);
    holder = &views.AddComponent<AssetViewHolder>();
    holder->tablePurchaseZoneObject = &MakePadTemplate("PointPad");
    holder->purchaseZoneObject = &MakePadTemplate("ZonePad");
    views.SetActive(true);
  }

  // The point works on the caller's record, so tests read state changes back from `data`. The row
  // is the fixture's single one, shared by all points made here. The journal is attached before
  // BindData so that calls made while binding are recorded too.
  TestPoint& MakePoint(TestData& data, std::string_view name = "Point") {
    data.row = &row;
    TestPoint& point = Make(name).AddComponent<TestPoint>();
    point.journal = &journal;
    point.BindData(data);
    return point;
  }

  AssetViewHolder* holder = nullptr;
  TestRow row;
  std::vector<std::string> journal;
};

}  // namespace zorrel::scene::point_test
