// Item presenters: the small presenter of one list row or sub-view, made by the container (so
// it gets its services) and handed its view, then its model. A presenter loads its view from a
// template by key, copies one, or is pointed at a view that exists (a list row); it is told its
// view is ready once, at its first view. Between two models it is disposed.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include <glm/vec3.hpp>

#include "core/assets/IGameAssets.h"
#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/IScreenPresenter.h"

namespace zorrel::screens {

namespace detail {
// The model slot of a presenter form that has none.
struct NoItemModel {};
// The view template under `key`, loaded through the asset library (released with the active
// scene); a key that is not there, or is no object template, fails the task.
async::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate(core::IGameAssets& gameAssets,
                                                                  std::string key,
                                                                  CancellationToken lifetime);
// The failure of a template copy that has no view of the presenter's class.
[[noreturn]] void ThrowNoView(const engine::GameObject& prefab, std::string_view viewClass);
}  // namespace detail

// What a presenter of `TView` rows with `TModel` models offers: its view by parent or by
// instance, and its model.
template <class P, class TView, class TModel>
concept IUIItemPresenterOf = requires(P& presenter, TView& view, engine::Transform& parent,
                                      const TModel& model) {
  presenter.SetView(view);
  presenter.SetView(parent);
  presenter.BindData(model);
};

template <class TView, class TModel1 = detail::NoItemModel, class TModel2 = detail::NoItemModel>
class BaseUIItemPresenter;

template <class TView>
class BaseUIItemPresenter<TView, detail::NoItemModel, detail::NoItemModel>
    : public IUIItemPresenter {
 public:
  explicit BaseUIItemPresenter(core::IGameAssets& gameAssets)
      : GameAssets(gameAssets), templatePath_(reflect::TypeNamesOf<TView>.Name()) {}
  ~BaseUIItemPresenter() override { lifetime_.Cancel(); }
  BaseUIItemPresenter(const BaseUIItemPresenter&) = delete;
  BaseUIItemPresenter& operator=(const BaseUIItemPresenter&) = delete;

  // The bound view; null until one is set, once it is let go of, or once it is destroyed.
  TView* View() const { return view_.Get(); }
  // The asset key of the view template: the view class's simple name unless told otherwise.
  virtual const std::string& TemplatePath() const { return templatePath_; }

  // Loads the template and makes the view under `parent`; nothing when a view is bound. Two
  // calls during one load share it, so there is one view.
  virtual async::Task<> SetView(engine::Transform& parent) {
    co_await LoadView(engine::Ref<engine::Transform>(&parent), true, {});
  }
  void OnViewReady() override {}
  // Binds `viewInstance` in place of any view; OnViewReady runs at the first view only.
  virtual void SetView(TView& viewInstance) {
    const bool first = !viewWasBound_;
    view_ = &viewInstance;
    viewWasBound_ = true;
    if (first)
      OnViewReady();
  }
  void SetActiveView(bool value) override {
    if (TView* view = View())
      view->gameObject().SetActive(value);
  }

  // A view of another class is a cast error.
  void SetView(IUIView& viewInstance) final { SetView(dynamic_cast<TView&>(viewInstance)); }
  // Loads the template and makes the view at the root, at `worldPosition`.
  async::Task<> SetView(glm::vec3 worldPosition) {
    co_await LoadView(engine::Ref<engine::Transform>(), false, worldPosition);
  }
  void SetView(const engine::GameObject& prefab, engine::Transform& parent) {
    if (View() == nullptr)
      BindCopy(prefab, &parent);
  }
  void SetView(const TView& prefab, engine::Transform& parent) {
    if (View() == nullptr)
      BindCopy(prefab.gameObject(), &parent);
  }
  async::Task<> SetView(std::string templatePath, engine::Transform& parent) {
    if (View() != nullptr)
      co_return;
    templatePath_ = std::move(templatePath);
    co_await SetView(parent);
  }

  // Lets go of the view (a recycled row now shows another item). A later view does not count
  // as the first.
  void ReleaseView() { view_ = nullptr; }

 protected:
  // Cancelled when the presenter goes: a load it started never lands on a dead presenter.
  CancellationToken Lifetime() const { return lifetime_.Token(); }

  core::IGameAssets& GameAssets;
  std::string templatePath_;

 private:
  void BindCopy(const engine::GameObject& prefab, engine::Transform* parent) {
    engine::GameObject& copy = engine::Instantiate(prefab, parent, false);
    TView* view = copy.GetComponent<TView>();
    if (view == nullptr) {
      engine::Object::Destroy(&copy);
      detail::ThrowNoView(prefab, reflect::TypeNamesOf<TView>.Name());
    }
    SetView(*view);
  }

  async::Task<> LoadView(engine::Ref<engine::Transform> parent, bool underParent,
                         glm::vec3 position) {
    if (View() != nullptr)
      co_return;
    if (auto shared = loading_) {
      co_await shared->Wait(Lifetime());
      co_return;
    }
    auto loading = std::make_shared<async::CompletionSource<>>();
    loading_ = loading;
    try {
      std::shared_ptr<engine::GameObject> prefab =
          co_await detail::LoadViewTemplate(GameAssets, TemplatePath(), Lifetime());
      if (underParent && !parent)
        throw std::runtime_error("The parent of the view " + TemplatePath() + " is gone");
      BindCopy(*prefab, parent.Get());
      if (!underParent)
        View()->transform().SetPosition(position);
    } catch (const async::Canceled&) {
      loading->TrySetCanceled();  // the presenter is gone: nothing of it is touched
      throw;
    } catch (...) {
      loading_ = nullptr;
      loading->TrySetException(std::current_exception());
      throw;
    }
    loading_ = nullptr;
    loading->TrySetResult();
  }

  engine::Ref<TView> view_;
  bool viewWasBound_ = false;
  std::shared_ptr<async::CompletionSource<>> loading_;
  CancellationSource lifetime_;
};

// The form with one model: the adapters' presenters.
template <class TView, class TModel>
class BaseUIItemPresenter<TView, TModel, detail::NoItemModel> : public BaseUIItemPresenter<TView> {
 public:
  using BaseUIItemPresenter<TView>::BaseUIItemPresenter;
  // Fills the view from the model.
  virtual void BindData(const TModel& param) = 0;
  // Releases what the last BindData set up.
  virtual void Dispose() {}
};

template <class TView, class TModel1, class TModel2>
class BaseUIItemPresenter : public BaseUIItemPresenter<TView> {
 public:
  using BaseUIItemPresenter<TView>::BaseUIItemPresenter;
  virtual void BindData(const TModel1& param1, const TModel2& param2) = 0;
};

// A presenter that a container's memory pool hands out and takes back: shown while out of its
// pool, hidden while in it; Dispose gives it back.
template <class TView, class TModel1 = detail::NoItemModel, class TModel2 = detail::NoItemModel>
class BaseUIItemPoolablePresenter;

template <class TView>
class BaseUIItemPoolablePresenter<TView, detail::NoItemModel, detail::NoItemModel>
    : public BaseUIItemPresenter<TView> {
 public:
  using BaseUIItemPresenter<TView>::BaseUIItemPresenter;

  virtual void OnDespawned() {
    pool = {};
    this->SetActiveView(false);
  }
  virtual void OnSpawned(di::PoolHandle fromPool) {
    pool = fromPool;
    this->SetActiveView(true);
  }
  virtual void Dispose() {
    di::PoolHandle back = pool;
    back.Despawn();
  }

 protected:
  di::PoolHandle pool;
};

template <class TView, class TModel>
class BaseUIItemPoolablePresenter<TView, TModel, detail::NoItemModel>
    : public BaseUIItemPoolablePresenter<TView> {
 public:
  using BaseUIItemPoolablePresenter<TView>::BaseUIItemPoolablePresenter;
  virtual void BindData(const TModel& param) = 0;
};

template <class TView, class TModel1, class TModel2>
class BaseUIItemPoolablePresenter : public BaseUIItemPoolablePresenter<TView> {
 public:
  using BaseUIItemPoolablePresenter<TView>::BaseUIItemPoolablePresenter;
  virtual void BindData(const TModel1& param1, const TModel2& param2) = 0;
};

}  // namespace zorrel::screens
