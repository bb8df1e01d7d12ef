// A business station of the zone: the hub of a shop counter where customers queue, are served
// and pay. Its parts are found among its components: an input side that says whether it can
// serve, a queue, a processor that serves the head customer and an output that charges. The
// station serves when either readiness flag reports and both hold; the zone hands it its saved
// record before it initialises it.
#pragma once

#include <memory>
#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::stations {

class IBusinessInputController;
class IBusinessCustomerManager;

class BusinessModelBrain : public world::ObjectBrain {
 public:
  // Set in the scene: finds the station's saved record in the zone's.
  int BusinessIndexInZone = 0;
  // The spawner that feeds this station; may be absent.
  scene::HumanCustomerSpawner* humanCustomerSpawner = nullptr;
  // Given to a customer whose demand is met once it is served.
  world::ObjectState treatedState = world::ObjectState::Treated;

  void BindData(scene::BusinessModelData& data) { businessModelData_ = &data; }
  scene::BusinessModelData* BusinessModelData() const { return businessModelData_; }
  scene::HumanCustomerSpawner* HumanCustomerSpawner() const { return humanCustomerSpawner; }

  using ObjectBrain::Initialise;
  // A station already initialised (it stands in two of its zone's lists) is left as it is: one
  // subscription to its flags and one cancellation source.
  void Initialise() override;
  void UnInitialise() override;

  // Both flags hold.
  bool IsReadyToServe() const;
  // Starts a serve when ready; during a serve the station looks again once it ends.
  void ServeCustomer();
  // One serve without the readiness test (the online-order table ends an order through it).
  // During a serve it runs again once that serve ends, so nobody is served twice at once.
  void ServeCurrentCustomer();
  bool IsServing() const { return serving_; }

  void OnDestroy() override;

 protected:
  // Points first (stats and spawner rows in place), then the queue, the input side, the
  // processor and the output; other components after them, each group in the order found.
  void OrderControllers(std::vector<world::IInitObjectController*>& controllers) override;

 private:
  async::Task<> Serve();
  void OnReadyReport();
  // Cancels the serve in progress and forgets the flags.
  void Stop();

  scene::BusinessModelData* businessModelData_ = nullptr;
  IBusinessInputController* businessInputController_ = nullptr;
  IBusinessCustomerManager* businessCustomerManager_ = nullptr;
  std::unique_ptr<CancellationSource> cancellationTokenSource_;
  Subscription inputReady_;
  Subscription customerReady_;
  bool initialised_ = false;
  bool serving_ = false;
  // What came during a serve and is looked at once it ends.
  bool reportDuringServe_ = false;
  bool directDuringServe_ = false;
  core::TweenCasePtr serveAgain_;
};
ZORREL_REFLECT_CLASS(BusinessModelBrain, (reflect::Base<world::ObjectBrain>), BusinessIndexInZone,
                     humanCustomerSpawner, treatedState)

}  // namespace zorrel::stations
