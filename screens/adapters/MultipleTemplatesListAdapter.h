// A list whose rows use different templates and presenter classes, chosen by each model: a row
// made from one template is only reused for a model of the same presenter class, and every row
// takes the height of its template. Presenters are kept per row view, for the adapter's life.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "screens/adapters/BasicListAdapter.h"
#include "screens/base/IScreenPresenter.h"

namespace zorrel::screens {

// A presenter class as a model names it: its type and how the container makes one.
struct ItemPresenterType {
  std::type_index type;
  std::unique_ptr<IUIItemPresenter> (*create)(di::Container&);

  template <class T>
  static const ItemPresenterType& Of() {
    static const ItemPresenterType type{
        typeid(T),
        [](di::Container& c) -> std::unique_ptr<IUIItemPresenter> { return c.Instantiate<T>(); }};
    return type;
  }
};

class MultipleTemplatesModel {
 public:
  virtual ~MultipleTemplatesModel() = default;
  // The object name of the row template for this model.
  virtual std::string TemplateName() const = 0;
  virtual const ItemPresenterType& PresenterType() const = 0;
};

struct MultipleTemplatesParams {
  std::vector<engine::Ref<ui::RectTransform>> itemTemplates;
  bool templateControlsDefaultItemSize = true;
  // Filled when the list starts, by template object name (a later template of the same name
  // replaces an earlier one).
  std::map<std::string, engine::Ref<ui::RectTransform>, std::less<>> ItemTemplates;
  std::map<std::string, float, std::less<>> ItemSizes;
};

namespace detail {
// Fills the maps from the templates and raises `defaultItemSize` to the tallest template when
// the templates set the sizes. A template without a usable size is an error.
void InitMultipleTemplatesParams(MultipleTemplatesParams& params, float& defaultItemSize);
// The row template for `name`; a name with none is a missing-key error.
ui::RectTransform& FindRowTemplate(const MultipleTemplatesParams& params, const std::string& name);
float FindRowSize(const MultipleTemplatesParams& params, const std::string& name);
// The model behind a model handle (a pointer) or the model itself.
template <class TModel>
const MultipleTemplatesModel& TemplatesModelOf(const TModel& model) {
  if constexpr (requires { *model; })
    return *model;
  else
    return model;
}
}  // namespace detail

template <class TModel, class TView, class TPresenter>
class MultipleTemplatesListAdapter : public ui::RecyclingListView {
 public:
  ui::RecyclingListParams listParams;
  MultipleTemplatesParams templates;

  const ItemModels<TModel>& GetModels() const { return Models; }

  async::Task<> InitItemAdapter(std::vector<TModel> models, di::Container& diContainer) {
    container = &diContainer;
    if (!IsInitialized())
      co_await async::WaitUntil([this] { return IsInitialized(); }, Lifetime());
    ResetItems(0);
    Models.models_ = std::move(models);
    ResetItems(Models.Count());
    if (!templates.templateControlsDefaultItemSize)
      co_return;
    for (int i = 0; i < Models.Count(); ++i) {
      const float size =
          detail::FindRowSize(templates, detail::TemplatesModelOf(Models[i]).TemplateName());
      // A row already of its size needs no new layout.
      if (size != ItemSize(i))
        RequestChangeItemSizeAndUpdateLayout(i, size, false, true);
    }
  }

  // The presenter that last bound item `index`; none is a missing-key error.
  TPresenter& GetPresenterAtIndex(int index) const { return *indexToPresenter.at(index); }
  // Every presenter that bound an item, in item order.
  std::vector<TPresenter*> GetPresenters() const {
    std::vector<TPresenter*> all;
    for (const auto& [index, presenter] : indexToPresenter)
      all.push_back(presenter);
    return all;
  }

  void Awake() override {
    ui::RecyclingListParams params = listParams;
    detail::InitMultipleTemplatesParams(templates, params.defaultItemSize);
    Configure(params);
    Models = {};
  }

  std::unique_ptr<ui::ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
    ui::RectTransform* body = content.Get();
    if (body == nullptr || itemIndex < 0 || itemIndex >= Models.Count()) {
      detail::LogMissingRowTemplate(*this);
      return nullptr;
    }
    const ui::RectTransform& prefab = detail::FindRowTemplate(
        templates, detail::TemplatesModelOf(Models[itemIndex]).TemplateName());
    auto& row = engine::Instantiate(prefab, &body->transform(), false);
    auto holder = std::make_unique<MyListItemViewsHolder<TView>>();
    holder->Init(row, *body, itemIndex);
    return holder;
  }

  void UpdateViewsHolder(ui::ItemViewsHolder& holder) override {
    TView* view = detail::RowViewToFill<TView>(*this, holder, Models.Count(), container != nullptr);
    if (view == nullptr)
      return;
    const int index = holder.ItemIndex;
    TPresenter* presenter = nullptr;
    if (auto found = viewToPresenter.find(view); found != viewToPresenter.end()) {
      presenter = found->second.get();
      presenter->Dispose();
    } else {
      const ItemPresenterType& type = detail::TemplatesModelOf(Models[index]).PresenterType();
      std::unique_ptr<IUIItemPresenter> made = type.create(*container);
      auto* typed = dynamic_cast<TPresenter*>(made.get());
      if (typed == nullptr)
        throw std::bad_cast();
      made.release();
      presenter = typed;
      viewToPresenter.emplace(view, std::unique_ptr<TPresenter>(typed));
      presenter->SetView(*view);
    }
    indexToPresenter[index] = presenter;
    presenter->BindData(Models[index]);
  }

  // A row keeps to the presenter class it was made for.
  bool IsRecyclable(const ui::ItemViewsHolder& holder, int itemIndex, float) override {
    if (itemIndex < 0 || itemIndex >= Models.Count())
      return false;
    const std::type_index wanted = detail::TemplatesModelOf(Models[itemIndex]).PresenterType().type;
    TView* view = static_cast<const MyListItemViewsHolder<TView>&>(holder).View();
    if (auto found = viewToPresenter.find(view); found != viewToPresenter.end())
      return std::type_index(typeid(*found->second)) == wanted;
    const int shown = holder.ItemIndex;
    return shown >= 0 && shown < Models.Count() &&
           detail::TemplatesModelOf(Models[shown]).PresenterType().type == wanted;
  }

  void OnDestroy() override {
    indexToPresenter.clear();
    auto dropped = std::move(viewToPresenter);
    viewToPresenter.clear();
    for (auto& [view, presenter] : dropped)
      presenter->Dispose();
  }

 protected:
  ItemModels<TModel> Models;
  di::Container* container = nullptr;
  std::map<TView*, std::unique_ptr<TPresenter>> viewToPresenter;
  std::map<int, TPresenter*> indexToPresenter;
};

}  // namespace zorrel::screens
