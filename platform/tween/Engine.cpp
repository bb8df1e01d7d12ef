#include "platform/tween/Engine.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace zorrel::tween {

namespace {

// Keeps releases waiting while a tween's own code may still run.
struct Depth {
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  int& depth_;
};

}  // namespace

Engine::Engine() {
  hook_ = engine::Host::Current().AddHook(engine::FramePhase::Update, [this] { Update(); });
  active_.reserve(64);
}

Engine::~Engine() = default;

Engine& Engine::Current() {
  return engine::Host::Current().Get<Engine>();
}

Tween Engine::Create(Kind kind, const engine::Object* target, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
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
  s.jumpPower = 0;
  s.link = CancellationToken();
  active_.push_back({index, s.generation});
  return Tween(index, s.generation);
}

Engine::Slot* Engine::Find(const Tween& tween) {
  if (tween.generation_ == 0 || tween.index_ >= slots_.size())
    return nullptr;
  Slot& s = slots_[tween.index_];
  if (!s.used || s.killed || s.generation != tween.generation_)
    return nullptr;
  return &s;
}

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
      const Entry entry = active_[i];
      Slot& s = slots_[entry.index];
      if (!s.used || s.killed || s.generation != entry.generation || s.parent != kNone ||
          !s.playing)
        continue;
      Goto(entry.index, s.position + (s.unscaled ? unscaled : scaled), true);
    }
  }
  std::erase_if(active_, [this](const Entry& e) {
    const Slot& s = slots_[e.index];
    return !s.used || s.killed || s.generation != e.generation || s.parent != kNone;
  });
  ReleasePending();
}

bool Engine::TakeStart(Slot& s) {
  s.started = true;
  if (s.hasFrom || s.kind == Kind::Float || s.kind == Kind::Sequence)
    return true;
  engine::Object* object = engine::detail::ResolveHandle(s.target);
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
    case Kind::SliderValue:
      s.from = glm::vec4(static_cast<ui::Slider*>(object)->value());
      break;
    case Kind::PositionY:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->position().y);
      break;
    case Kind::LocalPositionY:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->localPosition().y);
      break;
    case Kind::Jump:
      s.from = glm::vec4(static_cast<engine::Transform*>(object)->position(), 0);
      break;
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
  return true;
}

bool Engine::Apply(Slot& s, float t, float previous, bool runCallbacks) {
  if (s.kind == Kind::Sequence) {
    const float now = t * s.length;
    const float before = previous * s.length;
    const bool backwards = now < before;
    auto place = [&](const Child& child) {
      Slot& member = slots_[child.index];
      if (!member.used || member.killed)
        return;
      const float local = now - child.start;
      // Forwards a member not reached yet is left alone; backwards one that has played goes
      // back to its start.
      if (local < 0 && (!backwards || !member.started))
        return;
      Goto(child.index, std::clamp(local, 0.0f, FullDuration(member)), runCallbacks);
    };
    // Backwards, the earliest member has the last word (it shows the start values).
    if (backwards) {
      for (auto it = s.children.rbegin(); it != s.children.rend(); ++it)
        place(*it);
    } else {
      for (std::size_t i = 0; i < s.children.size(); ++i)
        place(s.children[i]);  // a callback may append: index, not iterator
    }
    return true;
  }
  if (s.link.IsCancelled())
    return false;
  const float eased = Evaluate(s.ease, t);
  const glm::vec4 v = glm::mix(s.from, s.to, eased);
  if (s.kind == Kind::Float) {
    if (s.target && engine::detail::ResolveHandle(s.target) == nullptr)
      return false;
    if (s.setter)
      s.setter(v.x);
    return true;
  }
  engine::Object* object = engine::detail::ResolveHandle(s.target);
  if (object == nullptr)
    return false;
  switch (s.kind) {
    case Kind::Position:
      static_cast<engine::Transform*>(object)->SetPosition(glm::vec3(v));
      break;
    case Kind::LocalPosition:
      static_cast<engine::Transform*>(object)->SetLocalPosition(glm::vec3(v));
      break;
    case Kind::Rotation:
      static_cast<engine::Transform*>(object)->SetEulerAngles(glm::vec3(v));
      break;
    case Kind::LocalRotation:
      static_cast<engine::Transform*>(object)->SetLocalEulerAngles(glm::vec3(v));
      break;
    case Kind::Scale:
      static_cast<engine::Transform*>(object)->SetLocalScale(glm::vec3(v));
      break;
    case Kind::CanvasAlpha:
      static_cast<ui::CanvasGroup*>(object)->alpha = v.x;
      break;
    case Kind::GraphicColor:
      static_cast<ui::Graphic*>(object)->color = v;
      break;
    case Kind::ImageFill:
      static_cast<ui::Image*>(object)->SetFillAmount(v.x);
      break;
    case Kind::SliderValue:
      static_cast<ui::Slider*>(object)->SetValue(v.x);
      break;
    case Kind::PositionY: {
      auto* transform = static_cast<engine::Transform*>(object);
      glm::vec3 p = transform->position();
      p.y = v.x;
      transform->SetPosition(p);
      break;
    }
    case Kind::LocalPositionY: {
      auto* transform = static_cast<engine::Transform*>(object);
      glm::vec3 p = transform->localPosition();
      p.y = v.x;
      transform->SetLocalPosition(p);
      break;
    }
    case Kind::Jump: {
      // The ease moves along the line; the arc rises over the plain progress and lands at 0.
      glm::vec3 p(v);
      p.y += s.jumpPower * 4 * t * (1 - t);
      static_cast<engine::Transform*>(object)->SetPosition(p);
      break;
    }
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
  return true;
}

void Engine::Goto(std::uint32_t index, float position, bool runCallbacks) {
  Slot& s = slots_[index];
  if (!s.used || s.killed)
    return;
  Depth depth(depth_);
  const float full = FullDuration(s);
  const float previousPosition = s.position;
  position = std::clamp(position, 0.0f, full);
  s.position = position;
  const float local = position - s.delay;
  if (local < 0) {
    s.complete = false;
    if (s.started && !Apply(s, 0, 1, runCallbacks))
      Kill(index, false);
    return;
  }
  if (!s.started && !TakeStart(s)) {
    Kill(index, false);
    return;
  }
  auto progressAt = [&s](float at, bool finished) {
    if (!(s.duration > 0))
      return 1.0f;
    const float passes = at / s.duration;
    float pass = std::floor(passes);
    float t = passes - pass;
    if (finished) {
      pass = static_cast<float>(s.loops - 1);
      t = 1;
    }
    if (s.loopType == LoopType::Yoyo && static_cast<long>(pass) % 2 == 1)
      t = 1 - t;
    return t;
  };
  const bool finished = position >= full;
  const float t = progressAt(local, finished);
  const float previousLocal = std::max(previousPosition - s.delay, 0.0f);
  const float previous = progressAt(previousLocal, previousPosition >= full);
  if (!Apply(s, t, previous, runCallbacks)) {
    Kill(index, false);
    return;
  }
  if (!finished) {
    s.complete = false;
    return;
  }
  if (s.complete)
    return;
  s.complete = true;
  if (runCallbacks && s.onComplete)
    s.onComplete();
  Slot& after = slots_[index];  // the callback may have killed or restarted it
  if (after.used && !after.killed && after.complete && after.parent == kNone) {
    after.playing = false;
    if (after.autoKill)
      Kill(index, false);
  }
}

void Engine::Kill(std::uint32_t index, bool complete) {
  Slot& s = slots_[index];
  if (!s.used || s.killed)
    return;
  if (complete && !s.complete) {
    const bool endless = s.loops < 0;
    if (endless)
      s.loops = static_cast<int>(std::floor(std::max(s.position - s.delay, 0.0f) /
                                            std::max(s.duration, 1e-6f))) +
                1;
    s.autoKill = false;  // killed below, once
    Goto(index, FullDuration(s), true);
    if (!s.used || s.killed)
      return;
  }
  s.killed = true;
  for (const Child& child : s.children)
    Kill(child.index, false);
  if (depth_ > 0) {
    pendingRelease_.push_back(index);
  } else {
    Release(index);
  }
}

void Engine::Release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.used = false;
  s.killed = false;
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

void Engine::AddToSequence(std::uint32_t sequence, const Tween& member, float start) {
  Slot* m = Find(member);
  if (m == nullptr || member.index_ == sequence || m->parent != kNone)
    return;
  m->parent = sequence;
  m->playing = true;
  m->autoKill = false;
  Slot& s = slots_[sequence];
  s.children.push_back({member.index_, start});
  s.lastStart = start;
  s.length = std::max(s.length, start + FullDuration(*m));
  s.duration = s.length;
}

template <class Match>
int Engine::KillWhere(Match match, bool complete) {
  int killed = 0;
  {
    Depth depth(depth_);
    for (std::size_t i = 0; i < active_.size(); ++i) {
      const Entry entry = active_[i];
      Slot& s = slots_[entry.index];
      if (!s.used || s.killed || s.generation != entry.generation || s.parent != kNone)
        continue;
      if (!match(s))
        continue;
      Kill(entry.index, complete);
      ++killed;
    }
  }
  if (depth_ == 0) {
    std::erase_if(active_, [this](const Entry& e) {
      const Slot& s = slots_[e.index];
      return !s.used || s.killed || s.generation != e.generation;
    });
    ReleasePending();
  }
  return killed;
}

int Engine::KillMatching(const std::string_view* id, bool complete) {
  return KillWhere([id](const Slot& s) { return id == nullptr || s.id == *id; }, complete);
}

int Engine::KillTarget(const engine::Object& target, bool complete) {
  const engine::ObjectHandle handle = target.Handle();
  return KillWhere([handle](const Slot& s) { return s.target == handle; }, complete);
}

int Engine::ActiveCount() const {
  int count = 0;
  for (const Slot& s : slots_)
    count += (s.used && !s.killed) ? 1 : 0;
  return count;
}

}  // namespace zorrel::tween
