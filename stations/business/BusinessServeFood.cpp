/*
 * Seats one customer, plays the serving timeline at a speed fitted to the serve time, and answers
 * the awaiting caller through the completion source from serving_. A serve ends by the timeline
 * stopping (true), by the callback given to serving_.Begin, or by destruction (both false), and
 * each way goes through Finish. The stopped_ subscription has to be dropped before a deliberate
 * Stop, or that stop could pass for a finished meal.
 */
#include "stations/business/BusinessServeFood.h"

#include <memory>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/timeline/TimelinePlayerExtensions.h"
#include "stations/business/BusinessDeliveryItem.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessServeFood>(), true);
}  // namespace

bool BusinessServeFood::AcceptCustomerDemand(world::ObjectBrain* customer) {
  return IsDemandMet(customer);
}

async::Task<bool> BusinessServeFood::TreatCustomer(world::ObjectBrain* customer,
                                                   CancellationToken token) {
  auto* human = dynamic_cast<world::HumanObjectBrain*>(customer);
  // The token is read once, before the seat is taken; a serve already under way ends through
  // Finish instead.
  if (token.IsCancelled() || serving_.IsBusy() || human == nullptr)
    co_return false;
  if (timelinePlayer == nullptr) {
    engine::Debug::LogError(
        fmt::format("[BusinessServeFood] {0} has no serving timeline", gameObject().name()));
    co_return false;
  }
  std::shared_ptr<async::CompletionSource<bool>> answer =
      serving_.Begin(*human, [this](world::HumanObjectBrain&) {
        // Dropped before Stop, so the stopped handler cannot answer true for a customer that left
        // early.
        stopped_ = {};
        timelinePlayer->Stop();
        Finish(false);
      });

  engine::Transform& body = human->transform();
  body.SetParent(characterHolder, false);
  // Zero offset, no rotation and unit scale give the customer exactly the holder's pose, whatever
  // its own was before.
  body.SetLocalPosition(glm::vec3(0));
  body.SetLocalRotation(glm::quat(1, 0, 0, 0));
  body.SetLocalScale(glm::vec3(1));

  screens::TimelinePlayerExtensions::Bind(*timelinePlayer, CUSTOMER_TRACK, human->ServerAnimator());
  engine::Transform* storage = human->StorageTransform();
  // Called with null too rather than skipped, because the same player serves one customer after
  // another.
  screens::TimelinePlayerExtensions::Bind(*timelinePlayer, CUSTOMER_STORAGE_TRACK,
                                          storage != nullptr ? &storage->gameObject() : nullptr);

  // A fresh graph from the start, stretched so that it lasts the serve time.
  stopped_ = {};
  timelinePlayer->Stop();
  timelinePlayer->SetTime(0);
  const double duration = timelinePlayer->duration();
  const float serveTime = ServeSpeedOf(ObjectBrain());
  // A timeline of 6 with a serve time of 3 plays at speed 2, and with a serve time of 12 at 0.5.
  // If either is zero or less the speed is 1, which also avoids a division by zero.
  timelinePlayer->speed =
      duration > 0 && serveTime > 0 ? static_cast<float>(duration / serveTime) : 1.0f;
  // Subscribed after the rewinding Stop and before Play, so it hears only the end of this run.
  stopped_ = timelinePlayer->stopped().Subscribe([this](animation::TimelinePlayer&) {
    stopped_ = {};
    Finish(true);
  });
  timelinePlayer->Play();
  co_return co_await *answer;
}

// The customer is fetched before End closes the serve. It may already be null, and End still runs
// so that the table is freed.
void BusinessServeFood::Finish(bool served) {
  if (world::HumanObjectBrain* customer = serving_.Get())
    customer->transform().SetParent(nullptr, true);
  serving_.End(served);
}

void BusinessServeFood::OnDestroy() {
  stopped_ = {};
  Finish(false);
}

}  // namespace zorrel::stations
