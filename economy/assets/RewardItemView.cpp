/*
 * Fills a reward widget from either kind of reward record. Both overloads reduce the record to
 * type, id and amount, and one shared path sets the text at once and starts an icon load that
 * nobody waits for. A counter raised on each binding ties a load to the reward it was started for,
 * so a slow load cannot overwrite a newer icon.
 */
#include "economy/assets/RewardItemView.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "economy/assets/AssetService.h"
#include "platform/async/Task.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "progression/quests/MainQuestRewardRecord.h"
#include "progression/quests/RewardRecord.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<RewardItemView>(), true);
}  // namespace

void RewardItemView::BindData(const progression::RewardRecord& record) {
  Bind(record.RewardType, record.RewardId, record.RewardNumber);
}

void RewardItemView::BindData(const progression::MainQuestRewardRecord& record) {
  Bind(record.QuestRewardType, record.QuestRewardId, record.QuestRewardNumber);
}

void RewardItemView::Bind(const std::string& assetType, const std::string& assetId, int amount) {
  const std::uint64_t binding = ++binding_;
  if (ui::Text* text = numText.Get())
    text->SetText(std::to_string(amount));
  if (assetService == nullptr)
    return;
  // The lambda captures nothing: its arguments are kept in the coroutine frame, which outlives
  // this call, while captures would die with the temporary closure once the load suspends.
  [](engine::Ref<RewardItemView> self, AssetService* service, std::uint64_t binding,
     CancellationToken use, std::string type, std::string id) -> async::Task<> {
    render::SpritePtr icon;
    try {
      icon = co_await service->GetAssetIcon(std::move(type), std::move(id));
    } catch (const std::exception& error) {
      engine::Debug::LogError(fmt::format("[RewardItemView] No icon: {0}", error.what()));
      co_return;
    }
    RewardItemView* view = self.Get();
    // Recycled, or bound to another reward meanwhile: the icon is no longer this widget's.
    if (view == nullptr || use.IsCancelled() || view->binding_ != binding)
      co_return;
    // A null icon, as for a type without icons, clears the previous sprite; a failed load leaves
    // it in place.
    if (ui::Image* target = view->image.Get())
      target->sprite = std::move(icon);
  }(engine::Ref<RewardItemView>(this), assetService, binding, gameObject().Lifetime(), assetType,
    assetId)
                                                                     .Forget();
}

}  // namespace zorrel::economy
