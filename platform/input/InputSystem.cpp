/*
 * Turns queued touch and key events into the state the game reads during a frame. Feeding calls
 * only fill pending_ or scheduled_; touches, pointer and keys stay unchanged until ApplyFrame runs
 * in the host's input phase. It ages last frame's state, applies the due scheduled events and then
 * the pending ones, and finally tells the subscribers. One-frame flags last until the next
 * ApplyFrame, so a second call within a frame would wipe them.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/engine/Host.h"

namespace zorrel::input {

InputSystem::InputSystem() {
  auto& host = engine::Host::Current();
  // The callback keeps the addresses of this object and the host, so the system must stay where it
  // was built.
  hook_ = host.AddHook(engine::FramePhase::Input,
                       [this, &host] { ApplyFrame(host.time().unscaledTime); });
}

InputSystem& InputSystem::Current() {
  return engine::Host::Current().Get<InputSystem>();
}

void InputSystem::Down(glm::vec2 position, int finger) {
  pending_.push_back({.kind = InputEvent::Kind::Down, .finger = finger, .position = position});
}
void InputSystem::Move(glm::vec2 position, int finger) {
  pending_.push_back({.kind = InputEvent::Kind::Move, .finger = finger, .position = position});
}
void InputSystem::Up(glm::vec2 position, int finger) {
  pending_.push_back({.kind = InputEvent::Kind::Up, .finger = finger, .position = position});
}
void InputSystem::Cancel(int finger) {
  pending_.push_back({.kind = InputEvent::Kind::Cancel, .finger = finger, .hasPosition = false});
}
void InputSystem::PressKey(KeyCode key) {
  pending_.push_back({.kind = InputEvent::Kind::KeyPress, .key = key});
}

void InputSystem::Schedule(InputEvent event) {
  InsertInTimeOrder(scheduled_, event);
}

void InputSystem::Schedule(const InputScript& script) {
  for (const auto& event : script.Events())
    Schedule(event);
}

const Touch* InputSystem::FindTouch(int finger) const {
  for (const auto& touch : touches_) {
    if (touch.fingerId == finger)
      return &touch;
  }
  return nullptr;
}

Touch* InputSystem::FindTouchMutable(int finger) {
  return const_cast<Touch*>(static_cast<const InputSystem*>(this)->FindTouch(finger));
}

void InputSystem::ApplyFrame(double now) {
  // What happened last frame becomes the past: lifted fingers leave, the rest hold still.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {0, 0};
  }
  for (auto& key : keys_)
    key.down = key.up = false;
  primary_.wentDown = primary_.wentUp = false;
  primary_.delta = {0, 0};
  // The finger id outlives the lift by one frame, so readers can still tell which finger went up
  // while wentUp is set.
  if (!primary_.pressed)
    primary_.fingerId = -1;

  // Scheduled events that are due, then the ones fed directly, in the order given.
  frame_.clear();
  // The small margin lets rounding in the clock pass: an event at 0.30000000000000004 is already
  // due when now is 0.3.
  auto due = std::upper_bound(scheduled_.begin(), scheduled_.end(), now + 1e-9,
                              [](double t, const InputEvent& e) { return t < e.time; });
  frame_.insert(frame_.end(), scheduled_.begin(), due);
  scheduled_.erase(scheduled_.begin(), due);
  frame_.insert(frame_.end(), pending_.begin(), pending_.end());
  // Must be emptied before the loop, because Apply adds the key releases of the next frame to this
  // same list. Looping over the copy in frame_ keeps those out of the current frame.
  pending_.clear();

  for (const auto& event : frame_)
    Apply(event, pending_);
  // Events that a handler feeds from here land in pending_ and so wait for the next frame.
  applied_.Invoke();
}

void InputSystem::Apply(const InputEvent& event, std::vector<InputEvent>& nextFrame) {
  using Kind = InputEvent::Kind;
  const bool isPrimary = primary_.fingerId == event.finger;
  switch (event.kind) {
    case Kind::Down: {
      if (Touch* existing = FindTouchMutable(event.finger)) {
        const bool lifted =
            existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled;
        if (!lifted)
          return;  // a finger cannot go down twice
        // The finger was lifted earlier in this same frame, so its old touch makes way for the new
        // one and a finger never has two entries.
        std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == event.finger; });
      }
      touches_.push_back({.fingerId = event.finger,
                          .position = event.position,
                          .rawPosition = event.position,
                          .phase = TouchPhase::Began});
      // Only the primary pointer is asked, not the other touches. If finger 0 lifts while finger 1
      // is held, finger 1 does not take over, but a newly pressed finger 2 becomes primary.
      if (!primary_.pressed) {
        primary_.pressed = true;
        primary_.wentDown = true;
        primary_.fingerId = event.finger;
        // The jump to the new press counts as movement: with the pointer last at (100, 100), a
        // down at (300, 100) and a move to (310, 100) in one frame give a delta of (210, 0).
        primary_.delta += event.position - primary_.position;
        primary_.position = primary_.pressPosition = event.position;
      }
      return;
    }
    case Kind::Move:
    case Kind::Up:
    case Kind::Cancel: {
      Touch* touch = FindTouchMutable(event.finger);
      if (touch == nullptr || touch->phase == TouchPhase::Ended ||
          touch->phase == TouchPhase::Canceled) {
        return;  // nothing is down under that finger
      }
      if (event.hasPosition && event.position != touch->position) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that goes down and moves in one frame still reads as Began, with its movement in
        // deltaPosition.
        if (touch->phase != TouchPhase::Began)
          touch->phase = TouchPhase::Moved;
        if (isPrimary && primary_.pressed) {
          primary_.delta += event.position - primary_.position;
          primary_.position = event.position;
        }
      }
      if (event.kind == Kind::Move)
        return;
      // An up or cancel has applied its last movement by now. The touch stays listed until the
      // next frame, so a tap within one frame is seen as Ended, with wentDown and wentUp both set.
      touch->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (isPrimary && primary_.pressed) {
        primary_.pressed = false;
        primary_.wentUp = true;
      }
      return;
    }
    case Kind::KeyDown:
    case Kind::KeyPress: {
      KeyState& key = keys_[Index(event.key)];
      // Only the change from free to held sets down, so repeated key downs do not report a new
      // press.
      if (!key.held) {
        key.held = true;
        key.down = true;
      }
      if (event.kind == Kind::KeyPress) {
        // Releasing at once would leave held false before the game reads it, so the key up is
        // queued for the next frame.
        nextFrame.push_back({.kind = Kind::KeyUp, .key = event.key});
      }
      return;
    }
    case Kind::KeyUp: {
      KeyState& key = keys_[Index(event.key)];
      if (key.held) {
        key.held = false;
        key.up = true;
      }
      return;
    }
  }
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && InputSystem::Current().Primary().wentDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && InputSystem::Current().Primary().pressed;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && InputSystem::Current().Primary().wentUp;
}

}  // namespace zorrel::input
