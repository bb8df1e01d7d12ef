/*
 * Runs authored state machines and named clips by time alone, and evaluates keyed curves. A
 * controller is turned once into a plan of hashed names and resolved indices, which its animators
 * share; each animator copies the parameters and points its layers into the plan. Setters write
 * parameters, and the per-frame advance tests transitions against them, moves each layer's clock
 * and sends the events that the step crossed. Replacing the controller makes the plan stale, and
 * the next lookup, play or advance rebuilds the animator from the new controller's starting
 * values. The clip player is separate and keeps one clock per clip.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/animation/AnimatorFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace zorrel::animation {

// FNV-1a over the name's bytes: the same id on every machine and in every run.
int Animator::StringToHash(std::string_view name) {
  // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. An empty name keeps the
  // starting value 2166136261, returned as the int -2128831035, so negative ids are normal.
  std::uint32_t h = 2166136261u;
  // Reading the bytes as unsigned keeps those from 0x80 up from being sign-extended, which would
  // give different ids where char is signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  return Animator::StringToHash(name) == shortNameHash;
}

void Animator::Awake() {
  Build();
}

// Plans by controller, each made when an animator first plays its controller and kept while
// some animator still does. A plan holds its controller, so the address it is filed under
// cannot be taken by another controller while it lives.
class Animator::Plans {
 public:
  // Holds plans weakly, so the animators own them. A lock that succeeds proves that the plan, and
  // with it the controller at this address, is still alive.
  std::shared_ptr<const Plan> For(std::shared_ptr<const AnimatorController> controller) {
    if (const auto filed = plans_.find(controller.get()); filed != plans_.end()) {
      if (std::shared_ptr<const Plan> plan = filed->second.lock())
        return plan;
    }
    // Only a miss sweeps out expired entries, so the map does not keep growing as controllers come
    // and go.
    std::erase_if(plans_, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<const Plan> plan = Make(std::move(controller));
    // The argument was moved into the plan, so the key has to be read back from there.
    plans_[plan->controller.get()] = plan;
    return plan;
  }

 private:
  // Resolves names to hashes and indices once. The def pointers it stores point into the
  // controller, which stays valid because the plan owns it; changing the controller's vectors
  // afterwards would leave them dangling.
  static std::shared_ptr<const Plan> Make(std::shared_ptr<const AnimatorController> controller) {
    auto plan = std::make_shared<Plan>();
    plan->controller = std::move(controller);
    const AnimatorController& authored = *plan->controller;
    for (const auto& p : authored.parameters)
      plan->parameters.push_back({StringToHash(p.name), p.type, p.defaultValue});
    // A condition reads the first parameter of its name, as a lookup by name finds it.
    auto parameterOf = [&](std::string_view name) {
      const int id = StringToHash(name);
      for (std::size_t i = 0; i < plan->parameters.size(); ++i) {
        if (plan->parameters[i].id == id)
          return static_cast<int>(i);
      }
      // The missing name is recorded instead of dropped, so conditionParameters stays parallel to
      // the transition's conditions.
      return -1;
    };
    for (std::size_t i = 0; i < authored.layers.size(); ++i) {
      const AnimatorLayerDef& def = authored.layers[i];
      LayerPlan& layer = plan->layers.emplace_back();
      layer.def = &def;
      // The first layer starts at full weight whatever its authored defaultWeight says.
      layer.weight = i == 0 ? 1.0f : def.defaultWeight;
      for (std::size_t s = 0; s < def.states.size(); ++s) {
        layer.stateIds.push_back(StringToHash(def.states[s].name));
        if (def.states[s].name == def.defaultState)
          layer.state = static_cast<int>(s);
      }
      // A missing or unknown default name falls back to the first state. A layer without states
      // stays at -1, which the playing code takes as nothing to play.
      if (layer.state < 0 && !def.states.empty())
        layer.state = 0;
      for (const AnimatorTransitionDef& t : def.transitions) {
        Transition& resolved = layer.transitions.emplace_back();
        resolved.def = &t;
        resolved.fromAny = t.from.empty();
        resolved.fromId = StringToHash(t.from);
        resolved.toId = StringToHash(t.to);
        // The last state of the name, as entering each of them in turn would leave it.
        for (std::size_t s = 0; s < def.states.size(); ++s) {
          if (def.states[s].name == t.to)
            resolved.to = static_cast<int>(s);
        }
        for (const AnimatorCondition& c : t.conditions)
          resolved.conditionParameters.push_back(parameterOf(c.parameter));
      }
    }
    return plan;
  }

  std::unordered_map<const AnimatorController*, std::weak_ptr<const Plan>> plans_;
};

// Plans are shared within the current host, not across hosts.
std::shared_ptr<const Animator::Plan> Animator::PlanFor(
    std::shared_ptr<const AnimatorController> controller) {
  return engine::Host::Current().Get<Plans>().For(std::move(controller));
}

// Starts over from the controller: parameter values, layer weights and playing states set earlier
// are lost. Without a controller both lists stay empty, so setters do nothing and getters return
// their defaults.
void Animator::Build() {
  parameters_.clear();
  // Layers point into the old plan, so they go before plan_ is replaced and possibly frees it.
  layers_.clear();
  plan_ = controller ? PlanFor(controller) : nullptr;
  if (!plan_)
    return;
  // A copy, because values differ per animator while the plan is shared and const.
  parameters_ = plan_->parameters;
  for (const LayerPlan& plan : plan_->layers)
    layers_.push_back({.plan = &plan, .weight = plan.weight, .state = plan.state});
}

// Each access by id passes through here, so a value set right after a controller change lands in
// the new parameters. The pointer holds only until the next Build.
Animator::Parameter* Animator::Find(int id) {
  if (Stale())
    Build();
  for (auto& p : parameters_) {
    if (p.id == id)
      return &p;
  }
  return nullptr;
}
const Animator::Parameter* Animator::Find(int id) const {
  return const_cast<Animator*>(this)->Find(id);
}

void Animator::SetBool(int id, bool value) {
  if (Parameter* p = Find(id))
    p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p != nullptr && p->value != 0;
}
void Animator::SetFloat(int id, float value) {
  // The parameter's declared type is not checked; bools, ints and triggers share this one float.
  if (Parameter* p = Find(id))
    p->value = value;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p != nullptr ? p->value : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  // A float holds whole numbers exactly up to 16777216 in magnitude; beyond that, neighbouring
  // ints can become equal.
  if (Parameter* p = Find(id))
    p->value = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
  return p != nullptr ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(int id) {
  if (Parameter* p = Find(id))
    p->value = 1;
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = Find(id))
    p->value = 0;
}
bool Animator::IsTriggerSet(int id) const {
  const Parameter* p = Find(id);
  // The type test keeps a float or bool that happens to be nonzero from passing as a set trigger.
  return p != nullptr && p->type == ParameterType::Trigger && p->value != 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (Stale())
    const_cast<Animator*>(this)->Build();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].def().name == name)
      return static_cast<int>(i);
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount())
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// stateIds follows the order of def->states, so the position found here indexes both.
int Animator::FindState(const Layer& layer, int stateId) {
  const std::vector<int>& ids = layer.plan->stateIds;
  const auto it = std::find(ids.begin(), ids.end(), stateId);
  return it != ids.end() ? static_cast<int>(it - ids.begin()) : -1;
}

bool Animator::HasState(int layer, int stateId) const {
  return layer >= 0 && layer < layerCount() && FindState(layers_[layer], stateId) >= 0;
}

// Also cancels a cross-fade in progress. It fires no events; callers do that afterwards, since
// FireEvents reads the state set here.
void Animator::Enter(Layer& layer, int state, float time) {
  layer.state = state;
  layer.time = time;
  layer.next = -1;
  layer.transitionLeft = 0;
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
  if (Stale())
    Build();
  const int index = layer < 0 ? 0 : layer;
  if (index >= layerCount())
    return;
  Layer& l = layers_[index];
  const int s = FindState(l, stateId);
  if (s < 0)
    return;
  // Converts passes to seconds: 0.5 in a state of length 2 starts at 1 second.
  const float start = normalizedTime < 0 ? 0 : normalizedTime * l.def().states[s].length;
  Enter(l, s, start);
  // An event at the very start of the state fires on entering it.
  FireEvents(l, -1e-6f, start);
}

// A timed fade only records its target. The current state keeps running until Advance has used up
// the duration, then the target starts at 0. A second call during a fade replaces the target and
// restarts the countdown.
void Animator::CrossFade(int stateId, float duration, int layer) {
  const int index = layer < 0 ? 0 : layer;
  if (index >= layerCount())
    return;
  Layer& l = layers_[index];
  const int s = FindState(l, stateId);
  if (s < 0)
    return;
  if (duration <= 0) {
    Play(stateId, index, 0);
  } else {
    l.next = s;
    l.transitionLeft = duration;
  }
}

// An invalid or empty layer yields the default info, with hash 0 and length 0.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0)
    return info;
  const Layer& l = layers_[layer];
  const AnimatorStateDef& s = l.def().states[l.state];
  info.shortNameHash = l.plan->stateIds[l.state];
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  // A looping state's time is not wrapped, so 5 seconds at length 2 gives 2.5. A state of zero
  // length counts as one finished pass, which also avoids dividing by zero.
  info.normalizedTime = s.length > 0 ? l.time / s.length : 1.0f;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

namespace {
// Serves both directions of the name lookup, so a new bone needs a row here to be read or written
// by name.
constexpr std::pair<HumanBodyBones, std::string_view> kBoneNames[] = {
    {HumanBodyBones::Hips, "Hips"},           {HumanBodyBones::LeftFoot, "LeftFoot"},
    {HumanBodyBones::RightFoot, "RightFoot"}, {HumanBodyBones::LeftHand, "LeftHand"},
    {HumanBodyBones::RightHand, "RightHand"}, {HumanBodyBones::Head, "Head"},
    {HumanBodyBones::Spine, "Spine"},         {HumanBodyBones::Chest, "Chest"}};
}  // namespace

// Leaves out untouched when the name is unknown.
bool HumanBodyBoneFromName(std::string_view name, HumanBodyBones& out) {
  for (const auto& [bone, boneName] : kBoneNames) {
    if (boneName == name) {
      out = bone;
      return true;
    }
  }
  return false;
}

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
  for (const auto& [b, boneName] : kBoneNames) {
    if (b == bone)
      return boneName;
  }
  return {};
}

engine::Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  for (const auto& [b, path] : humanBones) {
    if (b == bone)
      return transform().Find(path);
  }
  return nullptr;
}

// All conditions must hold, so a transition with none passes at once and is held back only by its
// exit time.
bool Animator::ConditionsMet(const Transition& transition) const {
  for (std::size_t i = 0; i < transition.conditionParameters.size(); ++i) {
    const AnimatorCondition& c = transition.def->conditions[i];
    const int place = transition.conditionParameters[i];
    // An unknown parameter fails the condition in every mode, IfNot included.
    if (place < 0)
      return false;
    const Parameter* p = &parameters_[static_cast<std::size_t>(place)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = p->value != 0;
        break;
      case ConditionMode::IfNot:
        ok = p->value == 0;
        break;
      case ConditionMode::Greater:
        ok = p->value > c.threshold;
        break;
      case ConditionMode::Less:
        ok = p->value < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = p->value == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = p->value != c.threshold;
        break;
    }
    if (!ok)
      return false;
  }
  return true;
}

// Sends the events in the half-open range from < time <= to, so one that lies exactly at the end
// of a step is not sent again by the next. Callers entering a state pass a from just below 0 to
// include events at time 0.
void Animator::FireEvents(Layer& layer, float from, float to) {
  if (layer.state < 0)
    return;
  const AnimatorStateDef& s = layer.def().states[layer.state];
  if (s.events.empty() || s.length <= 0)
    return;
  // Times within each pass: an event fires once each time a pass crosses it.
  auto fireRange = [&](float a, float b) {
    for (const auto& e : s.events) {
      if (e.time > a && e.time <= b)
        MessageRegistry::Send(gameObject(), e.functionName, e.argument);
    }
  };
  if (!s.loop) {
    fireRange(from, std::min(to, s.length));
    return;
  }
  // Splits the step into passes. With length 1, a step from 0.75 to 2.25 fires the range up to 1,
  // then a whole pass, then up to about 0.25.
  float pass = std::floor(std::max(from, 0.0f) / s.length);
  float a = from - pass * s.length;
  float remaining = to - from;
  while (remaining > 0) {
    const float b = std::min(a + remaining, s.length);
    fireRange(a, b);
    remaining -= b - a;
    a = 0;
    if (remaining > 0)
      a = -1e-6f;  // the next pass starts at its own 0
  }
}

void Animator::Advance(float deltaTime) {
  if (Stale())
    Build();
  for (Layer& layer : layers_) {
    if (layer.state < 0)
      continue;
    // Transitions: from any state first, then from the current one; the first that holds wins.
    if (layer.next < 0) {
      const AnimatorStateDef& current = layer.def().states[layer.state];
      const int currentId = layer.plan->stateIds[layer.state];
      const float normalized = current.length > 0 ? layer.time / current.length : 1.0f;
      // Transitions are tried in authored order, whether from any state or a named one, and the
      // first that passes ends the search. None is tried while a fade is running.
      for (const Transition& t : layer.plan->transitions) {
        if (!t.fromAny && t.fromId != currentId)
          continue;
        // Otherwise an any-state transition whose conditions stay true would re-enter its own
        // target every frame.
        if (t.fromAny && t.toId == currentId)
          continue;
        // Exit time counts passes, so 2.5 on a looping state waits until the middle of the third.
        if (t.def->hasExitTime && normalized < t.def->exitTime)
          continue;
        if (!ConditionsMet(t))
          continue;
        // Triggers are cleared only once the whole transition has passed, so a failed one leaves
        // them set. Parameters belong to the animator, so a trigger used up by one layer is
        // already gone for the layers after it.
        for (const int place : t.conditionParameters) {
          Parameter& p = parameters_[static_cast<std::size_t>(place)];
          if (p.type == ParameterType::Trigger)
            p.value = 0;  // consumed
        }
        if (t.to >= 0) {
          if (t.def->duration > 0) {
            layer.next = t.to;
            layer.transitionLeft = t.def->duration;
          } else {
            Enter(layer, t.to, 0);
            FireEvents(layer, -1e-6f, 0);
          }
        }
        break;
      }
    }
    const AnimatorStateDef& s = layer.def().states[layer.state];
    const float step = deltaTime * speed * s.speed;
    const float from = layer.time;
    layer.time += step;
    // A finished state rests at its length, so its normalized time stays 1 and an exit time of 1
    // is still met in later frames.
    if (!s.loop && layer.time > s.length)
      layer.time = s.length;
    FireEvents(layer, from, from + step);
    if (layer.next >= 0) {
      // The fade runs on plain deltaTime, unaffected by the animator's or the state's speed, and
      // is already counted down in the frame that starts it. A duration of 0.05 at 0.02 per frame
      // ends in the third frame.
      layer.transitionLeft -= deltaTime;
      if (layer.transitionLeft <= 0) {
        const int target = layer.next;
        Enter(layer, target, 0);
        FireEvents(layer, -1e-6f, 0);
      }
    }
  }
}

void Animator::Update() {
  Advance(engine::Time::deltaTime());
}

// --- curves ---

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Evaluate's binary search needs the keys in time order, so callers may pass them unsorted.
  std::sort(keys_.begin(), keys_.end(),
            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0. Using the same slope at both inner
  // ends makes the cubic a straight line: from (0, 0) to (2, 10) the slope is 5 and time 1 gives
  // 5.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Flat tangents at both ends give a slow start and stop: from (0, 0) to (1, 1), time 0.25 gives
  // 0.15625.
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty())
    return 0;
  if (time <= keys_.front().time)
    return keys_.front().value;
  if (time >= keys_.back().time)
    return keys_.back().value;
  // Finds the first key after time. The two range checks above put time strictly between the outer
  // keys, so there is a key on each side.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0)
    return b.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  // Cubic Hermite weights. Tangents are slopes per unit of time, so they are multiplied by dt to
  // fit t, which runs from 0 to 1.
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2,
              h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// --- named clips ---

void Animation::Awake() {
  Build();
  if (playAutomatically && !defaultClip.empty())
    Play(defaultClip);
}

// Called before each lookup but rebuilds only when the number of clips differs, so clocks and
// flags survive between calls. A rebuild invalidates State pointers handed out earlier.
void Animation::Build() {
  if (states_.size() == clips.size())
    return;
  states_.clear();
  for (const auto& c : clips)
    states_.push_back({c.name, c.length, 0, 1, c.wrapMode, false, 0});
}

Animation::State* Animation::operator[](std::string_view clip) {
  Build();
  for (auto& s : states_) {
    if (s.name == clip)
      return &s;
  }
  return nullptr;
}

// An unknown clip returns false and leaves the current one playing. Clips switched off here keep
// their time: one interrupted at 0.4 seconds resumes at 0.4, while one ended by Stop starts at 0.
// Playing a clip that already runs does not restart it.
bool Animation::Play(std::string_view clip) {
  State* state = (*this)[clip];
  if (state == nullptr)
    return false;
  for (auto& s : states_) {
    if (&s != state) {
      s.enabled = false;
      s.weight = 0;
    }
  }
  if (!state->enabled)
    state->time = state->time < 0 ? 0 : state->time;
  state->enabled = true;
  state->weight = 1;
  return true;
}

void Animation::CrossFade(std::string_view clip, float /*fadeLength*/) {
  Play(clip);
}

void Animation::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view clip) {
  if (State* s = (*this)[clip]) {
    s->enabled = false;
    s->time = 0;
  }
}

// Does not build the states, so before the first Build the answer is false.
bool Animation::IsPlaying(std::string_view clip) const {
  for (const auto& s : states_) {
    if (s.name == clip)
      return s.enabled;
  }
  return false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

// Reads the authored clips, so it works before any state is built.
float Animation::ClipLength(std::string_view clip) const {
  for (const auto& c : clips) {
    if (c.name == clip)
      return c.length;
  }
  return 0;
}

void Animation::Update() {
  const float dt = engine::Time::deltaTime();
  for (auto& s : states_) {
    if (!s.enabled)
      continue;
    s.time += dt * s.speed;
    if (s.time < s.length)
      continue;
    switch (s.wrapMode) {
      case WrapMode::Loop:
      case WrapMode::PingPong:
        // The remainder carries the overshoot into the next pass: 2.5 at length 2 becomes 0.5.
        // Zero length is handled apart because fmod by 0 gives NaN.
        s.time = s.length > 0 ? std::fmod(s.time, s.length) : 0;
        break;
      case WrapMode::ClampForever:
        // The state stays enabled, so a clamped clip still counts as playing until it is stopped
        // or replaced.
        s.time = s.length;
        break;
      case WrapMode::Once:
        s.enabled = false;
        s.time = 0;
        break;
    }
  }
}

}  // namespace zorrel::animation

// Templates and scenes name the animator by type, its controller inline or by catalogue key.
namespace zorrel::animation {
namespace {
// The initializer exists for its side effect: the comma expression registers both components
// during static initialization, and the bool itself is never read.
[[maybe_unused]] const bool kComponentsRegistered =
    (engine::ComponentRegistry::Global().Register<Animator>(),
     engine::ComponentRegistry::Global().Register<Animation>(), true);
}  // namespace
}  // namespace zorrel::animation
