// The animator of an actor: parameters (bool, float, int, trigger) by name or by a stable 32-bit
// id of the name, layers with weights, states played by id, transitions on conditions, and
// events at set times of a state, delivered to the object's components by method name.
// Headless: states keep time and fire events; no pose is computed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Messages.h"
#include "platform/engine/Component.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::animation {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ZORREL_REFLECT_ENUM(ParameterType, Float, Int, Bool, Trigger)
ZORREL_REFLECT_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimationEventInfo {
  float time = 0;  // seconds into the state
  std::string functionName;
  MessageArgument argument;
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;  // seconds of one pass at speed 1
  float speed = 1;
  bool loop = false;
  std::vector<AnimationEventInfo> events;
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransitionDef {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0;  // seconds
  bool hasExitTime = false;
  float exitTime = 1;  // normalized
};

struct AnimatorLayerDef {
  std::string name;
  float defaultWeight = 1;
  std::string defaultState;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;
};

// The authored state machine, shared by every animator that uses it.
struct AnimatorController {
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;
};

// Controllers written inline in a template; state events are given in code.
ZORREL_REFLECT(AnimatorStateDef, name, length, speed, loop, (events, reflect::NotSaved{}))
ZORREL_REFLECT(AnimatorCondition, parameter, mode, threshold)
ZORREL_REFLECT(AnimatorTransitionDef, from, to, conditions, duration, hasExitTime, exitTime)
ZORREL_REFLECT(AnimatorLayerDef, name, defaultWeight, defaultState, states, transitions)
ZORREL_REFLECT(AnimatorParameterDef, name, type, defaultValue)
ZORREL_REFLECT(AnimatorController, parameters, layers)

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0;  // passes so far: 2.5 is halfway through the third pass
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

enum class HumanBodyBones { Hips, LeftFoot, RightFoot, LeftHand, RightHand, Head, Spine, Chest };
// The bone's name as documents write it ("LeftFoot"); false for a name that is no bone.
bool HumanBodyBoneFromName(std::string_view name, HumanBodyBones& out);
std::string_view HumanBodyBoneName(HumanBodyBones bone);

class Animator final : public engine::Component {
 public:
  // Shared by the animators that play it, and not changed once one of them does: what they
  // work out of it once is kept for all of them. Set another controller to play another.
  std::shared_ptr<const AnimatorController> controller;
  // Humanoid bones by path below this object ("Armature/Hips/LeftFoot").
  std::vector<std::pair<HumanBodyBones, std::string>> humanBones;
  float speed = 1;

  static int StringToHash(std::string_view name);

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  // A trigger stays set until a transition consumes it (or it is reset).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool IsTriggerSet(int id) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Plays a state at once (no transition); -1 keeps the current layer 0. A normalized time
  // below 0 starts from the beginning.
  void Play(int stateId, int layer = -1, float normalizedTime = -1);
  void Play(std::string_view state, int layer = -1, float normalizedTime = -1) {
    Play(StringToHash(state), layer, normalizedTime);
  }
  void CrossFade(int stateId, float duration, int layer = -1);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateId) const;

  engine::Transform* GetBoneTransform(HumanBodyBones bone) const;
  bool isHuman() const { return !humanBones.empty(); }

  // Advances the states by `deltaTime` (the frame loop does it in Update when enabled).
  void Advance(float deltaTime);

  void Awake() override;
  void Update() override;

 private:
  struct Parameter {
    int id;
    ParameterType type;
    float value;
  };
  // A transition with its names hashed and its parameters found once, so a frame compares ids
  // and reads parameters by place only.
  struct Transition {
    const AnimatorTransitionDef* def = nullptr;
    bool fromAny = false;
    int fromId = 0;
    int toId = 0;
    int to = -1;  // index into the layer's states; -1 when no state has the name
    // For each condition, the place of its parameter in the animator's parameters; -1 for a
    // name the controller does not have.
    std::vector<int> conditionParameters;
  };
  // What the controller fixes of a layer, worked out once and shared by every animator that
  // plays the controller.
  struct LayerPlan {
    const AnimatorLayerDef* def = nullptr;
    std::vector<int> stateIds;  // id of each state's name, in def->states order
    std::vector<Transition> transitions;
    float weight = 1;  // at the start
    int state = -1;    // at the start
  };
  // A controller's layers and parameters as its animators start from them.
  struct Plan {
    std::shared_ptr<const AnimatorController> controller;  // kept while the plan is in use
    std::vector<Parameter> parameters;
    std::vector<LayerPlan> layers;
  };
  // The plans of the controllers that a host's animators play (see Animator.cpp).
  class Plans;
  static std::shared_ptr<const Plan> PlanFor(std::shared_ptr<const AnimatorController> controller);

  // What an animator plays on a layer.
  struct Layer {
    const LayerPlan* plan = nullptr;
    float weight = 1;
    int state = -1;  // index into the layer's states
    float time = 0;  // seconds in the state
    int next = -1;   // transition target while in transition
    float transitionLeft = 0;
    const AnimatorLayerDef& def() const { return *plan->def; }
  };
  void Build();
  // The controller was set anew since the animator last worked it out.
  bool Stale() const { return (plan_ ? plan_->controller : nullptr) != controller; }
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  // The first state of the layer with this id, or -1.
  static int FindState(const Layer& layer, int stateId);
  bool ConditionsMet(const Transition& transition) const;
  void Enter(Layer& layer, int state, float time);
  void FireEvents(Layer& layer, float from, float to);

  std::shared_ptr<const Plan> plan_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
};
ZORREL_REFLECT(Animator, (controller, reflect::NotSaved{}), speed, humanBones)

// A curve of keys with Hermite tangents (time, value, in and out slopes).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};
ZORREL_REFLECT(Keyframe, time, value, inTangent, outTangent)

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Clamped to the first and last key outside their range.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  float LastKeyTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };
ZORREL_REFLECT_ENUM(WrapMode, Once, Loop, PingPong, ClampForever)

struct AnimationClipDef {
  std::string name;
  float length = 1;
  WrapMode wrapMode = WrapMode::Once;
};
ZORREL_REFLECT(AnimationClipDef, name, length, wrapMode)

// A named-clip player: one clip plays at a time. Headless, a cross-fade switches at once and a
// ping-pong clip wraps as a loop does: only the clip's time is kept, no pose is blended.
class Animation final : public engine::Component {
 public:
  struct State {
    std::string name;
    float length = 1;
    float time = 0;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;
    float weight = 0;
  };
  std::vector<AnimationClipDef> clips;
  std::string defaultClip;
  bool playAutomatically = false;

  bool Play(std::string_view clip);
  bool Play() { return Play(defaultClip); }
  void CrossFade(std::string_view clip, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view clip);
  bool IsPlaying(std::string_view clip) const;
  bool isPlaying() const;
  State* operator[](std::string_view clip);
  float ClipLength(std::string_view clip) const;

  void Awake() override;
  void Update() override;

 private:
  void Build();
  std::vector<State> states_;
};
ZORREL_REFLECT(Animation, clips, defaultClip, playAutomatically)

}  // namespace zorrel::animation
