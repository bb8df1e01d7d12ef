// The tween cases that need no scene object: the carrier of delayed calls, float and colour
// tweens with a callback, waits for a condition and calls on a later frame.
#pragma once

#include <functional>

#include "core/tween/TweenCase.h"
#include "platform/render/Color.h"

namespace zorrel::core {

using TweenColor = render::Color;

// Does nothing but wait for its duration: delayed calls run as its completion callback.
class TweenCaseDefault final : public TweenCase {
 public:
  // Provided, so that making one does not first clear the whole object.
  TweenCaseDefault() noexcept {}
  bool Validate() override { return true; }
  void Invoke(float) override {}
  void DefaultComplete() override {}
};

// A value blended from start to result and handed to a callback each step, with the exact result
// at the end (a counter that rolls up, a colour that fades).
template <class T>
class CallbackTweenCase : public TweenCase {
 public:
  using Callback = std::function<void(T)>;
  CallbackTweenCase(T startValue, T resultValue, Callback callback)
      : startValue(startValue), resultValue(resultValue), callback(std::move(callback)) {}

  bool Validate() override { return true; }
  void Invoke(float) override {
    if (callback)
      callback(startValue + (resultValue - startValue) * Interpolate(state));
  }
  void DefaultComplete() override {
    if (callback)
      callback(resultValue);
  }

  T startValue;
  T resultValue;
  Callback callback;
};

class TweenCaseFloat final : public CallbackTweenCase<float> {
 public:
  using TweenFloatCallback = Callback;
  using CallbackTweenCase::CallbackTweenCase;
};

class TweenCaseColor final : public CallbackTweenCase<TweenColor> {
 public:
  using TweenColorCallback = Callback;
  using CallbackTweenCase::CallbackTweenCase;
};

// Asks its callback every pass; the callback calls Complete() once its condition holds.
class TweenCaseCondition final : public TweenCase {
 public:
  using TweenConditionCallback = std::function<void(TweenCaseCondition&)>;
  explicit TweenCaseCondition(TweenConditionCallback callback) : callback(std::move(callback)) {}

  bool Validate() override { return true; }
  void Invoke(float) override {
    if (callback)
      callback(*this);
  }
  void DefaultComplete() override {}

  TweenConditionCallback callback;
};

// Calls back once its loop's frame counter reaches the counter at start plus the offset.
class TweenCaseNextFrame : public TweenCase {
 public:
  TweenCaseNextFrame(TweenCallback callback, int framesOffset)
      : callback(std::move(callback)), framesOffset(framesOffset) {}

  TweenCasePtr StartTween() override;
  bool Validate() override { return true; }
  void Invoke(float) override {
    if (CheckFrameState())
      Complete();
  }
  void DefaultComplete() override {
    if (callback)
      callback();
  }
  // True once the case's own loop has reached the frame it waits for.
  virtual bool CheckFrameState() { return resultFrame <= FramesCount(); }

  TweenCallback callback;
  int resultFrame = 0;
  int framesOffset = 1;

 protected:
  virtual int FramesCount() const = 0;
};

class TweenCaseUpdateNextFrame final : public TweenCaseNextFrame {
 public:
  using TweenCaseNextFrame::TweenCaseNextFrame;

 protected:
  int FramesCount() const override;
};

class TweenCaseFixedUpdateNextFrame final : public TweenCaseNextFrame {
 public:
  using TweenCaseNextFrame::TweenCaseNextFrame;

 protected:
  int FramesCount() const override;
};

class TweenCaseLateUpdateNextFrame final : public TweenCaseNextFrame {
 public:
  using TweenCaseNextFrame::TweenCaseNextFrame;

 protected:
  int FramesCount() const override;
};

}  // namespace zorrel::core
