// The touches and keys of one run. Tests and the host feed it (events now or at a time of the
// script); each frame's input phase applies what is due, then the game reads it through the
// static `Input` facade the way it would read a phone's touch screen. The first finger down is
// the primary pointer, which also answers the mouse-button queries.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"
#include "platform/input/InputEvent.h"

namespace zorrel::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0, 0};
  glm::vec2 rawPosition{0, 0};  // where the finger went down
  glm::vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

// The primary pointer: the finger that went down while no other was down.
struct Pointer {
  bool pressed = false;   // held
  bool wentDown = false;  // this frame
  bool wentUp = false;    // this frame
  int fingerId = -1;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};  // moved since the last frame
  glm::vec2 pressPosition{0, 0};
};

class InputSystem {
 public:
  // Attaches to the current Host's input phase.
  InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input of the current Host's run.
  static InputSystem& Current();

  // Feeding: applied in the next input phase (or, for scheduled events, the first whose unscaled
  // time has reached theirs). Events of one frame apply in the order given.
  void Down(glm::vec2 position, int finger = 0);
  void Move(glm::vec2 position, int finger = 0);
  void Up(glm::vec2 position, int finger = 0);
  void Cancel(int finger = 0);
  void PressKey(KeyCode key);  // down next frame, up the frame after
  void PressBack() { PressKey(KeyCode::Escape); }
  void Schedule(InputEvent event);
  void Schedule(const InputScript& script);
  std::size_t PendingCount() const { return pending_.size() + scheduled_.size(); }

  // Reading.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const Touch* FindTouch(int finger) const;
  const Pointer& Primary() const { return primary_; }
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }

  // Raised in the input phase after the frame's events have been applied; the UI's event system
  // handles the pointer here, before any component updates.
  Subscription OnApplied(std::function<void()> handler) {
    return applied_.Subscribe(std::move(handler));
  }

  // Applies what is due at `now` (unscaled seconds). The input phase calls it once per frame.
  void ApplyFrame(double now);

 private:
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static constexpr std::size_t kKeyCount = 6;
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  Touch* FindTouchMutable(int finger);
  void Apply(const InputEvent& event, std::vector<InputEvent>& nextFrame);

  std::vector<Touch> touches_;
  Pointer primary_;
  std::array<KeyState, kKeyCount> keys_{};
  std::vector<InputEvent> pending_;    // for the next frame
  std::vector<InputEvent> scheduled_;  // by time, in order
  std::vector<InputEvent> frame_;      // reused each frame
  Event<> applied_;
  Subscription hook_;
};

// The static reading side, as game code reads a touch screen. Mouse button 0 is the primary
// pointer; other buttons are never pressed on a phone.
class Input {
 public:
  static int touchCount() { return InputSystem::Current().TouchCount(); }
  static Touch GetTouch(int index) { return InputSystem::Current().GetTouch(index); }
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition() { return InputSystem::Current().Primary().position; }
  static bool GetKey(KeyCode key) { return InputSystem::Current().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return InputSystem::Current().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return InputSystem::Current().GetKeyUp(key); }
};

}  // namespace zorrel::input
