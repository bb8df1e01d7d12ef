/*
 * Maps tween progress from 0 to 1 onto eased progress, through built-in curves chosen by enum
 * value and custom curves found by name hash. The built-in ones are shared constants in a table.
 * Custom ones are copied from the settings by Initialise into storage of the current Host, so
 * looking them up fails until it has run. For an unknown key GetFunction falls back to linear,
 * while GetCustomEasingFunction logs an error and returns nullptr.
 */
#include "core/tween/Ease.h"

#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>

#include <fmt/format.h>

#include "core/tween/EasingCurve.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

// Single-precision constants as the game's curves were tuned with.
constexpr float kPi = 3.14159274f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kElasticFrequency = 20.420352f;  // 13 half turns

float Pow2(float exponent) {
  return std::pow(2.0f, exponent);
}

// The run's named custom easings; one per Host so a new run starts without them. Running tweens
// point at them, so every easing registered stays where it is until the run ends, also when a
// later Initialise links the names to new ones.
struct CustomEasings {
  // A deque, because adding at its end leaves earlier elements at their addresses; a vector could
  // move them and break the pointers in link.
  std::deque<CustomEasingFunction> functions;
  std::unordered_map<std::int32_t, const CustomEasingFunction*> link;
};

// Without a current Host or before Initialise this gives nullptr and creates no state. Logging is
// left to the callers, which know whether a name or a hash was asked for.
const CustomEasingFunction* FindCustom(std::int32_t hash) {
  auto* host = engine::Host::TryCurrent();
  auto* easings = host != nullptr ? host->TryGet<CustomEasings>() : nullptr;
  if (easings == nullptr)
    return nullptr;
  auto found = easings->link.find(hash);
  return found != easings->link.end() ? found->second : nullptr;
}

}  // namespace

float Ease::LinearEasingFunction::Interpolate(float p) const {
  return p;
}
float Ease::QuadInEasingFunction::Interpolate(float p) const {
  return p * p;
}
float Ease::QuadOutEasingFunction::Interpolate(float p) const {
  return -(p * (p - 2.0f));
}
// Slow at both ends: 0.25 gives 0.125 and 0.75 gives 0.875, and the halves meet at 0.5.
float Ease::QuadOutInEasingFunction::Interpolate(float p) const {
  if (p < 0.5f)
    return 2.0f * p * p;
  return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}
float Ease::CubicInEasingFunction::Interpolate(float p) const {
  return p * p * p;
}
float Ease::CubicOutEasingFunction::Interpolate(float p) const {
  const float f = p - 1.0f;
  return f * f * f + 1.0f;
}
float Ease::CubicInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f)
    return 4.0f * p * p * p;
  const float f = (2.0f * p) - 2.0f;
  return 0.5f * f * f * f + 1.0f;
}
float Ease::QuartInEasingFunction::Interpolate(float p) const {
  return p * p * p * p;
}
float Ease::QuartOutEasingFunction::Interpolate(float p) const {
  const float f = p - 1.0f;
  // The factor 1 - p is -f, which keeps the product negative; a plain f^4 would overshoot 1. At
  // 0.5 the result is 0.9375.
  return f * f * f * (1.0f - p) + 1.0f;
}
float Ease::QuartInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f)
    return 8.0f * p * p * p * p;
  const float f = p - 1.0f;
  return -8.0f * f * f * f * f + 1.0f;
}
float Ease::QuintInEasingFunction::Interpolate(float p) const {
  return p * p * p * p * p;
}
float Ease::QuintOutEasingFunction::Interpolate(float p) const {
  const float f = p - 1.0f;
  return f * f * f * f * f + 1.0f;
}
float Ease::QuintInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f)
    return 16.0f * p * p * p * p * p;
  const float f = (2.0f * p) - 2.0f;
  return 0.5f * f * f * f * f * f + 1.0f;
}
float Ease::SineInEasingFunction::Interpolate(float p) const {
  return std::sin((p - 1.0f) * kHalfPi) + 1.0f;
}
float Ease::SineOutEasingFunction::Interpolate(float p) const {
  return std::sin(p * kHalfPi);
}
float Ease::SineInOutEasingFunction::Interpolate(float p) const {
  return 0.5f * (1.0f - std::cos(p * kPi));
}
// Needs p within -1..1; beyond that the square root is of a negative number and gives NaN.
float Ease::CircInEasingFunction::Interpolate(float p) const {
  return 1.0f - std::sqrt(1.0f - (p * p));
}
float Ease::CircOutEasingFunction::Interpolate(float p) const {
  return std::sqrt((2.0f - p) * p);
}
float Ease::CircInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f)
    return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
  // At 0.75 the root is of 1.5 * 0.5 = 0.75, giving about 0.933.
  return 0.5f * (std::sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}
// At 0 the formula gives 2^-10, about 0.001, so the exact start is returned instead. ExpoOut and
// ExpoInOut treat their end points the same way.
float Ease::ExpoInEasingFunction::Interpolate(float p) const {
  return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f));
}
float Ease::ExpoOutEasingFunction::Interpolate(float p) const {
  return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p);
}
float Ease::ExpoInOutEasingFunction::Interpolate(float p) const {
  if (p == 0.0f || p == 1.0f)
    return p;
  if (p < 0.5f)
    return 0.5f * Pow2((20.0f * p) - 10.0f);
  return -0.5f * Pow2((-20.0f * p) + 10.0f) + 1.0f;
}
// The frequency is 6.5 pi, so the sine reaches 1 at p = 1 and the curve ends at about 1, after
// swinging around 0 with growing strength.
float Ease::ElasticInEasingFunction::Interpolate(float p) const {
  return std::sin(kElasticFrequency * p) * Pow2(10.0f * (p - 1.0f));
}
// At 0 the sine is -1 and the power is 1, so the curve starts at about 0, then overshoots 1 and
// settles there.
float Ease::ElasticOutEasingFunction::Interpolate(float p) const {
  return std::sin(-kElasticFrequency * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f;
}
float Ease::ElastinInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f) {
    return 0.5f * std::sin(kElasticFrequency * (2.0f * p)) * Pow2(10.0f * ((2.0f * p) - 1.0f));
  }
  // ElasticOut of 2p - 1, halved and shifted up. The 2 is ElasticOut's own 1 plus 1 for the shift:
  // at 0.5 the bracket is -1 + 2, giving 0.5, where the first half ends.
  return 0.5f * (std::sin(-kElasticFrequency * ((2.0f * p - 1.0f) + 1.0f)) *
                     Pow2(-10.0f * (2.0f * p - 1.0f)) +
                 2.0f);
}
// Dips below 0 before rising: 0.5 gives 0.125 - 0.5 = -0.375. Users of the Back curves must accept
// values outside 0..1.
float Ease::BackInEasingFunction::Interpolate(float p) const {
  return p * p * p - p * std::sin(p * kPi);
}
float Ease::BackOutEasingFunction::Interpolate(float p) const {
  const float f = 1.0f - p;
  return 1.0f - (f * f * f - f * std::sin(f * kPi));
}
float Ease::BackInOutEasingFunction::Interpolate(float p) const {
  if (p < 0.5f) {
    const float f = 2.0f * p;
    return 0.5f * (f * f * f - f * std::sin(f * kPi));
  }
  // Runs from 1 down to 0 over the second half: 0.75 gives f = 0.5 and a result of 1.1875.
  const float f = 1.0f - (2.0f * p - 1.0f);
  return 0.5f * (1.0f - (f * f * f - f * std::sin(f * kPi))) + 0.5f;
}
float Ease::BounceInEasingFunction::Interpolate(float p) const {
  return BounceEaseIn(p);
}
float Ease::BounceOutEasingFunction::Interpolate(float p) const {
  return BounceEaseOut(p);
}
float Ease::BounceInOutEasingFunction::Interpolate(float p) const {
  return BounceEaseInOut(p);
}

// BounceEaseOut played backwards and upside down: 0.5 gives 1 - 0.71875 = 0.28125.
float Ease::BounceEaseIn(float p) {
  return 1.0f - BounceEaseOut(1.0f - p);
}

// Four parabolas that meet at the value 1 at 4/11, 8/11 and 9/10, and the last one ends at 1.
// Changing a limit or one set of coefficients alone breaks these joins and makes the motion jump.
// Between the joins the value drops, for example to 0.71875 at 0.5.
float Ease::BounceEaseOut(float p) {
  if (p < 4.0f / 11.0f)
    return (121.0f * p * p) / 16.0f;
  if (p < 8.0f / 11.0f)
    return (363.0f / 40.0f * p * p) - (99.0f / 10.0f * p) + 17.0f / 5.0f;
  if (p < 9.0f / 10.0f) {
    return (4356.0f / 361.0f * p * p) - (35442.0f / 1805.0f * p) + 16061.0f / 1805.0f;
  }
  return (54.0f / 5.0f * p * p) - (513.0f / 25.0f * p) + 268.0f / 25.0f;
}

// Each half runs a full bounce at half height: 0.25 gives 0.140625 and 0.75 gives 0.859375.
float Ease::BounceEaseInOut(float p) {
  if (p < 0.5f)
    return 0.5f * BounceEaseIn(p * 2.0f);
  return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

namespace {
// Built once, in the order of the enumeration, before the game starts; stateless, so one instance
// serves every tween.
constinit const Ease::LinearEasingFunction kLinear;
constinit const Ease::QuadInEasingFunction kQuadIn;
constinit const Ease::QuadOutEasingFunction kQuadOut;
constinit const Ease::QuadOutInEasingFunction kQuadOutIn;
constinit const Ease::CubicInEasingFunction kCubicIn;
constinit const Ease::CubicOutEasingFunction kCubicOut;
constinit const Ease::CubicInOutEasingFunction kCubicInOut;
constinit const Ease::QuartInEasingFunction kQuartIn;
constinit const Ease::QuartOutEasingFunction kQuartOut;
constinit const Ease::QuartInOutEasingFunction kQuartInOut;
constinit const Ease::QuintInEasingFunction kQuintIn;
constinit const Ease::QuintOutEasingFunction kQuintOut;
constinit const Ease::QuintInOutEasingFunction kQuintInOut;
constinit const Ease::SineInEasingFunction kSineIn;
constinit const Ease::SineOutEasingFunction kSineOut;
constinit const Ease::SineInOutEasingFunction kSineInOut;
constinit const Ease::CircInEasingFunction kCircIn;
constinit const Ease::CircOutEasingFunction kCircOut;
constinit const Ease::CircInOutEasingFunction kCircInOut;
constinit const Ease::ExpoInEasingFunction kExpoIn;
constinit const Ease::ExpoOutEasingFunction kExpoOut;
constinit const Ease::ExpoInOutEasingFunction kExpoInOut;
constinit const Ease::ElasticInEasingFunction kElasticIn;
constinit const Ease::ElasticOutEasingFunction kElasticOut;
constinit const Ease::ElastinInOutEasingFunction kElasticInOut;
constinit const Ease::BackInEasingFunction kBackIn;
constinit const Ease::BackOutEasingFunction kBackOut;
constinit const Ease::BackInOutEasingFunction kBackInOut;
constinit const Ease::BounceInEasingFunction kBounceIn;
constinit const Ease::BounceOutEasingFunction kBounceOut;
constinit const Ease::BounceInOutEasingFunction kBounceInOut;

// Indexed by the enum value, so the order must match Ease::Type. A new type needs its entry here:
// with too few entries the array ends in null pointers, which GetFunction would dereference.
constinit const std::array<const Ease::IEasingFunction*, Ease::TypeCount> kFunctions = {
    &kLinear,    &kQuadIn,    &kQuadOut,    &kQuadOutIn,    &kCubicIn,   &kCubicOut,   &kCubicInOut,
    &kQuartIn,   &kQuartOut,  &kQuartInOut, &kQuintIn,      &kQuintOut,  &kQuintInOut, &kSineIn,
    &kSineOut,   &kSineInOut, &kCircIn,     &kCircOut,      &kCircInOut, &kExpoIn,     &kExpoOut,
    &kExpoInOut, &kElasticIn, &kElasticOut, &kElasticInOut, &kBackIn,    &kBackOut,    &kBackInOut,
    &kBounceIn,  &kBounceOut, &kBounceInOut};
}  // namespace

const Ease::IEasingFunction& Ease::GetFunction(Type ease) {
  const auto index = static_cast<std::int32_t>(ease);
  if (index < 0 || index >= TypeCount)
    return kLinear;
  return *kFunctions[static_cast<std::size_t>(index)];
}

std::int32_t Ease::HashName(std::string_view name) {
  // The animator's name hash: the same name gives the same key in every run and build.
  return animation::Animator::StringToHash(name);
}

void Ease::Initialise(const EasingSettings& settings) {
  auto& easings = engine::Host::Current().Get<CustomEasings>();
  // Names absent from the new settings stop resolving, while each further Initialise in a run adds
  // its copies to the deque.
  easings.link.clear();
  for (const CustomEasingFunction& configured : settings.CustomEasingFunctions()) {
    CustomEasingFunction& easing = easings.functions.emplace_back(configured);
    easing.Initialise();
    // Linked after the copy is stored and initialised. try_emplace keeps the first easing when two
    // names give the same hash, so a later duplicate is stored but can't be found.
    easings.link.try_emplace(HashName(easing.name), &easing);
  }
}

const CustomEasingFunction* Ease::GetCustomEasingFunction(std::string_view name) {
  const auto* found = FindCustom(HashName(name));
  if (found == nullptr) {
    engine::Debug::LogError(
        fmt::format("[Ease]: Custom easing function \"{0}\" is not registered", name));
  }
  return found;
}

const CustomEasingFunction* Ease::GetCustomEasingFunction(std::int32_t hash) {
  const auto* found = FindCustom(hash);
  if (found == nullptr) {
    engine::Debug::LogError(
        fmt::format("[Ease]: No custom easing function is registered with hash {0}", hash));
  }
  return found;
}

}  // namespace zorrel::core
