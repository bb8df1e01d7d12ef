// The general tweening library: tweens of transforms (position, local position, rotation, scale),
// of UI values (a canvas group's alpha, a graphic's colour, an image's fill) and of floats through
// a setter, with delay, easing, loops, an id, auto-kill and auto-play; sequences that append,
// join and insert tweens and intervals. A tween is reached through a small handle that answers
// "not active" once the tween is killed; each tween is tied to its target's lifetime and is
// dropped, never run, once the target is destroyed. Tween storage is pooled: once warm, starting
// a tween allocates nothing. Static calls reach the library of the current Host.
//
//   tween::DOScale(panel.transform(), 1.0f, 0.3f).From(0.8f).SetEase(tween::Ease::OutBack);
//   tween::Sequence s = tween::NewSequence();
//   s.Append(tween::DOFade(group, 1, 0.3f)).Join(tween::DOMove(t, {0, 1, 0}, 0.3f));
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Cancellation.h"
#include "platform/tween/Ease.h"

namespace zorrel::engine {
class Object;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::ui {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
}  // namespace zorrel::ui

namespace zorrel::tween {

enum class LoopType { Restart = 0, Yoyo = 1 };

using Callback = std::function<void()>;
using FloatSetter = std::function<void(float)>;

class Tween {
 public:
  Tween() = default;

  // Not killed (a finished tween that is not auto-killed stays active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` passes (-1: for ever); Yoyo plays every second pass backwards.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  Tween& SetId(std::string_view id);
  // Killed once it completes (the default); off, it stays to be rewound and played again.
  Tween& SetAutoKill(bool autoKill);
  // Advanced by unscaled time, so it runs at a time scale of 0.
  Tween& SetUpdate(bool unscaledTime);
  // Ties the tween to `target`'s life (tweens of a transform or UI value are tied to it already).
  Tween& SetTarget(const engine::Object& target);
  // Ties the tween to a lifetime as well: once it is cancelled the tween is dropped, never run.
  Tween& SetLink(CancellationToken lifetime);
  // Starts from `value` instead of the target's value when it first plays.
  Tween& From(float value) { return From(glm::vec4(value, value, value, value)); }
  Tween& From(glm::vec3 value) { return From(glm::vec4(value, 0)); }
  Tween& From(glm::vec4 value);
  // The callback run when the tween completes (replaces the one set before).
  Tween& OnComplete(Callback callback);

  Tween& Play();
  Tween& Pause();
  // Back to the start, paused; with `includeDelay` the delay is waited again when it plays.
  void Rewind(bool includeDelay = true);
  // Back to the start and playing.
  void Restart(bool includeDelay = true);
  // Jumps to the end value and runs the completion callbacks (an endless loop ends on a pass).
  void Complete();
  // Stops it for good; with `complete` it jumps to its end first. Safe at any time, also from
  // its own callbacks; a second call does nothing.
  void Kill(bool complete = false);

  float Delay() const;
  // One pass, or every pass (-1 for an endless loop), without the delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the start, the delay included.
  float Elapsed() const;
  std::string_view Id() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class Engine;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0: no tween
};

// A tween made of tweens placed on one time line. A tween added to a sequence is played by it
// only (its own play state no longer counts).
class Sequence : public Tween {
 public:
  Sequence() = default;
  // After everything already in the sequence.
  Sequence& Append(Tween tween);
  // At the start of the last appended tween (or interval), running with it.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atPosition, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything later by `seconds`.
  Sequence& PrependInterval(float seconds);

 private:
  friend class Engine;
  using Tween::Tween;
};

Tween DOMove(engine::Transform& target, glm::vec3 endValue, float duration);
Tween DOLocalMove(engine::Transform& target, glm::vec3 endValue, float duration);
// Euler angles in degrees, each axis eased on its own.
Tween DORotate(engine::Transform& target, glm::vec3 endValue, float duration);
Tween DOLocalRotate(engine::Transform& target, glm::vec3 endValue, float duration);
Tween DOScale(engine::Transform& target, glm::vec3 endValue, float duration);
Tween DOScale(engine::Transform& target, float endValue, float duration);
Tween DOFade(ui::CanvasGroup& target, float endValue, float duration);
Tween DOColor(ui::Graphic& target, glm::vec4 endValue, float duration);
Tween DOFillAmount(ui::Image& target, float endValue, float duration);
// Only the height (world or local), the other axes left to whoever moves them.
Tween DOMoveY(engine::Transform& target, float endValue, float duration);
Tween DOLocalMoveY(engine::Transform& target, float endValue, float duration);
// To `endValue` along a single arc that rises `jumpPower` above the straight line.
Tween DOJump(engine::Transform& target, glm::vec3 endValue, float jumpPower, float duration);
// A slider's value (its change event is raised as it moves).
Tween DOValue(ui::Slider& target, float endValue, float duration);
// A float from `from` to `to`, handed to `setter` every frame it moves.
Tween To(FloatSetter setter, float from, float to, float duration);
Sequence NewSequence();

// Kills every tween (jumping each to its end first when asked); how many were killed.
int KillAll(bool complete = false);
// Kills the tweens with this id.
int Kill(std::string_view id, bool complete = false);
// Kills every tween of this target (a transform, a UI value, or the target given to SetTarget).
int Kill(const engine::Object& target, bool complete = false);
// Jumps every tween of this target to its end (its completion callbacks run); how many.
int Complete(const engine::Object& target);
// Tweens alive (playing or not), sequences and their tweens counted one by one.
int ActiveCount();

}  // namespace zorrel::tween
