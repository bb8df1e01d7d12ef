#include "scene/zones/Zone.h"

#include <gtest/gtest.h>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/signals/ProjectSignals.h"
#include "tests/scene/points/PointFixture.h"
#include "tests/support/world/WorldFakes.h"

namespace zorrel::scene {
namespace {

class ZoneTest : public point_test::PointFixture {
 protected:
  ZoneTest() {
    bus.DeclareSignal<UnlockZoneSignal>();
    unlocks = bus.Subscribe<UnlockZoneSignal>(
        [this](const UnlockZoneSignal& signal) { unlocked.push_back(signal.ZoneId); });
  }

  // A zone over the i-th record, its row priced 40 Coin (permanently open when asked).
  Zone& MakeZone(int i, bool permanent, glm::vec3 position) {
    rows[i].ZoneId = i;
    rows[i].ZoneCostType = "Coin";
    rows[i].ZoneCostAmount = 40;
    rows[i].ZoneIsPermanentOpened = permanent;
    records[i].Id = i;
    records[i].ZoneRecord = &rows[i];
    records[i].State.SetValue(permanent ? PoiState::Opened : PoiState::Disabled);
    Zone& zone = Make("Zone " + std::to_string(i)).AddComponent<Zone>();
    zone.transform().SetPosition(position);
    return zone;
  }
  void Bind(Zone& zone, int i, const CameraRecord* camera = nullptr) {
    zone.BindData(records[i], camera, container, wallet, bus);
  }

  ZoneRecord rows[2];
  ZoneData records[2];
  di::Container container;
  di::SignalBus bus;
  testing::FakeWallet wallet;
  std::vector<int> unlocked;
  Subscription unlocks;
};

TEST_F(ZoneTest, AnOpenZoneNamesWhereItsClosedNeighboursPadStands) {
  Zone& first = MakeZone(0, true, {0, 0, 0});
  Zone& second = MakeZone(1, false, {20, 0, 0});
  engine::GameObject& place = Make("Zone 0/Zone 1 Pad");
  place.transform().SetPosition({8, 0, 3});
  first.zonePurchaseTransforms = {&place.transform()};
  first.linkedZones = {&second};
  Bind(first, 0);
  Bind(second, 1);
  first.Initialise();
  second.Initialise();
  EXPECT_EQ(second.ZonePurchaseTransform, &place.transform());

  second.SetUnlockState(true);
  PurchaseAreaBehaviour* pad = second.PurchaseArea();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->transform().position(), glm::vec3(8, 0, 3));
  EXPECT_EQ(pad->amountText->text(), "40");
}

TEST_F(ZoneTest, AClosedZoneNobodyPlacedPutsItsPadAtItselfAndSaysSo) {
  engine::LogCapture log;
  Zone& zone = MakeZone(1, false, {20, 0, 5});
  Bind(zone, 1);
  zone.Initialise();
  zone.SetUnlockState(true);
  ASSERT_NE(zone.PurchaseArea(), nullptr);
  EXPECT_EQ(zone.PurchaseArea()->transform().position(), glm::vec3(20, 0, 5));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "No open neighbour names a pad place"));
}

TEST_F(ZoneTest, PurchaseCaseListsOfOtherLengthsPairTheShorter) {
  engine::LogCapture log;
  Zone& first = MakeZone(0, true, {0, 0, 0});
  Zone& second = MakeZone(1, false, {20, 0, 0});
  engine::GameObject& place = Make("Place");
  first.zonePurchaseTransforms = {&place.transform(), nullptr};
  first.linkedZones = {&second};
  Bind(first, 0);
  ASSERT_EQ(first.zonePurchaseCases.size(), 1u);
  EXPECT_EQ(first.zonePurchaseCases[0].linkedZone, &second);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "names 2 pad places for 1 zones"));
}

TEST_F(ZoneTest, BuyingAZoneFiresOneSignalHoweverOftenItIsCompleted) {
  Zone& zone = MakeZone(1, false, {0, 0, 0});
  engine::GameObject& floor = Make("Floor");
  engine::GameObject& fence = Make("Fence");
  zone.openedObjects = {&floor};
  zone.disabledObjects = {&fence};
  Bind(zone, 1);
  zone.Initialise();
  EXPECT_TRUE(fence.activeSelf());
  EXPECT_FALSE(floor.activeSelf());
  zone.SetUnlockState(true);

  zone.PlaceCurrency(40);
  zone.OnPurchaseCompleted();
  zone.OnPurchaseCompleted();  // the ad button after the last payment
  EXPECT_EQ(unlocked, (std::vector<int>{1}));
  EXPECT_EQ(records[1].State.Value(), PoiState::Opened);
  EXPECT_TRUE(floor.activeSelf());
  EXPECT_FALSE(fence.activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(zone.PurchaseArea()->gameObject().activeSelf());  // shrunk away
  EXPECT_EQ(floor.transform().localScale(), glm::vec3(1));
}

TEST_F(ZoneTest, TheCameraRowPlacesTheZoneCamera) {
  Zone& zone = MakeZone(0, true, {0, 0, 0});
  auto& cam = Make("Cam").AddComponent<render::VirtualCamera>();
  zone.zoneCam = &cam;
  CameraRecord camera;
  camera.PositionX = 1;
  camera.PositionY = 12;
  camera.PositionZ = -8;
  camera.LensFOV = 38;
  camera.FollowOffsetY = 10;
  Bind(zone, 0, &camera);
  EXPECT_EQ(cam.transform().position(), glm::vec3(1, 12, -8));
  EXPECT_EQ(cam.fieldOfView, 38);
  EXPECT_EQ(cam.followOffset, glm::vec3(0, 10, 0));
}

TEST_F(ZoneTest, MoneyForAZoneWithoutStackIsLogged) {
  engine::LogCapture log;
  Zone& zone = MakeZone(0, true, {0, 0, 0});
  Bind(zone, 0);
  zone.OnMoneyAdded(12);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no money stack: 12 money is lost"));
}

}  // namespace
}  // namespace zorrel::scene
