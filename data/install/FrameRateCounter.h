// The frame-rate readout of development builds. The framework makes one for the run; it turns
// its own object off when it starts, so a player never sees it.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::data {

class FrameRateCounter final : public engine::Component {
 public:
  void Start() override { gameObject().SetActive(false); }
};

}  // namespace zorrel::data
