/*
 * Turns calls on tween handles into edits of the engine's slots. A handle carries an index and a
 * generation, and calls look the slot up again in the current host's Engine, so setters on a
 * finished and released tween do nothing and getters return a neutral value. The DO functions, To
 * and NewSequence create a slot and fill in its values; the setters then adjust it before or while
 * it runs. Sequence calls only record where members start and how long the time line is; the
 * movement itself happens in Engine::Goto.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <utility>

#include "platform/engine/Transform.h"
#include "platform/tween/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::tween {

namespace {

Engine::Slot* Find(const Tween& tween) {
  return Engine::Current().Find(tween);
}

// Runs `f` on the tween's slot when the tween is alive.
template <class F>
void With(const Tween& tween, F&& f) {
  if (Engine::Slot* s = Find(tween))
    f(*s);
}

Tween Make(Kind kind, const engine::Object& target, glm::vec4 to, float duration) {
  Engine& engine = Engine::Current();
  Tween tween = engine.Create(kind, &target, duration);
  // Find cannot fail right after Create. Only the end value is stored; the start is read from the
  // target when the tween first moves past its delay.
  engine.Find(tween)->to = to;
  return tween;
}

}  // namespace

bool Tween::IsActive() const {
  return Find(*this) != nullptr;
}

// Also true during the delay, since only the playing and complete flags are looked at.
bool Tween::IsPlaying() const {
  const Engine::Slot* s = Find(*this);
  return s != nullptr && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
  const Engine::Slot* s = Find(*this);
  return s != nullptr && s->complete;
}

// Position includes the delay, so a change while running shifts the tween: at position 1, raising
// the delay from 0 to 0.5 puts it 0.5 s into its run at the next move.
Tween& Tween::SetDelay(float seconds) {
  With(*this, [&](Engine::Slot& s) { s.delay = std::max(seconds, 0.0f); });
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  With(*this, [&](Engine::Slot& s) { s.ease = ease; });
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  With(*this, [&](Engine::Slot& s) {
    // Any negative count becomes -1, endless; 0 becomes 1, so a tween plays at least once.
    s.loops = loops < 0 ? -1 : std::max(loops, 1);
    s.loopType = loopType;
  });
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  With(*this, [&](Engine::Slot& s) { s.id.assign(id); });
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  With(*this, [&](Engine::Slot& s) { s.autoKill = autoKill; });
  return *this;
}

// Matters for top-level tweens only, since a member follows the time of its sequence.
Tween& Tween::SetUpdate(bool unscaledTime) {
  With(*this, [&](Engine::Slot& s) { s.unscaled = unscaledTime; });
  return *this;
}

Tween& Tween::SetTarget(const engine::Object& target) {
  With(*this, [&](Engine::Slot& s) {
    // The other kinds keep the target they were created with, because the engine casts it to the
    // type their kind implies.
    if (s.kind == Kind::Float || s.kind == Kind::Sequence)
      s.target = target.Handle();
  });
  return *this;
}

// Which components count depends on the kind: x for alpha and fill, xyz for transforms, all four
// for colour. Nothing is written to the target until the tween next moves.
Tween& Tween::From(glm::vec4 value) {
  With(*this, [&](Engine::Slot& s) {
    s.from = value;
    s.hasFrom = true;
  });
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  With(*this, [&](Engine::Slot& s) { s.onComplete = std::move(callback); });
  return *this;
}

// Resumes from the current position. A completed tween stays at its end; Restart is what plays it
// again.
Tween& Tween::Play() {
  With(*this, [](Engine::Slot& s) { s.playing = true; });
  return *this;
}

Tween& Tween::Pause() {
  With(*this, [](Engine::Slot& s) { s.playing = false; });
  return *this;
}

void Tween::Rewind(bool includeDelay) {
  Engine& engine = Engine::Current();
  Engine::Slot* s = engine.Find(*this);
  if (s == nullptr)
    return;
  s->playing = false;
  // Without the delay the tween goes to the moment its delay ends, which also takes the start
  // value if it never started. Callbacks stay silent.
  engine.Goto(index_, includeDelay ? 0 : s->delay, false);
  // Looked up again because Goto kills the tween when its target is gone.
  if ((s = engine.Find(*this)) != nullptr)
    s->complete = false;  // an empty tween is at its end at once, yet has not played
}

// Unlike Rewind it leaves the tween playing. The start value taken on the first run is used again,
// not read anew from the target.
void Tween::Restart(bool includeDelay) {
  Engine& engine = Engine::Current();
  Engine::Slot* s = engine.Find(*this);
  if (s == nullptr)
    return;
  engine.Goto(index_, includeDelay ? 0 : s->delay, false);
  if ((s = engine.Find(*this)) != nullptr) {
    s->complete = false;
    s->playing = true;
  }
}

void Tween::Complete() {
  Engine& engine = Engine::Current();
  Engine::Slot* s = engine.Find(*this);
  if (s == nullptr || s->complete)
    return;
  // The same cut to the current pass as in Engine::Kill. For a yoyo it decides the final value:
  // 1.5 s into 1 s passes gives 2 loops, so the last pass runs backwards and ends on the start
  // value.
  if (s->loops < 0)
    s->loops = static_cast<int>(std::floor(std::max(s->position - s->delay, 0.0f) /
                                           std::max(s->duration, 1e-6f))) +
               1;
  engine.Goto(index_, engine.FullDuration(*s), true);
}

void Tween::Kill(bool complete) {
  Engine& engine = Engine::Current();
  // Engine::Kill takes a bare index, so without this check a stale handle would kill whichever
  // tween now uses the slot.
  if (engine.Find(*this) != nullptr)
    engine.Kill(index_, complete);
}

float Tween::Delay() const {
  const Engine::Slot* s = Find(*this);
  return s ? s->delay : 0;
}

// Leaves the delay out, unlike Engine::FullDuration: three loops of 2 s give 6 whatever the delay.
// Endless tweens give -1.
float Tween::Duration(bool includeLoops) const {
  const Engine::Slot* s = Find(*this);
  if (s == nullptr)
    return 0;
  if (!includeLoops)
    return s->duration;
  return s->loops < 0 ? -1 : s->duration * static_cast<float>(s->loops);
}

float Tween::Elapsed() const {
  const Engine::Slot* s = Find(*this);
  return s ? s->position : 0;
}

// The view points into the slot, so it holds only until the id is set again or the slot is
// released.
std::string_view Tween::Id() const {
  const Engine::Slot* s = Find(*this);
  return s ? std::string_view(s->id) : std::string_view();
}

// Starts the member where the time line ends now: after 2 s of members, a 1 s tween starts at 2
// and the length becomes 3.
Sequence& Sequence::Append(Tween tween) {
  Engine& engine = Engine::Current();
  if (Engine::Slot* s = engine.Find(*this))
    engine.AddToSequence(index_, tween, s->length);
  return *this;
}

// Starts together with the member added last, by Insert as well as by Append. After a 2 s and then
// a 1 s Append, a joined 3 s tween starts at 2 and the length becomes 5.
Sequence& Sequence::Join(Tween tween) {
  Engine& engine = Engine::Current();
  if (Engine::Slot* s = engine.Find(*this))
    engine.AddToSequence(index_, tween, s->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
  Engine& engine = Engine::Current();
  if (engine.Find(*this) != nullptr)
    engine.AddToSequence(index_, tween, std::max(atPosition, 0.0f));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  With(*this, [&](Engine::Slot& s) {
    // A Join after the interval starts where the interval begins, not where it ends.
    s.lastStart = s.length;
    s.length += std::max(seconds, 0.0f);
    s.duration = s.length;
  });
  return *this;
}

// Moves every member and lastStart by the same amount, so the spacing stays and a later Join still
// lines up with the last member.
Sequence& Sequence::PrependInterval(float seconds) {
  Engine& engine = Engine::Current();
  With(*this, [&](Engine::Slot& s) {
    const float shift = std::max(seconds, 0.0f);
    for (Engine::Child& child : s.children)
      child.start += shift;
    s.lastStart += shift;
    s.length += shift;
    s.duration = s.length;
  });
  (void)engine;
  return *this;
}

Tween DOMove(engine::Transform& target, glm::vec3 endValue, float duration) {
  return Make(Kind::Position, target, glm::vec4(endValue, 0), duration);
}
Tween DOLocalMove(engine::Transform& target, glm::vec3 endValue, float duration) {
  return Make(Kind::LocalPosition, target, glm::vec4(endValue, 0), duration);
}
Tween DORotate(engine::Transform& target, glm::vec3 endValue, float duration) {
  return Make(Kind::Rotation, target, glm::vec4(endValue, 0), duration);
}
Tween DOLocalRotate(engine::Transform& target, glm::vec3 endValue, float duration) {
  return Make(Kind::LocalRotation, target, glm::vec4(endValue, 0), duration);
}
Tween DOScale(engine::Transform& target, glm::vec3 endValue, float duration) {
  return Make(Kind::Scale, target, glm::vec4(endValue, 0), duration);
}
Tween DOScale(engine::Transform& target, float endValue, float duration) {
  return DOScale(target, glm::vec3(endValue), duration);
}
Tween DOFade(ui::CanvasGroup& target, float endValue, float duration) {
  // The value fills all four components, though only x is read for this kind.
  return Make(Kind::CanvasAlpha, target, glm::vec4(endValue), duration);
}
Tween DOColor(ui::Graphic& target, glm::vec4 endValue, float duration) {
  return Make(Kind::GraphicColor, target, endValue, duration);
}
Tween DOFillAmount(ui::Image& target, float endValue, float duration) {
  return Make(Kind::ImageFill, target, glm::vec4(endValue), duration);
}

// The start is given here, so nothing is read from a target. Tie the tween to an object with
// SetTarget if the setter uses that object, so that it stops when the object is gone.
Tween To(FloatSetter setter, float from, float to, float duration) {
  Engine& engine = Engine::Current();
  Tween tween = engine.Create(Kind::Float, nullptr, duration);
  Engine::Slot& s = *engine.Find(tween);
  s.setter = std::move(setter);
  s.from = glm::vec4(from);
  s.to = glm::vec4(to);
  return tween;
}

// Begins with no length and grows as members are added. Add them before the next Update reaches
// it: an empty sequence completes at once and, with the default autoKill, is killed.
Sequence NewSequence() {
  Engine& engine = Engine::Current();
  const Tween tween = engine.Create(Kind::Sequence, nullptr, 0);
  engine.Find(tween)->ease = Ease::Linear;  // a time line: its members ease themselves
  Sequence sequence;
  // Copies the handle into the sequence's Tween part, so both name the same slot.
  static_cast<Tween&>(sequence) = tween;
  return sequence;
}

int KillAll(bool complete) {
  return Engine::Current().KillMatching(nullptr, complete);
}

// Matches the whole id exactly and returns how many top-level tweens were killed.
int Kill(std::string_view id, bool complete) {
  return Engine::Current().KillMatching(&id, complete);
}

int ActiveCount() {
  return Engine::Current().ActiveCount();
}

}  // namespace zorrel::tween
