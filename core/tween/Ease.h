// Easing: maps the linear progress of a tween (0 to 1) to the eased progress that moves items,
// pops scales and fades panels. Thirty-one built-in curves addressed by Ease::Type, plus named
// custom curves configured at start-up (the HUD's "Light Bounce" show animation).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class EasingSettings;
class CustomEasingFunction;

class Ease {
 public:
  enum class Type : std::int32_t {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadOutIn = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuartIn = 7,
    QuartOut = 8,
    QuartInOut = 9,
    QuintIn = 10,
    QuintOut = 11,
    QuintInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    CircIn = 16,
    CircOut = 17,
    CircInOut = 18,
    ExpoIn = 19,
    ExpoOut = 20,
    ExpoInOut = 21,
    ElasticIn = 22,
    ElasticOut = 23,
    ElastinInOut = 24,
    BackIn = 25,
    BackOut = 26,
    BackInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
  };
  static constexpr int TypeCount = 31;

  // Anything that eases a progress value. Built-in functions keep no state and are shared by
  // every tween that uses them.
  class IEasingFunction {
   public:
    virtual ~IEasingFunction() = default;
    virtual float Interpolate(float p) const = 0;
  };

  // One shared stateless object per Ease::Type.
  class LinearEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuadInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuadOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuadOutInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CubicInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CubicOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CubicInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuartInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuartOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuartInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuintInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuintOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class QuintInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class SineInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class SineOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class SineInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CircInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CircOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class CircInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ExpoInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ExpoOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ExpoInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ElasticInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ElasticOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class ElastinInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BackInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BackOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BackInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BounceInEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BounceOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };
  class BounceInOutEasingFunction final : public IEasingFunction {
   public:
    float Interpolate(float p) const override;
  };

  static float BounceEaseIn(float p);
  static float BounceEaseOut(float p);
  static float BounceEaseInOut(float p);

  // The shared built-in function of a type; a value outside the enumeration eases linearly.
  static const IEasingFunction& GetFunction(Type ease);
  static float Interpolate(float p, Type ease) { return GetFunction(ease).Interpolate(p); }

  // Registers the run's custom easings (the first of a name wins). Until then, and for a name
  // that was never registered, lookups log an error and return null.
  static void Initialise(const EasingSettings& settings);
  static const CustomEasingFunction* GetCustomEasingFunction(std::string_view name);
  static const CustomEasingFunction* GetCustomEasingFunction(std::int32_t hash);
  // The 32-bit name hash under which custom easings are registered; stable across runs.
  static std::int32_t HashName(std::string_view name);
};

// Configured easings are read from scene documents by name ("CubicOut") or number.
ZORREL_REFLECT_ENUM(Ease::Type, Linear, QuadIn, QuadOut, QuadOutIn, CubicIn, CubicOut, CubicInOut,
                    QuartIn, QuartOut, QuartInOut, QuintIn, QuintOut, QuintInOut, SineIn, SineOut,
                    SineInOut, CircIn, CircOut, CircInOut, ExpoIn, ExpoOut, ExpoInOut, ElasticIn,
                    ElasticOut, ElastinInOut, BackIn, BackOut, BackInOut, BounceIn, BounceOut,
                    BounceInOut)

}  // namespace zorrel::core
