// The screen manager as the rest of the game calls it: get or open a screen or popup by its
// presenter type, with or without a model; close the top screen or all of them; the three UI
// roots of the current scene and its root canvas; and the screen on top, as an observable.
//
//   co_await screenManager.OpenScreen<QuestPopupPresenter, QuestLog*>(log);
#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/async/Task.h"
#include "platform/rx/ReactiveProperty.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/base/ScreenType.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::screens {

class RootUICanvas;

// A presenter that does not fit the type or model asked for.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IScreenManager {
 public:
  // How a typed call opens a presenter with its model: whether the presenter takes that model,
  // the opening itself, and a copy of the model (for stand-ins that record what was asked).
  struct ModelOpening {
    std::function<bool(IScreenPresenter&)> fits;
    std::function<async::Task<>(IScreenPresenter&)> open;
    std::any model;
  };

  virtual ~IScreenManager() = default;

  // The presenter, made on first use in the current scene; not opened. A type that is not a
  // screen presenter fails with std::invalid_argument.
  virtual async::Task<IScreenPresenter*> GetScreen(const ScreenType& screenType) = 0;
  // The presenter after it has opened; null (logged) when there is none.
  virtual async::Task<IScreenPresenter*> OpenScreen(const ScreenType& screenType) = 0;
  // The same, opened with a model; a presenter that does not take it fails the call.
  virtual async::Task<IScreenPresenter*> OpenScreen(const ScreenType& screenType,
                                                    ModelOpening opening) = 0;
  virtual async::Task<> CloseCurrentScreen() = 0;
  virtual void CloseAllScreen() = 0;
  virtual async::Task<> CloseAllScreenAsync() = 0;
  virtual void CleanUpAllScreen() = 0;

  virtual engine::Transform* CurrentRootScreen() const = 0;
  virtual void SetCurrentRootScreen(engine::Transform* root) = 0;
  virtual engine::Transform* CurrentHiddenRoot() const = 0;
  virtual void SetCurrentHiddenRoot(engine::Transform* root) = 0;
  virtual engine::Transform* CurrentOverlayRoot() const = 0;
  virtual void SetCurrentOverlayRoot(engine::Transform* root) = 0;
  virtual screens::RootUICanvas* RootUICanvas() const = 0;
  virtual void SetRootUICanvas(screens::RootUICanvas* canvas) = 0;
  // The screen on top, or null.
  virtual const rx::ReactiveProperty<IScreenPresenter*>& CurrentActiveScreen() const = 0;

  template <class T>
  async::Task<T*> GetScreen() {
    IScreenPresenter* presenter = co_await GetScreen(ScreenType::Of<T>());
    co_return Convert<T>(presenter);
  }
  template <class T>
  async::Task<T*> OpenScreen() {
    IScreenPresenter* presenter = co_await OpenScreen(ScreenType::Of<T>());
    co_return Convert<T>(presenter);
  }
  template <class TModel>
  async::Task<IScreenPresenterOf<TModel>*> OpenScreen(const ScreenType& screenType, TModel model) {
    IScreenPresenter* presenter = co_await OpenScreen(screenType, MakeOpening(std::move(model)));
    co_return presenter ? dynamic_cast<IScreenPresenterOf<TModel>*>(presenter) : nullptr;
  }
  template <class TPresenter, class TModel>
  async::Task<TPresenter*> OpenScreen(TModel model) {
    IScreenPresenter* presenter =
        co_await OpenScreen(ScreenType::Of<TPresenter>(), MakeOpening(std::move(model)));
    co_return Convert<TPresenter>(presenter);
  }

 private:
  template <class T>
  static T* Convert(IScreenPresenter* presenter) {
    if (presenter == nullptr)
      return nullptr;
    T* typed = dynamic_cast<T*>(presenter);
    if (typed == nullptr)
      throw InvalidCastException("The screen is not a " + ScreenType::Of<T>().name);
    return typed;
  }
  template <class TModel>
  static ModelOpening MakeOpening(TModel model) {
    std::any copy(model);
    return {[](IScreenPresenter& p) {
              return dynamic_cast<IScreenPresenterOf<TModel>*>(&p) != nullptr;
            },
            [model = std::move(model)](IScreenPresenter& p) mutable {
              return dynamic_cast<IScreenPresenterOf<TModel>&>(p).OpenViewAsync(std::move(model));
            },
            std::move(copy)};
  }
};

}  // namespace zorrel::screens
