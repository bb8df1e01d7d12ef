// How fast a long list scrolls when its rows are filled through the list adapter and one
// presenter per item, against the bare recycling list (the floor) and the recycling list view
// filling the same row objects itself; and what a steady scroll allocates once every item shown
// has its presenter.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine_allocations.h"
#include "bench/recycling_lists.h"
#include "core/assets/GameAssets.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RecyclingListView.h"
#include "screens/adapters/BaseUIItemPresenter.h"
#include "screens/adapters/BasicListAdapter.h"

namespace zorrel::bench_ui_list_adapter {

using namespace zorrel;

class RowView final : public engine::Component, public screens::IUIView {
 public:
  int shown = -1;
};
ZORREL_REFLECT(RowView, shown)
inline const bool kRowViewRegistered =
    (engine::ComponentRegistry::Global().Register<RowView>(), true);

class RowPresenter final : public screens::BaseUIItemPresenter<RowView, int> {
 public:
  using Inject = di::Inject<core::IGameAssets>;
  explicit RowPresenter(core::IGameAssets& assets) : BaseUIItemPresenter(assets) {}
  void BindData(const int& model) override { View()->shown = model; }
};

class RowList final : public screens::BasicListAdapter<int, RowView, RowPresenter> {};

// The same row objects, filled by the list view itself.
class PlainRowList final : public ui::RecyclingListView {
 public:
  engine::GameObject* prefab = nullptr;
  std::unique_ptr<ui::ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
    auto* row = engine::Instantiate(*prefab, &content->transform(), false)
                    .GetComponent<ui::RectTransform>();
    auto holder = std::make_unique<screens::MyListItemViewsHolder<RowView>>();
    holder->Init(*row, *content, itemIndex);
    return holder;
  }
  void UpdateViewsHolder(ui::ItemViewsHolder& holder) override {
    static_cast<screens::MyListItemViewsHolder<RowView>&>(holder).View()->shown = holder.ItemIndex;
  }
};

using bench::CountingList;

constexpr int kItems = 10000;
const ui::RecyclingListParams kParams{.viewportSize = 1920, .defaultItemSize = 180, .spacing = 10};

// A fling: a few rows change per step, back to the top at the end.
template <class List>
void Scroll(benchmark::State& state, List& list) {
  float offset = 0;
  auto step = [&] {
    offset += 37;
    if (offset > list.MaxScrollOffset())
      offset = 0;
    list.SetScrollOffset(offset);
  };
  for (float at = 0; at <= list.MaxScrollOffset(); at += 37)
    step();  // every item shown once: each has its presenter
  offset = 0;
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}

// A list view of `T` 1080 wide with its content and row template.
template <class T>
T& MakeListView(engine::GameObject*& rowOut) {
  engine::GameObject& object = engine::GameObject::Create("List");
  object.SetActive(false);
  object.AddComponent<ui::RectTransform>().SetSizeDelta({1080, 1920});
  auto& content = engine::GameObject::Create("Content", object.transform());
  content.AddComponent<ui::RectTransform>();
  engine::GameObject& row = engine::GameObject::Create("Row", object.transform());
  row.AddComponent<ui::RectTransform>();
  row.AddComponent<RowView>();
  row.SetActive(false);
  auto& list = object.AddComponent<T>();
  list.content = content.GetComponent<ui::RectTransform>();
  rowOut = &row;
  object.SetActive(true);
  return list;
}

void BM_BareRecyclingListFloor(benchmark::State& state) {
  CountingList list(kParams);
  list.Initialize();
  list.ResetItems(kItems);
  Scroll(state, list);
  benchmark::DoNotOptimize(list.binds);
}
BENCHMARK(BM_BareRecyclingListFloor);

void BM_RecyclingListViewRows(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  engine::GameObject* row = nullptr;
  auto& list = MakeListView<PlainRowList>(row);
  list.prefab = row;
  list.Configure(kParams);
  host.Step(1.0f / 60);
  list.ResetItems(kItems);
  Scroll(state, list);
}
BENCHMARK(BM_RecyclingListViewRows);

void BM_ListAdapterWithPresenters(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  core::GameAssets assets;
  di::Container container;
  container.Bind<core::IGameAssets>().FromInstance(assets);
  engine::GameObject* row = nullptr;
  auto& list = MakeListView<RowList>(row);
  list.itemPrefab = row;
  list.Configure(kParams);
  host.Step(1.0f / 60);
  std::vector<int> models(kItems);
  for (int i = 0; i < kItems; ++i)
    models[static_cast<std::size_t>(i)] = i;
  auto init = list.InitItemAdapter(std::move(models), container);
  Scroll(state, list);
}
BENCHMARK(BM_ListAdapterWithPresenters);

}  // namespace zorrel::bench_ui_list_adapter
