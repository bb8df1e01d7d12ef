// The animator controller of a human model for tests: a base layer, and a "Hands" layer (index
// 1, weight 0 at the start) with the holding, checkout and attack poses.
#pragma once

#include <memory>

#include "platform/animation/Animator.h"

namespace zorrel::testing {

inline std::shared_ptr<const animation::AnimatorController> HandsController() {
  auto state = [](const char* name) {
    animation::AnimatorStateDef def;
    def.name = name;
    def.loop = true;
    return def;
  };
  auto controller = std::make_shared<animation::AnimatorController>();
  controller->parameters = {{"Run", animation::ParameterType::Bool, 0},
                            {"Movement Multiplier", animation::ParameterType::Float, 1}};
  animation::AnimatorLayerDef base;
  base.name = "Base";
  base.defaultState = "Idle";
  base.states = {state("Idle")};
  animation::AnimatorLayerDef hands;
  hands.name = "Hands";
  hands.defaultWeight = 0;
  hands.defaultState = "Holding";
  hands.states = {state("Holding"), state("Checkout"), state("Attack")};
  controller->layers = {base, hands};
  return controller;
}

}  // namespace zorrel::testing
