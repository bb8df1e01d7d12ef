// The small interfaces of a screen: a view marker, the screen view that opens and closes itself,
// a presenter that is handed its view, and the screen presenter that the screen manager opens,
// closes, hides and destroys. Every page and popup of the game is a presenter over a view,
// sometimes with a model.
#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Subscription.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::screens {

// Marks a view: the engine component at the root of a screen's template.
class IUIView {
 public:
  virtual ~IUIView() = default;
};

// Marks a model. No class of the game needs to implement it: models are plain classes.
class IUIModel {
 public:
  virtual ~IUIModel() = default;
};
class IScreenModel : public IUIModel {};

class IScreenView : public IUIView {
 public:
  virtual engine::Transform& RectTransform() const = 0;
  virtual bool IsReadyToUse() const = 0;
  virtual async::Task<> Open() = 0;
  virtual async::Task<> Close() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void DestroySelf() = 0;
  virtual Subscription AddViewDidClose(std::function<void()> listener) = 0;
  virtual Subscription AddViewDidOpen(std::function<void()> listener) = 0;
  virtual Subscription AddViewDidDestroy(std::function<void()> listener) = 0;
};

class IUIPresenter {
 public:
  virtual ~IUIPresenter() = default;
  virtual void SetView(IUIView& viewInstance) = 0;
  // Runs once the view has set itself up.
  virtual void OnViewReady() {}
};

class IUIItemPresenter : public IUIPresenter {
 public:
  virtual void SetActiveView(bool /*value*/) {}
};

enum class ScreenStatus { Opened = 0, Closed = 1, Hide = 2, Destroyed = 3 };

class IScreenPresenter : public IUIPresenter {
 public:
  // The current scene's name, "/", and the view class's name; empty until the view is set.
  virtual const std::string& ScreenId() const = 0;
  // When true, the screen closes the screen below it when it shows.
  virtual bool IsClosePrevious() const = 0;
  virtual screens::ScreenStatus ScreenStatus() const = 0;
  // Re-parents the view (not keeping its world position); a missing parent is logged.
  virtual void SetViewParent(engine::Transform* parent) = 0;
  virtual engine::Transform* GetViewParent() const = 0;
  // The view's transform; null without a view.
  virtual engine::Transform* CurrentTransform() const = 0;

  virtual async::Task<> BindData() = 0;
  virtual async::Task<> OpenViewAsync() = 0;
  virtual async::Task<> CloseViewAsync() = 0;
  // Starts closing without waiting for it: what buttons call.
  virtual void CloseView() = 0;
  virtual void HideView() = 0;
  virtual void DestroyView() = 0;
  // Another screen has shown over this one.
  virtual void OnOverlap() = 0;
  virtual int ViewSiblingIndex() const = 0;
  virtual void SetViewSiblingIndex(int index) = 0;

  // Once, after the container has made and injected the presenter.
  virtual void Initialize() = 0;
  // After every close and every hide: removes what the binding added. The presenter stays
  // usable and may open again.
  virtual void Dispose() = 0;

  // Cancelled when the presenter goes: its pending waits never run on a dead presenter, and
  // whoever holds it without owning it can tell it is gone.
  virtual CancellationToken Lifetime() const = 0;
};

// A presenter held without owning it. The screen manager owns presenters and drops them all at
// a scene load, so a popup or a queued action that outlives that sees "gone", not a dangling one.
class PresenterRef {
 public:
  PresenterRef() = default;
  explicit PresenterRef(IScreenPresenter* presenter)
      : presenter_(presenter), alive_(presenter ? presenter->Lifetime() : CancellationToken()) {}

  IScreenPresenter* Get() const {
    return presenter_ != nullptr && !alive_.IsCancelled() ? presenter_ : nullptr;
  }
  IScreenPresenter* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The same presenter, whether or not it is still there.
  bool Is(const IScreenPresenter* presenter) const { return presenter_ == presenter; }

 private:
  IScreenPresenter* presenter_ = nullptr;
  CancellationToken alive_;
};

// The presenter of a screen that is opened with a model (alongside IScreenPresenter: the screen
// manager reaches it by a cross cast from the presenter).
template <class TModel>
class IScreenPresenterOf {
 public:
  virtual ~IScreenPresenterOf() = default;
  virtual async::Task<> OpenViewAsync(TModel model) = 0;
};

// Marks the popup presenters (the generic popup base derives it), so the screen manager tells
// a popup from a screen by its type.
class PopupPresenterTag {
 public:
  virtual ~PopupPresenterTag() = default;
};

}  // namespace zorrel::screens
