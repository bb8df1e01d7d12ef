/*
 * Finishes a start-up step by whichever comes first, an outside call to Complete or a delayed
 * give-up, with isFinished keeping the later one from completing it again.
 */
#include "services/ads/MediationPrivacyLoadingTask.h"

#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"

namespace zorrel::services {

void MediationPrivacyLoadingTask::Activate() {
  core::LoadingTask::Activate();
  if (!isFinished)
    GiveUpLater().Forget();
}

void MediationPrivacyLoadingTask::Complete() {
  if (!isFinished)
    CompleteTask();
}

async::Task<> MediationPrivacyLoadingTask::GiveUpLater() {
  co_await async::Delay(static_cast<float>(TIMEOUT_SECONDS), async::DelayType::Realtime,
                        Lifetime());
  // Complete may have run during the wait, so the flag is read again here.
  if (isFinished)
    co_return;
  engine::Debug::LogWarning(
      "[AdsManager]: [Mediation] The ad service has not initialised in 5 s; loading goes on");
  CompleteTask();
}

}  // namespace zorrel::services
