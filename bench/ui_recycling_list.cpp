// How fast the recycling list rebinds its rows while it scrolls through a long list, and how fast
// the event system finds what lies under the finger on a busy canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/recycling_lists.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"

namespace {

using namespace zorrel;

using bench::CountingList;

void BM_ScrollTenThousandRows(benchmark::State& state) {
  CountingList list({.viewportSize = 1920, .defaultItemSize = 180, .spacing = 10});
  list.Initialize();
  list.ResetItems(10000);
  float offset = 0;
  for (auto _ : state) {
    offset += 37;  // a fling: a few rows change per step
    if (offset > list.MaxScrollOffset())
      offset = 0;
    list.SetScrollOffset(offset);
    benchmark::DoNotOptimize(list.binds);
  }
}
BENCHMARK(BM_ScrollTenThousandRows);

void BM_RaycastBusyCanvas(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.clock = &clock});
  render::Screen::SetSize(1080, 1920);
  auto& root = engine::GameObject::Create("Canvas");
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>();
  root.AddComponent<ui::GraphicRaycaster>();
  auto& system = engine::GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    auto& object = engine::GameObject::Create("Icon" + std::to_string(i), root.transform());
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({80, 80});
    rect.SetAnchoredPosition(
        {static_cast<float>(i % 12) * 90 - 500, static_cast<float>(i / 12) * 90 - 900});
    object.AddComponent<ui::Image>();
  }
  std::vector<ui::RaycastResult> hits;
  for (auto _ : state) {
    system.RaycastAll({540, 960}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastBusyCanvas)->Arg(50)->Arg(250);

}  // namespace
