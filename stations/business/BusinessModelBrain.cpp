/*
 * Runs the serving loop of a station: a report of either readiness flag passes through
 * OnReadyReport and ServeCustomer to the Serve coroutine, which treats the head customer, charges
 * and removes them. serving_ allows one serve at a time; requests that arrive meanwhile are noted
 * in two flags and looked at when it ends. Stop cancels the current serve and resets this state,
 * and it runs before each new initialisation, on uninitialising and on destruction.
 */
#include "stations/business/BusinessModelBrain.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/tween/Tween.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "scene/points/BasePoiObject.h"
#include "stations/business/IBusinessCustomerManager.h"
#include "stations/business/IBusinessParts.h"
#include "world/carrying/IItemCarrying.h"
#include "world/demands/IObjectDemand.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessModelBrain>(), true);

// Gives 0 for a missing customer or one that carries nothing, so Serve can compare counts without
// testing for either.
std::size_t CarriedCount(const world::ObjectBrain* customer) {
  const world::IItemCarrying* carrier =
      customer != nullptr ? customer->GetController<world::IItemCarrying>() : nullptr;
  return carrier != nullptr ? carrier->CarryingItemsList().size() : 0;
}
}  // namespace

void BusinessModelBrain::Initialise() {
  if (initialised_ && IsAlive())
    return;
  // Clears what an earlier life left behind, so old subscriptions and an old serve do not run
  // beside the new ones.
  Stop();
  ObjectBrain::Initialise();
  initialised_ = true;
  businessInputController_ = GetController<IBusinessInputController>();
  businessCustomerManager_ = GetController<IBusinessCustomerManager>();
  if (businessInputController_ == nullptr || businessCustomerManager_ == nullptr) {
    engine::Debug::LogWarning(
        fmt::format("[BusinessModelBrain] {0} has no {1}: it never serves", gameObject().name(),
                    businessInputController_ == nullptr ? "input side" : "customer manager"));
    return;
  }
  // Has to exist before the subscriptions: their first reports can start a serve, and
  // ServeCurrentCustomer does nothing without a source.
  cancellationTokenSource_ = std::make_unique<CancellationSource>();
  // Each report of either flag is a chance to serve; the first reports come at once.
  inputReady_ = businessInputController_->IsBusinessInputReady().Subscribe(
      [this](const bool&) { OnReadyReport(); });
  customerReady_ = businessCustomerManager_->IsCustomerReady().Subscribe(
      [this](const bool&) { OnReadyReport(); });
}

void BusinessModelBrain::OrderControllers(std::vector<world::IInitObjectController*>& controllers) {
  // The first match decides, so a component with several roles gets the lowest rank. A
  // BusinessItemStorage gets 2 and a BusinessPackingItem 3.
  auto rank = [](world::IInitObjectController* controller) {
    if (dynamic_cast<scene::BasePoiObject*>(controller) != nullptr)
      return 0;
    if (dynamic_cast<IBusinessCustomerManager*>(controller) != nullptr)
      return 1;
    if (dynamic_cast<IBusinessInputController*>(controller) != nullptr)
      return 2;
    if (dynamic_cast<IBusinessProcessor*>(controller) != nullptr)
      return 3;
    if (dynamic_cast<IBusinessOutputController*>(controller) != nullptr)
      return 4;
    return 5;
  };
  std::stable_sort(controllers.begin(), controllers.end(),
                   [&](world::IInitObjectController* a, world::IInitObjectController* b) {
                     return rank(a) < rank(b);
                   });
}

void BusinessModelBrain::UnInitialise() {
  Stop();
  initialised_ = false;
  ObjectBrain::UnInitialise();
}

void BusinessModelBrain::Stop() {
  // The flags are let go first, so nothing that changes while the serve is being cancelled can
  // start another.
  inputReady_ = {};
  customerReady_ = {};
  core::TweenCasePtr again = std::move(serveAgain_);
  if (again != nullptr)
    again->Kill();
  if (cancellationTokenSource_ != nullptr) {
    // The member is emptied before Cancel, so code that runs during the cancelling finds no source
    // and cannot begin a serve.
    std::unique_ptr<CancellationSource> source = std::move(cancellationTokenSource_);
    source->Cancel();
  }
  // A serve of the old source ends without touching the station.
  serving_ = false;
  reportDuringServe_ = false;
  directDuringServe_ = false;
}

bool BusinessModelBrain::IsReadyToServe() const {
  return businessInputController_ != nullptr && businessCustomerManager_ != nullptr &&
         businessInputController_->IsBusinessInputReady().Value() &&
         businessCustomerManager_->IsCustomerReady().Value();
}

void BusinessModelBrain::OnReadyReport() {
  if (serving_) {
    reportDuringServe_ = true;
    return;
  }
  ServeCustomer();
}

void BusinessModelBrain::ServeCustomer() {
  if (serving_) {
    reportDuringServe_ = true;
    return;
  }
  if (IsReadyToServe())
    ServeCurrentCustomer();
}

// Without a source the station is stopped or lacks a part, and the call is dropped rather than
// kept for later.
void BusinessModelBrain::ServeCurrentCustomer() {
  if (serving_) {
    directDuringServe_ = true;
    return;
  }
  if (cancellationTokenSource_ == nullptr || businessCustomerManager_ == nullptr)
    return;
  Serve().Forget();
}

async::Task<> BusinessModelBrain::Serve() {
  serving_ = true;
  const CancellationToken token = cancellationTokenSource_->Token();
  bool served = false;
  bool handedSomething = false;
  try {
    IBusinessProcessor* processor = GetController<IBusinessProcessor>();
    if (processor != nullptr) {
      engine::Ref<world::ObjectBrain> customer = businessCustomerManager_->GetNextCustomer();
      // Customers are reused, so a live pointer is not enough: if the life was 4 before the wait
      // and is 5 after it, this is another customer in the same object.
      const int life = customer.Get() != nullptr ? customer.Get()->LifeIndex() : 0;
      const std::size_t carriedBefore = CarriedCount(customer.Get());
      served = co_await processor->TreatCustomer(customer.Get(), token);
      // Leaves without clearing serving_: Stop has already done so, and by now the flag may belong
      // to a newer serve.
      if (token.IsCancelled())
        co_return;
      // A customer gone or begun again meanwhile is neither charged nor removed.
      world::ObjectBrain* still = customer.Get();
      if (still != nullptr && still->LifeIndex() == life) {
        if (served) {
          if (auto* output = GetController<IBusinessOutputController>())
            output->Charge(*still);
          businessCustomerManager_->RemoveCustomer(*still);
          world::IObjectDemand* demand = world::DemandOf(still);
          if (demand != nullptr && demand->IsTreated())
            still->GetObjectStateMachineController().SetState(treatedState);
        } else {
          // The customer is not finished but took something, for example 2 items before and 3 now;
          // this decides below whether to try again.
          handedSomething = CarriedCount(still) > carriedBefore;
        }
      }
    }
  } catch (const async::Canceled&) {
    // Cancelling skips the code below for the same reason as the early return above. Other errors
    // are logged and fall through, so one failed serve does not leave the station marked as busy.
    throw;
  } catch (const std::exception& error) {
    engine::Debug::LogException(fmt::format("[BusinessModelBrain] {0}: serve failed: {1}",
                                            gameObject().name(), error.what()));
  }
  // All three flags are cleared before the next serve starts, because that serve sets them anew
  // and may run in part inside the calls below.
  serving_ = false;
  const bool direct = std::exchange(directDuringServe_, false);
  const bool report = std::exchange(reportDuringServe_, false);
  // A direct request goes first since it skips the readiness test; a report noted in the same
  // serve is covered by that run.
  if (direct) {
    ServeCurrentCustomer();
  } else if (report) {
    ServeCustomer();
  } else if (!served && handedSomething) {
    // The head still wants more of what it was given one of: no flag will report again, so
    // the station looks again next frame.
    serveAgain_ = core::Tween::NextFrame([this] {
      serveAgain_ = nullptr;
      ServeCustomer();
    });
  }
}

void BusinessModelBrain::OnDestroy() {
  Stop();
}

}  // namespace zorrel::stations
