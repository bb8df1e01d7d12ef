// The screen framework's conveniences: binding a screen whose view already stands in the scene,
// making item presenters with their views, clearing a view's button listeners, a box overlap
// test, stretching a child to its parent's width, and setting localized texts.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/ILogService.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Shapes.h"
#include "platform/render/Color.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::engine {
class Component;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::ui {
class InputField;
class RectTransform;
class Text;
}  // namespace zorrel::ui

namespace zorrel::screens {
class BaseView;
}

namespace zorrel::screens::ExtensionMethod {

// Binds T as the one presenter of the container, made when the container starts; as it is made
// the screen manager is told to bind it to the view under the current screen root (and to bind
// its data when `autoBindData`).
template <class T>
void InitScreenManually(di::Container& container, bool autoBindData = false) {
  static_assert(std::is_base_of_v<IScreenPresenter, T>, "a manual screen is a screen presenter");
  container.Bind<T>().AsSingle().NonLazy().OnInstantiated(
      [autoBindData](di::InjectContext& context, T& presenter) {
        // The set-up a presenter gets from the screen manager when it makes one itself.
        if constexpr (requires { presenter.InjectLogger(nullptr); })
          presenter.InjectLogger(context.Container.TryResolve<core::ILogService>());
        presenter.Initialize();
        context.Container.Resolve<di::SignalBus>().Fire(
            ManualInitScreenSignal{&presenter, autoBindData});
      });
}

// Makes `presenter` with its view when there is none yet; binds `model` in every case.
template <class TPresenter, class TView, class TModel>
void InstantiateUIPresenter(di::Container& instantiator, std::unique_ptr<TPresenter>& presenter,
                            TView& view, const TModel& model) {
  if (presenter == nullptr) {
    presenter = instantiator.Instantiate<TPresenter>();
    presenter->SetView(view);
  }
  presenter->BindData(model);
}

// A new presenter whose view is loaded from its template under `parentView`, with `model` bound.
template <class TPresenter, class TModel>
async::Task<std::unique_ptr<TPresenter>> InstantiateUIPresenter(di::Container& instantiator,
                                                                engine::Transform& parentView,
                                                                TModel model) {
  std::unique_ptr<TPresenter> presenter = instantiator.Instantiate<TPresenter>();
  co_await presenter->SetView(parentView);
  presenter->BindData(model);
  co_return presenter;
}

namespace detail {
void DestroyViewOf(engine::Component* view);
}

// Loads `presenter`'s view under `parentView`, binds `model` and then appends the presenter to
// `listPresenter`, which therefore holds presenters in the order their views finished loading.
// Nobody waits for it: it ends with `owner` (the list's owner), and a presenter whose owner is
// gone before its view is there is dropped with its view. A failed load is logged.
template <class TPresenter, class TModel>
void Add(std::vector<std::unique_ptr<TPresenter>>& listPresenter,
         std::unique_ptr<TPresenter> presenter, engine::Transform& parentView, TModel model,
         CancellationToken owner) {
  [](std::vector<std::unique_ptr<TPresenter>>& list, std::unique_ptr<TPresenter> added,
     engine::Ref<engine::Transform> parent, TModel bound,
     CancellationToken lifetime) -> async::Task<> {
    struct DropUnlessAdded {
      std::unique_ptr<TPresenter>& presenter;
      ~DropUnlessAdded() {
        if (presenter != nullptr)
          detail::DestroyViewOf(presenter->View());
      }
    } drop{added};
    engine::Transform* under = parent.Get();
    if (under == nullptr || lifetime.IsCancelled())
      co_return;
    co_await added->SetView(*under).WithCancellation(lifetime);
    if (lifetime.IsCancelled())
      co_return;
    added->BindData(bound);
    list.push_back(std::move(added));
  }(listPresenter, std::move(presenter), engine::Ref<engine::Transform>(&parentView),
    std::move(model), std::move(owner))
                                        .Forget();
}

// Clears the click listeners of every button on the view's object and its active children.
void OnRemoveButtonListener(engine::Component& view);

// Whether two boxes overlap or touch on every axis.
bool CheckObjectOnBound(const BaseView* view, const physics::Aabb& a, const physics::Aabb& b);

// The child becomes as wide as the parent's rectangle; its height stays.
void FillChildWidthWithParentWidth(const IUIPresenter* presenter, ui::RectTransform& child,
                                   const ui::RectTransform& parent);

// Shows `key`'s translation through the text's QuorText; a colour that is not all zero is
// applied. A text without one logs its name.
void SetTextLocalization(ui::Text& text, const std::string& key,
                         render::Color color = {0, 0, 0, 0});
// The same on an input field's text, silently nothing without a QuorText.
void SetTextLocalization(ui::InputField& inputField, const std::string& key);

}  // namespace zorrel::screens::ExtensionMethod
