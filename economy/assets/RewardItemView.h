// The pooled reward widget of the reward popups: an asset's icon and its amount. The amount
// shows at once; the icon when its load arrives, and only if the widget still shows that reward.
#pragma once

#include <cstdint>
#include <string>

#include "platform/di/Inject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::ui {
class Image;
class Text;
}  // namespace zorrel::ui
namespace zorrel::progression {
struct RewardRecord;
struct MainQuestRewardRecord;
}  // namespace zorrel::progression

namespace zorrel::economy {

class AssetService;

class RewardItemView final : public engine::Component {
 public:
  engine::Ref<ui::Image> image;
  engine::Ref<ui::Text> numText;

  void Construct(AssetService& service) { assetService = &service; }
  using InjectMembers = di::Members<&RewardItemView::Construct>;

  void BindData(const progression::RewardRecord& record);
  void BindData(const progression::MainQuestRewardRecord& record);

 private:
  void Bind(const std::string& assetType, const std::string& assetId, int amount);

  AssetService* assetService = nullptr;
  std::uint64_t binding_ = 0;  // a later binding turns away the icons of earlier ones
};
ZORREL_REFLECT(RewardItemView, image, numText)

}  // namespace zorrel::economy
