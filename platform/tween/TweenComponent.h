// A tween configured on an object in a scene or template document: which value of which target
// it animates, to what end value, over what time, with which delay, easing and loops, and an id
// by which code finds it (screen transitions look their "Intro" and "Outro" tweens up by id).
// Its tween is made when first asked for, or when the component starts if it auto-plays.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"

namespace zorrel::tween {

// What a configured tween animates (numbers as stored in documents).
enum class TweenKind {
  Move = 0,
  LocalMove = 1,
  Rotate = 2,
  LocalRotate = 3,
  Scale = 4,
  Fade = 5,        // the target's canvas group
  Color = 6,       // the target's graphic
  FillAmount = 7,  // the target's image
};

class TweenComponent : public engine::Component {
 public:
  std::string id;
  // The object animated; none animates this component's own object.
  engine::Ref<engine::GameObject> target;
  TweenKind kind = TweenKind::Move;
  glm::vec4 endValue{0};
  // When set, the tween starts from startValue instead of the target's value.
  bool useStartValue = false;
  glm::vec4 startValue{0};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoKill = true;
  bool autoPlay = true;

  // The tween, made on first use (paused unless autoPlay); an empty handle when the target
  // lacks what the kind animates.
  Tween GetTween();
  // Makes the tween again from the configured values (the old one is killed).
  Tween CreateTween();

  void Start() override;
  void OnDestroy() override;

 private:
  Tween tween_;
};
ZORREL_REFLECT(TweenComponent, id, target, kind, endValue, useStartValue, startValue, duration,
               delay, ease, loops, loopType, autoKill, autoPlay)

bool RegisterTweenComponent();
inline const bool kTweenComponentRegistered = RegisterTweenComponent();

}  // namespace zorrel::tween
