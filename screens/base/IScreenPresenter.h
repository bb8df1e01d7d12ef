// The small interfaces of a screen: a view marker, a presenter that is handed its view, and the
// screen presenter that the screen manager opens, closes, hides and destroys. Every page and
// popup of the game is a presenter over a view, sometimes with a model.
#pragma once

#include <string>

#include "platform/async/Task.h"

namespace zorrel::screens {

// Marks a view: the engine component at the root of a screen's template.
class IUIView {
 public:
  virtual ~IUIView() = default;
};

class IUIPresenter {
 public:
  virtual ~IUIPresenter() = default;
  virtual void SetView(IUIView& viewInstance) = 0;
  // Runs once the view has set itself up.
  virtual void OnViewReady() {}
};

enum class ScreenStatus { Opened = 0, Closed = 1, Hide = 2, Destroyed = 3 };

class IScreenPresenter : public IUIPresenter {
 public:
  // The current scene's name, "/", and the view class's name; empty until the view is set.
  virtual const std::string& ScreenId() const = 0;
  // When true, the screen closes the screen below it when it shows.
  virtual bool IsClosePrevious() const = 0;
  virtual screens::ScreenStatus ScreenStatus() const = 0;

  virtual async::Task<> BindData() = 0;
  virtual async::Task<> OpenViewAsync() = 0;
  virtual async::Task<> CloseViewAsync() = 0;
  // Starts closing without waiting for it: what buttons call.
  virtual void CloseView() = 0;
  virtual void HideView() = 0;
  virtual void DestroyView() = 0;
  // Another screen has shown over this one.
  virtual void OnOverlap() = 0;

  // Once, after the container has made and injected the presenter.
  virtual void Initialize() = 0;
  // After every close and every hide: removes what the binding added. The presenter stays
  // usable and may open again.
  virtual void Dispose() = 0;
};

}  // namespace zorrel::screens
