/*
 * Hands out unload operations that complete at once outside a frame, or together in one
 * end-of-frame hook.
 */
#include "platform/engine/Resources.h"

#include <utility>
#include <vector>

#include "platform/engine/Host.h"

namespace zorrel::engine {

namespace {
struct PendingUnloads {
  std::vector<std::shared_ptr<AsyncOperation>> operations;
  Subscription hook;
  int total = 0;
};
}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  Host& host = Host::Current();
  auto& pending = host.Get<PendingUnloads>();
  ++pending.total;
  auto operation = std::make_shared<AsyncOperation>();
  auto finish = [](AsyncOperation& op) {
    op.progress_ = 1;
    op.done_ = true;
    op.completed_.Invoke(op);
  };
  if (!host.IsInFrame()) {
    finish(*operation);
    return operation;
  }
  pending.operations.push_back(operation);
  // The hook is added once and serves later requests too.
  if (!pending.hook) {
    pending.hook = host.AddHook(FramePhase::EndOfFrame, [&pending, finish] {
      // The list is moved out first because a completion callback may ask for another unload,
      // which would append to the list being walked.
      auto done = std::move(pending.operations);
      pending.operations.clear();
      for (auto& op : done)
        finish(*op);
    });
  }
  return operation;
}

int Resources::unloadCount() {
  return Host::Current().Get<PendingUnloads>().total;
}

}  // namespace zorrel::engine
