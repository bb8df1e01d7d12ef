/*
 * Advances the running tweens once a frame and writes their values to their targets. Update walks
 * the top-level entries and hands each new position to Goto, which turns it into progress and
 * either writes it through Apply or, for a sequence, places the members through ApplySequence,
 * which calls Goto again for each. Targets are held as handles and resolved at every write, so a
 * tween whose target is gone gets killed. Killing only marks a slot while depth_ is above zero;
 * the slot returns to the free list, under a new generation, once no tween code is running.
 */
#include "platform/tween/Engine.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/Host.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace zorrel::tween {

namespace {

// Keeps releases waiting while a tween's own code may still run.
struct Depth {
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  int& depth_;
};

// Progress through the current pass at `at` seconds after the delay: 0 to 1, backwards on a
// yoyo's odd passes.
float Progress(const Engine::Slot& s, float at, bool finished) {
  // A tween without length has no passes to divide by, so it stands at its end at once.
  if (!(s.duration > 0))
    return 1.0f;
  float pass;
  float t;
  // The end needs its own case: at exactly 1 s of a single 1 s pass, the division below would give
  // pass 1 at t = 0 and throw the value back to the start.
  if (finished) {
    pass = static_cast<float>(s.loops - 1);
    t = 1;
  } else {
    const float passes = at / s.duration;
    pass = passes < 1 ? 0.0f : std::floor(passes);  // the first pass needs no floor
    t = passes - pass;
  }
  // With 1 s passes, 1.25 s is pass 1 at t = 0.25, which a yoyo turns into 0.75. A yoyo of two
  // loops therefore finishes on its start value.
  if (s.loopType == LoopType::Yoyo && static_cast<long>(pass) % 2 == 1)
    t = 1 - t;
  return t;
}

}  // namespace

Engine::Engine() : host_(&engine::Host::Current()) {
  hook_ = engine::Host::Current().AddHook(engine::FramePhase::Update, [this] { Update(); });
  active_.reserve(64);
}

Engine::~Engine() = default;

Engine& Engine::Current() {
  return engine::Host::Current().Get<Engine>();
}

// Reuses the slot freed last, or takes the next new one and adds a chunk whenever the index
// reaches a multiple of 64. Settings are reset here, while Release has already emptied the
// callbacks, id and children. No start value is read yet; TakeStart does that when the delay is
// over.
Tween Engine::Create(Kind kind, const engine::Object* target, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = slotCount_;
    if ((index & kChunkMask) == 0)
      chunks_.push_back(std::make_unique<Slot[]>(kChunkMask + 1));
    ++slotCount_;
  }
  Slot& s = At(index);
  s.used = true;
  s.killed = false;
  s.playing = true;
  s.complete = false;
  s.started = false;
  s.hasFrom = false;
  s.autoKill = true;
  s.unscaled = false;
  s.kind = kind;
  s.ease = Ease::OutQuad;
  s.loopType = LoopType::Restart;
  s.loops = 1;
  s.delay = 0;
  s.duration = std::max(duration, 0.0f);
  s.position = 0;
  s.target = target ? target->Handle() : engine::ObjectHandle{};
  s.parent = kNone;
  s.length = 0;
  s.lastStart = 0;
  active_.push_back({index, s.generation});
  return Tween(index, s.generation);
}

// Release never leaves a slot at generation 0, so a handle with 0 matches nothing. A killed tween
// counts as gone here even while its slot still waits for release.
Engine::Slot* Engine::Find(const Tween& tween) {
  if (tween.generation_ == 0 || tween.index_ >= slotCount_)
    return nullptr;
  Slot& s = At(tween.index_);
  if (!s.used || s.killed || s.generation != tween.generation_)
    return nullptr;
  return &s;
}

// Endless tweens report infinity, so the clamp in Goto never stops them and they do not finish by
// themselves.
float Engine::FullDuration(const Slot& s) const {
  if (s.loops < 0)
    return INFINITY;
  return s.delay + s.duration * static_cast<float>(s.loops);
}

void Engine::Update() {
  const float scaled = engine::Time::deltaTime();
  const float unscaled = engine::Time::unscaledDeltaTime();
  {
    Depth depth(depth_);
    // Tweens started by a callback wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied, not referenced: a callback may start a tween, and the growth of active_ can move
      // its entries.
      const Entry entry = active_[i];
      Slot& s = At(entry.index);
      // Members of a sequence are skipped because their parent moves them; moving them here too
      // would advance them twice a frame.
      if (!s.used || s.killed || s.generation != entry.generation || s.parent != kNone ||
          !s.playing)
        continue;
      Goto(entry.index, s, s.position + (s.unscaled ? unscaled : scaled), true);
    }
  }
  // Done after the walk, since erasing during it would shift the entries still to be visited.
  if (prune_) {
    prune_ = false;
    std::erase_if(active_, [this](const Entry& e) {
      const Slot& s = At(e.index);
      return !s.used || s.killed || s.generation != e.generation || s.parent != kNone;
    });
  }
  ReleasePending();
}

engine::Object* Engine::Resolve(engine::ObjectHandle handle) const {
  return host_->world().Resolve(handle);
}

// Runs on the first move past the delay, so a tween that follows another in a sequence starts from
// where that one left the target. A value given through From is kept, and started stays set, so a
// later rewind or restart uses the same start value.
bool Engine::TakeStart(Slot& s) {
  s.started = true;
  if (s.hasFrom || s.kind == Kind::Float || s.kind == Kind::Sequence)
    return true;
  engine::Object* object = Resolve(s.target);
  if (object == nullptr)
    return false;
  switch (s.kind) {
    case Kind::Position:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->position(), 0);
      break;
    case Kind::LocalPosition:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->localPosition(), 0);
      break;
    case Kind::Rotation:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->eulerAngles(), 0);
      break;
    case Kind::LocalRotation:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->localEulerAngles(), 0);
      break;
    case Kind::Scale:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->localScale(), 0);
      break;
    case Kind::CanvasAlpha:
      s.from = glm::vec4(static_cast<ui::CanvasGroup*>(object)->alpha);
      break;
    case Kind::GraphicColor:
      s.from = static_cast<ui::Graphic*>(object)->color;
      break;
    case Kind::ImageFill:
      s.from = glm::vec4(static_cast<ui::Image*>(object)->fillAmount());
      break;
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
  return true;
}

// Turns progress into seconds on the sequence's time line and gives each member its own local
// time: at 2.5 s, a member that starts at 2 s is placed at 0.5 s. A restarting loop also counts as
// backwards, because progress drops from near 1 to near 0, and this returns the played members to
// their start.
void Engine::ApplySequence(Slot& s, float t, float previous, bool runCallbacks) {
  const float now = t * s.length;
  const float before = previous * s.length;
  const bool backwards = now < before;
  auto place = [&](const Child& child) {
    Slot& member = At(child.index);
    if (!member.used || member.killed)
      return;
    const float local = now - child.start;
    // Forwards a member not reached yet is left alone; backwards one that has played goes
    // back to its start.
    if (local < 0 && (!backwards || !member.started))
      return;
    Goto(child.index, member, std::clamp(local, 0.0f, FullDuration(member)), runCallbacks);
  };
  // Backwards, the earliest member has the last word (it shows the start values).
  if (backwards) {
    for (auto it = s.children.rbegin(); it != s.children.rend(); ++it)
      place(*it);
  } else {
    for (std::size_t i = 0; i < s.children.size(); ++i)
      place(s.children[i]);  // a callback may append: index, not iterator
  }
}

bool Engine::Apply(Slot& s, float t) {
  // Back and elastic curves give values outside 0 to 1; mix then extends past from or to, which
  // produces the overshoot.
  const float e = s.ease == Ease::Linear ? t : Evaluate(s.ease, t);
  // Only the components a kind uses are eased.
  auto mix3 = [&s, e] { return glm::mix(glm::vec3(s.from), glm::vec3(s.to), e); };
  auto mix1 = [&s, e] { return glm::mix(s.from.x, s.to.x, e); };
  if (s.kind == Kind::Float) {
    // A float tween without a target runs freely; one tied to an object by SetTarget ends with
    // that object.
    if (s.target && Resolve(s.target) == nullptr)
      return false;
    if (s.setter)
      s.setter(mix1());
    return true;
  }
  engine::Object* object = Resolve(s.target);
  if (object == nullptr)
    return false;
  // The casts rely on the kind matching the type of the target, which holds because each DO
  // function pairs the two.
  switch (s.kind) {
    case Kind::Position:
      static_cast<engine::Transform*>(object)->SetPosition(mix3());
      break;
    case Kind::LocalPosition:
      static_cast<engine::Transform*>(object)->SetLocalPosition(mix3());
      break;
    // Angles are mixed as plain numbers per axis: halfway from 350 to 10 is 180, not 0.
    case Kind::Rotation:
      static_cast<engine::Transform*>(object)->SetEulerAngles(mix3());
      break;
    case Kind::LocalRotation:
      static_cast<engine::Transform*>(object)->SetLocalEulerAngles(mix3());
      break;
    case Kind::Scale:
      static_cast<engine::Transform*>(object)->SetLocalScale(mix3());
      break;
    case Kind::CanvasAlpha:
      static_cast<ui::CanvasGroup*>(object)->alpha = mix1();
      break;
    case Kind::GraphicColor:
      static_cast<ui::Graphic*>(object)->color = glm::mix(s.from, s.to, e);
      break;
    case Kind::ImageFill:
      static_cast<ui::Image*>(object)->SetFillAmount(mix1());
      break;
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
  return true;
}

void Engine::Goto(std::uint32_t index, float position, bool runCallbacks) {
  Slot& s = At(index);
  if (!s.used || s.killed)
    return;
  Goto(index, s, position, runCallbacks);
}

void Engine::Goto(std::uint32_t index, Slot& s, float position, bool runCallbacks) {
  // Holds back releases for the whole move, so s stays this tween's slot and a setter or
  // onComplete that kills its own tween is not cleared while it runs.
  Depth depth(depth_);
  const float full = FullDuration(s);
  const float previousPosition = s.position;
  position = std::clamp(position, 0.0f, full);
  s.position = position;
  const float local = position - s.delay;
  const bool sequence = s.kind == Kind::Sequence;
  // Still inside the delay. A tween that never started leaves its target alone; one moved back
  // from later shows its start value again.
  if (local < 0) {
    s.complete = false;
    if (!s.started)
      return;
    // A previous progress of 1 makes the move count as backwards, so members that have played
    // return to their start.
    if (sequence)
      ApplySequence(s, 0, 1, runCallbacks);
    else if (!Apply(s, 0))
      Kill(index, false);
    return;
  }
  if (!s.started && !TakeStart(s)) {
    Kill(index, false);
    return;
  }
  const bool finished = position >= full;
  const float t = Progress(s, local, finished);
  if (sequence) {
    // Where it comes from tells a sequence which way its members move.
    const float previousLocal = std::max(previousPosition - s.delay, 0.0f);
    ApplySequence(s, t, Progress(s, previousLocal, previousPosition >= full), runCallbacks);
  } else if (!Apply(s, t)) {
    Kill(index, false);
    return;
  }
  if (!finished) {
    s.complete = false;
    return;
  }
  // onComplete runs once per arrival at the end. Moving back before the end clears the flag, so a
  // member in a looping sequence can complete again in the next pass.
  if (s.complete)
    return;
  s.complete = true;
  if (runCallbacks && s.onComplete)
    s.onComplete();
  // The callback may have killed or restarted it.
  if (s.used && !s.killed && s.complete && s.parent == kNone) {
    // Without autoKill the slot stays in use, stopped at its end, so that Rewind or Restart can
    // still reach it.
    s.playing = false;
    if (s.autoKill)
      Kill(index, false);
  }
}

void Engine::Kill(std::uint32_t index, bool complete) {
  Slot& s = At(index);
  if (!s.used || s.killed)
    return;
  if (complete && !s.complete) {
    const bool endless = s.loops < 0;
    // An endless tween has no end to jump to, so its loops are cut to the pass it is in: 2.5 s
    // into 1 s passes gives floor(2.5) + 1 = 3 loops and an end at 3 s. The lower bound on the
    // duration avoids a division by zero.
    if (endless)
      s.loops = static_cast<int>(std::floor(std::max(s.position - s.delay, 0.0f) /
                                            std::max(s.duration, 1e-6f))) +
                1;
    s.autoKill = false;  // killed below, once
    Goto(index, FullDuration(s), true);
    // onComplete may have killed the tween already; going on would queue its slot for release
    // twice.
    if (!s.used || s.killed)
      return;
  }
  s.killed = true;
  prune_ = true;
  // Members die without completing: if completion was asked for, the Goto above has already placed
  // them.
  for (const Child& child : s.children)
    Kill(child.index, false);
  if (depth_ > 0) {
    pendingRelease_.push_back(index);
  } else {
    Release(index);
  }
}

void Engine::Release(std::uint32_t index) {
  Slot& s = At(index);
  s.used = false;
  s.killed = false;
  // This makes the remaining handles and active_ entries for the old tween stale. On overflow 0 is
  // skipped, as Find reads it as no tween.
  ++s.generation;
  if (s.generation == 0)
    s.generation = 1;
  // Buffers keep their memory for the next tween of this slot.
  s.setter = nullptr;
  s.onComplete = nullptr;
  s.id.clear();
  s.children.clear();
  free_.push_back(index);
}

void Engine::ReleasePending() {
  if (depth_ > 0)
    return;
  for (std::size_t i = 0; i < pendingRelease_.size(); ++i)
    Release(pendingRelease_[i]);
  pendingRelease_.clear();
}

// Ignores a dead member, the sequence itself and a tween that already has a parent. The caller
// must have checked that the sequence is alive, as its index is used directly.
void Engine::AddToSequence(std::uint32_t sequence, const Tween& member, float start) {
  Slot* m = Find(member);
  if (m == nullptr || member.index_ == sequence || m->parent != kNone)
    return;
  m->parent = sequence;
  m->playing = true;
  m->autoKill = false;
  prune_ = true;  // the member leaves the top level
  Slot& s = At(sequence);
  s.children.push_back({member.index_, start});
  s.lastStart = start;
  // The member's delay and loops are measured now, so set them before adding it. In a 2 s
  // sequence, a 3 s member placed at 1 s stretches the length to 4 s.
  s.length = std::max(s.length, start + FullDuration(*m));
  s.duration = s.length;
}

// A null id matches every top-level tween. Members die with their sequence and are not counted.
// Holding releases during the loop also keeps the text alive when id is a view of a slot's own id,
// as Tween::Id returns.
int Engine::KillMatching(const std::string_view* id, bool complete) {
  int killed = 0;
  {
    Depth depth(depth_);
    for (std::size_t i = 0; i < active_.size(); ++i) {
      const Entry entry = active_[i];
      Slot& s = At(entry.index);
      if (!s.used || s.killed || s.generation != entry.generation || s.parent != kNone)
        continue;
      if (id != nullptr && s.id != *id)
        continue;
      Kill(entry.index, complete);
      ++killed;
    }
  }
  // When called from a callback, an outer walk may be indexing active_, so the clean-up is left to
  // the end of Update.
  if (depth_ == 0) {
    std::erase_if(active_, [this](const Entry& e) {
      const Slot& s = At(e.index);
      return !s.used || s.killed || s.generation != e.generation;
    });
    ReleasePending();
  }
  return killed;
}

// Counts paused tweens and sequence members too, so a sequence with three live members adds 4 here
// but 1 to KillMatching's result.
int Engine::ActiveCount() const {
  int count = 0;
  for (std::uint32_t i = 0; i < slotCount_; ++i)
    count += (At(i).used && !At(i).killed) ? 1 : 0;
  return count;
}

}  // namespace zorrel::tween
