// Plays a play script through the platform's input as a finger would: before each frame it
// starts the steps that are due and feeds their touches and keys to the input system, the
// joystick as drags from the HUD joystick's centre. A step that cannot be played (an object that
// is not there, a place not reached in time) is reported with its line and the run goes on.
// Between a pause and its resume the game runs no frames, as on a phone: the steps in between
// pass at once, their waits and stays counted as time away, and input steps fail.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/PlayScript.h"
#include "platform/engine/Ref.h"

namespace zorrel::core {
class Joystick;
}  // namespace zorrel::core

namespace zorrel::physics {
class Collider;
}  // namespace zorrel::physics

namespace zorrel::engine {
class FakeClock;
class GameObject;
class Host;
}  // namespace zorrel::engine

namespace zorrel::app {

class PlayRunner {
 public:
  PlayRunner(std::vector<PlayStep> steps, engine::Host& host, engine::FakeClock& clock);

  // Starts and advances the steps due at the present unscaled time; call before each frame.
  void BeforeFrame();
  // Every step has been played.
  bool Finished() const { return next_ >= steps_.size() && !active_; }
  // The game is paused: no frame may run until a resume step (BeforeFrame plays every step up
  // to it without frames).
  bool Paused() const { return paused_; }
  const std::vector<std::string>& Failures() const { return failures_; }

  // How far, in screen pixels, a full push drags the joystick from its centre.
  static constexpr float kFullPush = 400;

 private:
  // True when the active step is over.
  bool Begin(PlayStep& step);
  bool Advance(PlayStep& step);
  void Fail(const PlayStep& step, const std::string& what);
  // The time the steps' `t` is on: game time, and the time the game spent paused.
  double ScriptTime() const;
  // Time that passes while the game is paused: the calendar moves, the game does not.
  void Away(double seconds);
  void Release();
  bool FindJoystickCentre(const PlayStep& step);
  // Keeps a finger on the joystick dragged to `point`: puts it down at the centre first.
  void Hold(glm::vec2 point);
  // The player stands in the target's trigger (or within a step of it when it has none).
  bool Reached(const engine::GameObject& target) const;

  std::vector<PlayStep> steps_;
  engine::Host& host_;
  engine::FakeClock& clock_;
  std::size_t next_ = 0;
  bool active_ = false;
  bool paused_ = false;
  double pausedFor_ = 0;
  double startedAt_ = 0;
  int framesIn_ = 0;
  bool fingerDown_ = false;
  int downAtFrame_ = 0;  // the step's frame the finger went down in
  glm::vec2 centre_{0, 0};
  glm::vec2 fingerAt_{0, 0};
  engine::Ref<core::Joystick> joystick_;  // the HUD joystick found last, while it lives
  mutable std::vector<physics::Collider*> colliders_;  // the walk target's, asked each frame
  engine::Ref<engine::GameObject> target_;             // the walk's target while a walkTo step runs
  std::vector<std::string> failures_;
};

}  // namespace zorrel::app
