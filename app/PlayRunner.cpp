/*
 * Plays parsed script steps into the running game as touches, back presses and changes of pause
 * and focus. BeforeFrame drives it: it takes the steps in order, gives a due one to Begin and, on
 * later calls, to Advance, until one of them says that the step is over. The touch steps share a
 * single finger, kept in `fingerDown_` and `fingerAt_`, which Begin lifts before it starts another
 * touch. A step that fails adds a text to `failures_` and counts as over, so the script goes on.
 */
#include "app/PlayRunner.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/template/input/Joystick.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "world/player/PlayerController.h"

namespace zorrel::app {
namespace {

using Kind = PlayStep::Kind;

// Standing this close to a target without a trigger counts as there (metres, on the ground).
constexpr float kNearEnough = 0.75f;
// Below this distance on the screen the player is under the target and the push is not changed.
constexpr float kScreenSlack = 1.0f;

double Now() {
  return engine::Time::unscaledTimeAsDouble();
}

input::InputSystem& Input() {
  return input::InputSystem::Current();
}

world::PlayerController* ThePlayer() {
  return world::PlayerController::Current();
}

// Caps the direction at length 1 but keeps a weaker push as it is: (0.5, 0) drags 200 pixels, and
// (3, 4) becomes (0.6, 0.8) and drags (240, 320).
glm::vec2 Push(glm::vec2 direction) {
  const float length = glm::length(direction);
  if (length > 1)
    direction /= length;
  return direction * PlayRunner::kFullPush;
}

}  // namespace

PlayRunner::PlayRunner(std::vector<PlayStep> steps, engine::Host& host, engine::FakeClock& clock)
    : steps_(std::move(steps)), host_(host), clock_(clock) {}

// One call may play several steps: those that end in Begin need no frame, and a step that Advance
// ends lets the next one start at once. While paused, Begin ends every step, so the loop leaves a
// pause only through a resume, a quit or the script's end.
void PlayRunner::BeforeFrame() {
  while (!host_.quitRequested()) {
    if (!active_) {
      if (next_ >= steps_.size())
        return;
      PlayStep& step = steps_[next_];
      // The tolerance absorbs rounding in summed frame times; without it, a sum a hair under 1
      // would start a step at `t` 1 a frame late.
      if (step.time && ScriptTime() + 1e-9 < *step.time) {
        if (!paused_)
          return;
        // No frame will come to end this wait, so it passes as time away. Paused at 9 with a step
        // at 12, it moves the clock by 3 and ScriptTime reaches 12.
        Away(*step.time - ScriptTime());
      }
      active_ = true;
      startedAt_ = Now();
      framesIn_ = 0;
      if (Begin(step)) {
        active_ = false;
        ++next_;
        continue;
      }
      return;
    }
    PlayStep& step = steps_[next_];
    ++framesIn_;
    if (!Advance(step))
      return;
    active_ = false;
    ++next_;
  }
}

double PlayRunner::ScriptTime() const {
  return Now() + pausedFor_;
}

void PlayRunner::Away(double seconds) {
  clock_.Advance(seconds);
  pausedFor_ += seconds;
}

void PlayRunner::Fail(const PlayStep& step, const std::string& what) {
  failures_.push_back(fmt::format("line {}: {}", step.line, what));
}

// Does nothing when no finger is down, so any step may call it first. The finger goes up where it
// last was.
void PlayRunner::Release() {
  if (!fingerDown_)
    return;
  Input().Up(fingerAt_);
  fingerDown_ = false;
}

// Reports its own failure, so a caller just ends the step. The centre is read anew for each step,
// even when the joystick found earlier is still there.
bool PlayRunner::FindJoystickCentre(const PlayStep& step) {
  core::Joystick* joystick = joystick_.Get();
  if (joystick == nullptr)
    joystick = engine::FindObjectOfType<core::Joystick>();
  auto* rect = joystick != nullptr ? joystick->GetComponent<ui::RectTransform>() : nullptr;
  if (rect == nullptr) {
    Fail(step, fmt::format("{}: there is no HUD joystick", PlayStepName(step.kind)));
    return false;
  }
  joystick_ = joystick;
  centre_ = rect->ScreenPoint();
  return true;
}

// Sends at most one touch event a call. The first call only puts the finger down at the centre and
// ignores `point`; the drag starts with the call after it, so it is measured from the centre.
void PlayRunner::Hold(glm::vec2 point) {
  if (!fingerDown_) {
    Input().Down(centre_);
    fingerDown_ = true;
    fingerAt_ = centre_;
    downAtFrame_ = framesIn_;
    return;
  }
  // A touch the joystick never got (a screen still fading out over it took it) is lifted and
  // put down again the next frame, as a player's finger would.
  const core::Joystick* joystick = joystick_.Get();
  // The joystick gets two frames to notice the touch. A finger put down in Begin, at frame 0, is
  // first checked in the second Advance; after the lift, the next Hold starts again at the centre.
  if (framesIn_ - downAtFrame_ >= 2 && joystick != nullptr && !joystick->IsJoysticTouched()) {
    Release();
    return;
  }
  if (point != fingerAt_) {
    fingerAt_ = point;
    Input().Move(point);
  }
}

// Returns true when the step is over at once, whether played or failed, and false when Advance
// must finish it on later frames.
bool PlayRunner::Begin(PlayStep& step) {
  if (paused_) {
    switch (step.kind) {
      case Kind::Stay:
        Away(step.duration);
        return true;
      case Kind::Pause:
        return true;
      case Kind::Resume:
      case Kind::Quit:
        // Only these two go on to the normal handling below; the other kinds have been settled
        // here, since no frame runs that could carry a touch.
        break;
      default:
        Fail(step, fmt::format("{}: the game is paused", PlayStepName(step.kind)));
        return true;
    }
  }
  switch (step.kind) {
    case Kind::Joystick:
      Release();
      if (!FindJoystickCentre(step))
        return true;
      Hold(centre_);
      return false;
    case Kind::WalkTo: {
      Release();
      // Looked up once: the walk then follows the object itself, not its path, every frame.
      target_ = engine::GameObject::Find(step.target);
      if (target_.Get() == nullptr) {
        Fail(step, fmt::format("walkTo: there is no object '{}'", step.target));
        return true;
      }
      if (ThePlayer() == nullptr) {
        Fail(step, "walkTo: there is no player in the scene");
        return true;
      }
      if (!FindJoystickCentre(step))
        return true;
      // No finger is down yet: the first Advance puts it down through Hold.
      return false;
    }
    case Kind::Stay:
      Release();
      return step.duration <= 0;
    case Kind::Press: {
      Release();
      engine::GameObject* object = engine::GameObject::Find(step.target);
      if (object == nullptr) {
        Fail(step, fmt::format("press: there is no object '{}'", step.target));
        return true;
      }
      auto* button = object->GetComponent<ui::Button>();
      auto* rect = object->GetComponent<ui::RectTransform>();
      if (button == nullptr || rect == nullptr) {
        Fail(step, fmt::format("press: '{}' is not a button", step.target));
        return true;
      }
      // Checked before the touch, which goes to a point on the screen and not to the button
      // itself: with the button hidden, it could land on something else there.
      if (!object->activeInHierarchy()) {
        Fail(step, fmt::format("press: the button '{}' is not shown", step.target));
        return true;
      }
      // Down now and up the frame after, as a tap.
      fingerAt_ = rect->ScreenPoint();
      Input().Down(fingerAt_);
      fingerDown_ = true;
      return false;
    }
    case Kind::Back:
      Release();
      Input().PressBack();
      return true;
    case Kind::Pause:
      Release();
      // Focus goes before the pause starts, and Resume undoes the two in the opposite order.
      host_.SetApplicationFocus(false);
      host_.SetApplicationPause(true);
      paused_ = true;
      return true;
    case Kind::Resume:
      // The calendar and the real-time clock moved on while the app was away; the script's
      // time does not (`t` counts the game's time and the time paused in the script).
      clock_.Advance(step.duration);
      paused_ = false;
      host_.SetApplicationPause(false);
      host_.SetApplicationFocus(true);
      return true;
    case Kind::Quit:
      Release();
      host_.Quit();
      return true;
  }
  return true;
}

bool PlayRunner::Advance(PlayStep& step) {
  const double elapsed = Now() - startedAt_;
  switch (step.kind) {
    case Kind::Joystick:
      // Tested before Hold, so the finger lifts on the first frame at or past the duration, and a
      // duration of 0 ends on the first Advance without a drag.
      if (elapsed + 1e-9 >= step.duration) {
        Release();
        return true;
      }
      Hold(centre_ + Push(step.direction));
      return false;
    case Kind::WalkTo: {
      engine::GameObject* target = target_.Get();
      world::PlayerController* player = ThePlayer();
      // Both are looked up again each frame, since a scene change or a destroyed object may end
      // either during the walk.
      if (target == nullptr || player == nullptr) {
        Release();
        Fail(step, fmt::format("walkTo: '{}' or the player went away", step.target));
        return true;
      }
      // Comes before the time limit, so arriving on the last frame counts as reached.
      if (Reached(*target)) {
        Release();
        return true;
      }
      if (elapsed + 1e-9 >= step.duration) {
        Release();
        const glm::vec3 at = player->transform().position();
        const glm::vec3 there = target->transform().position();
        Fail(step, fmt::format("walkTo: '{}' at ({:.1f}, {:.1f}) was not reached within {} s: the "
                               "player stands at ({:.1f}, {:.1f})",
                               step.target, there.x, there.z, step.duration, at.x, at.z));
        return true;
      }
      const render::Camera* camera = render::Camera::main();
      if (camera == nullptr) {
        Release();
        Fail(step, "walkTo: there is no camera to steer by");
        return true;
      }
      const glm::vec3 from = camera->WorldToScreenPoint(player->transform().position());
      const glm::vec3 to = camera->WorldToScreenPoint(target->transform().position());
      // The push follows the line from player to target as the camera shows them, worked out anew
      // each frame. With the player at (500, 300) and the target at (800, 700), `way` is (300,
      // 400) and the finger goes to the centre plus (240, 320).
      const glm::vec2 way{to.x - from.x, to.y - from.y};
      // Under the target the push is kept as it was.
      Hold(glm::length(way) > kScreenSlack ? centre_ + Push(glm::normalize(way)) : fingerAt_);
      return false;
    }
    case Kind::Stay:
      return elapsed + 1e-9 >= step.duration;
    case Kind::Press:
      Release();
      return true;
    // Back, Pause, Resume and Quit end in Begin and do not get here.
    default:
      return true;
  }
}

// Compares x and z only, so height does not matter. One enabled trigger is enough to rule out the
// distance test: standing near the target but outside its box is not there yet. Disabled triggers
// are passed over, and a target with no other falls back to the distance.
bool PlayRunner::Reached(const engine::GameObject& target) const {
  const world::PlayerController* player = ThePlayer();
  if (player == nullptr)
    return false;
  const glm::vec3 at = player->transform().position();
  bool hasTrigger = false;
  target.GetComponentsInChildren(colliders_);  // kept: a walk asks every frame
  for (const physics::Collider* collider : colliders_) {
    if (!collider->isTrigger() || !collider->enabled())
      continue;
    hasTrigger = true;
    const physics::Aabb box = collider->bounds();
    if (at.x >= box.min.x && at.x <= box.max.x && at.z >= box.min.z && at.z <= box.max.z)
      return true;
  }
  if (hasTrigger)
    return false;
  const glm::vec3 there = target.transform().position();
  return glm::length(glm::vec2(at.x - there.x, at.z - there.z)) <= kNearEnough;
}

}  // namespace zorrel::app
