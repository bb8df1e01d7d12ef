// The screen manager of the run: opens popups and screens by presenter type. It is one component
// on an object of its own, kept for the whole run. The presenters, views and the stack it keeps
// come with the screen framework; until a presenter type is known to it, asking for it is logged
// as an error and the task completes, so a caller never waits on a screen that cannot come.
#pragma once

#include "platform/di/Inject.h"
#include "platform/engine/Component.h"
#include "screens/IScreenManager.h"

namespace zorrel::screens {

class ScreenManager final : public engine::Component, public IScreenManager {
 public:
  using Interfaces = di::Interfaces<IScreenManager>;

 protected:
  async::Task<> OpenScreen(std::type_index presenter, std::any model) override;
};

}  // namespace zorrel::screens
