#include "platform/async/Scheduler.h"

namespace zorrel::async::detail {

void Scheduler::List::Run() {
  if (head == nullptr)
    return;
  // A marker at the tail ends the pass: whatever joins behind it waits for the next frame.
  WaitNode marker;
  PushBack(marker);
  cursor = head;
  while (cursor != &marker) {
    WaitNode& node = *cursor;
    cursor = node.next;
    if (node.poll(node)) {
      Unlink(node);
      node.onCancel.Reset();
      node.handle.resume();
    }
  }
  cursor = nullptr;
  Unlink(marker);
}

Scheduler::Scheduler() {
  engine::Host& host = engine::Host::Current();
  updateHook_ = host.AddHook(engine::FramePhase::Update, [this] { update_.Run(); });
  endOfFrameHook_ = host.AddHook(engine::FramePhase::EndOfFrame, [this] { endOfFrame_.Run(); });
}

Scheduler::~Scheduler() {
  updateHook_.Reset();
  endOfFrameHook_.Reset();
  // The run is over: every wait still pending is cancelled, so its coroutine unwinds and its
  // frame is freed instead of leaking with whatever it holds.
  for (List* list : {&update_, &endOfFrame_}) {
    while (list->head != nullptr) {
      WaitNode& node = *list->head;
      list->Unlink(node);
      node.onCancel.Reset();
      node.canceled = true;
      node.handle.resume();
    }
  }
}

void Scheduler::Add(WaitNode& node, WaitPhase phase, const CancellationToken& token) {
  List& list = ListOf(phase);
  list.PushBack(node);
  node.list = &list;
  if (token.CanBeCancelled()) {
    token.OnCancelled(
        node.onCancel,
        [](void* waiting) {
          WaitNode& node = *static_cast<WaitNode*>(waiting);
          node.list->Unlink(node);
          node.canceled = true;
          node.handle.resume();
        },
        &node);
  }
}

}  // namespace zorrel::async::detail
