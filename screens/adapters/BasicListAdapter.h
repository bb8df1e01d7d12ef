// The list and grid adapters: they sit on the recycling list view and keep one presenter per
// item index, made by the container when the item is first shown. A row that comes into view
// has its item's presenter pointed at it and the item's model bound; a row that leaves, or is
// given to another item, first has its presenter disposed and let go of it, so a presenter
// never writes into a row that shows another item.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/di/Container.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"

namespace zorrel::screens {

// The models of a list, in item order; the list view's item count follows them.
template <class TModel>
class ItemModels {
 public:
  int Count() const { return static_cast<int>(models_.size()); }
  const TModel& operator[](int index) const { return models_[static_cast<std::size_t>(index)]; }
  const std::vector<TModel>& List() const { return models_; }

 private:
  template <class, class, class>
  friend class ItemListAdapter;
  template <class, class, class>
  friend class MultipleTemplatesListAdapter;
  std::vector<TModel> models_;
};

// A row (or cell) whose view of class TView is found once, in its root or below, inactive
// ones included.
template <class TView>
class MyListItemViewsHolder : public ui::RecyclingViewsHolder {
 public:
  TView* View() const { return view_.Get(); }
  void CollectViews() override {
    if (ui::RectTransform* rect = root.Get())
      view_ = rect->gameObject().template GetComponentInChildren<TView>(true);
  }

 private:
  engine::Ref<TView> view_;
};
template <class TView>
using MyGridItemViewsHolder = MyListItemViewsHolder<TView>;

namespace detail {
void LogMissingRowTemplate(const engine::Component& adapter);
void LogMissingRowView(const engine::Component& adapter, int itemIndex);
[[noreturn]] void ThrowNoPresenterAt(int index);
// The view of a row to fill: none for an item outside the models, before the adapter has its
// container, or for a row without a view (which is logged).
template <class TView>
TView* RowViewToFill(const engine::Component& adapter, ui::ItemViewsHolder& holder, int models,
                     bool hasContainer) {
  const int index = holder.ItemIndex;
  if (index < 0 || index >= models || !hasContainer)
    return nullptr;
  TView* view = static_cast<MyListItemViewsHolder<TView>&>(holder).View();
  if (view == nullptr)
    LogMissingRowView(adapter, index);
  return view;
}
// Forced re-filling from inside the list's own pass would re-enter it.
void RefuseRefillDuringPass(const ui::RecyclingList& list);
}  // namespace detail

// What the list and the grid share; they differ in their parameters and what they show.
template <class TModel, class TView, class TPresenter>
class ItemListAdapter : public ui::RecyclingListView {
 public:
  // Set in the document: the list's layout and the row (or cell) template.
  ui::RecyclingListParams listParams;
  engine::Ref<engine::GameObject> itemPrefab;

  // Drops the presenters of the last models, waits until the list view is ready (while the
  // adapter lives and `cancellation` holds), then shows `models` from the list's start.
  async::Task<> InitItemAdapter(std::vector<TModel> models, di::Container& container,
                                CancellationToken cancellation = {}) {
    diContainer = &container;
    Models = {};
    DropPresenters();
    if (!IsInitialized()) {
      // By pointer: the token stays in this frame, the wait's condition only reads it.
      const CancellationToken* token = &cancellation;
      co_await async::WaitUntil([this, token] { return IsInitialized() || token->IsCancelled(); },
                                Lifetime());
    }
    if (cancellation.IsCancelled())
      throw async::Canceled();
    ResetItems(0);
    Models.models_ = std::move(models);
    presenters.resize(static_cast<std::size_t>(Models.Count()));
    ResetItems(Models.Count());
  }

  // The presenter of item `index`; an item never shown has none, which is an error.
  TPresenter& GetPresenterAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(presenters.size()) ||
        presenters[static_cast<std::size_t>(index)].presenter == nullptr) {
      detail::ThrowNoPresenterAt(index);
    }
    return *presenters[static_cast<std::size_t>(index)].presenter;
  }

  // Fills every visible item's row again from its model.
  void ForceUpdateFullVisibleItems() {
    detail::RefuseRefillDuringPass(*this);
    for (int i = 0; i < static_cast<int>(presenters.size()); ++i) {
      if (presenters[static_cast<std::size_t>(i)].presenter != nullptr)
        ForceUpdateViewsHolderIfVisible(i);
    }
  }

  void Awake() override { Configure(listParams); }
  void Start() override {
    Models = {};
    RecyclingListView::Start();
  }
  void OnDestroy() override { DropPresenters(); }

  std::unique_ptr<ui::ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
    engine::GameObject* prefab = itemPrefab.Get();
    ui::RectTransform* body = content.Get();
    if (prefab == nullptr || body == nullptr) {
      detail::LogMissingRowTemplate(*this);
      return nullptr;
    }
    auto* row = engine::Instantiate(*prefab, &body->transform(), false)
                    .template GetComponent<ui::RectTransform>();
    if (row == nullptr) {
      detail::LogMissingRowTemplate(*this);
      return nullptr;
    }
    auto holder = std::make_unique<MyListItemViewsHolder<TView>>();
    holder->Init(*row, *body, itemIndex);
    return holder;
  }

  void UpdateViewsHolder(ui::ItemViewsHolder& holder) override {
    TView* view =
        detail::RowViewToFill<TView>(*this, holder, Models.Count(), diContainer != nullptr);
    if (view == nullptr)
      return;
    const int index = holder.ItemIndex;
    Slot& slot = presenters[static_cast<std::size_t>(index)];
    if (slot.presenter == nullptr)
      slot.presenter = diContainer->Instantiate<TPresenter>();
    slot.presenter->SetView(*view);
    if (slot.bound)
      slot.presenter->Dispose();
    slot.presenter->BindData(Models[index]);
    slot.bound = true;
  }

  void OnBeforeRecycleOrDisableViewsHolder(ui::ItemViewsHolder& holder, int) override {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= static_cast<int>(presenters.size()))
      return;
    Slot& slot = presenters[static_cast<std::size_t>(index)];
    TView* view = static_cast<MyListItemViewsHolder<TView>&>(holder).View();
    if (slot.presenter == nullptr || view == nullptr || slot.presenter->View() != view)
      return;
    if (slot.bound)
      slot.presenter->Dispose();
    slot.bound = false;
    slot.presenter->ReleaseView();
  }

 protected:
  struct Slot {
    std::unique_ptr<TPresenter> presenter;
    bool bound = false;  // bound to a model and not disposed since
  };

  // Disposes every presenter still bound, in item order, and drops them all.
  void DropPresenters() {
    std::vector<Slot> dropped = std::move(presenters);
    presenters.clear();
    for (Slot& slot : dropped) {
      if (slot.presenter != nullptr && slot.bound)
        slot.presenter->Dispose();
    }
  }

  ItemModels<TModel> Models;
  // By item index: the presenter of item i, once it has been shown.
  std::vector<Slot> presenters;
  di::Container* diContainer = nullptr;
};

// A vertical or horizontal list of rows of one template.
template <class TModel, class TView, class TPresenter>
class BasicListAdapter : public ItemListAdapter<TModel, TView, TPresenter> {};

// The same over a grid of cells (`listParams.cellsPerLine` cells a line).
template <class TModel, class TView, class TPresenter>
class BasicGridAdapter : public ItemListAdapter<TModel, TView, TPresenter> {
 public:
  const ItemModels<TModel>& GetModels() const { return this->Models; }
  // The presenters made so far, in item order.
  std::vector<TPresenter*> GetPresenters() const {
    std::vector<TPresenter*> made;
    for (const auto& slot : this->presenters) {
      if (slot.presenter != nullptr)
        made.push_back(slot.presenter.get());
    }
    return made;
  }
};

// Registers a concrete list or grid adapter for scene documents under `name`, with the fields
// a document sets: "content", "viewport", "cellCrossSize", "params" and "itemPrefab".
template <class Adapter>
void RegisterItemAdapter(std::string_view name) {
  engine::ComponentRegistry::Global()
      .Register<Adapter>(name)
      .Field("content", &ui::RecyclingListView::content)
      .Field("viewport", &ui::RecyclingListView::viewport)
      .Field("cellCrossSize", &ui::RecyclingListView::cellCrossSize)
      .Field("params", &Adapter::listParams)
      .Field("itemPrefab", &Adapter::itemPrefab);
}

}  // namespace zorrel::screens
