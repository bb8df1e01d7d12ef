// The screen manager as the rest of the game calls it: open a popup or screen by its presenter
// type with a model. The screen framework implements it; until a presenter exists for a type,
// the call still names the type, so a stand-in can record what was asked for.
#pragma once

#include <any>
#include <typeindex>
#include <utility>

#include "platform/async/Task.h"

namespace zorrel::screens {

class IScreenManager {
 public:
  virtual ~IScreenManager() = default;

  // Opens (creating on first use) the popup or screen of TPresenter with `model`.
  template <class TPresenter, class TModel>
  async::Task<> OpenScreen(TModel model) {
    return OpenScreen(std::type_index(typeid(TPresenter)), std::any(std::move(model)));
  }

 protected:
  virtual async::Task<> OpenScreen(std::type_index presenter, std::any model) = 0;
};

}  // namespace zorrel::screens
