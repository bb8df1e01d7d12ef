/*
 * Supplies one item type without counting stock: an order simply answers with the type, and each
 * pick makes a new case, hands it over and flips the lid. The type comes from the zone row in
 * BindData or from a derived class through SetItemType. Orders and the icon depend on Serves, so
 * the type and ItemController must both be in place before the first order.
 */
#include "stations/dispensers/SupplierDispenser.h"

#include <fmt/format.h>

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/items/ItemController.h"
#include "scene/records/LevelProgressionData.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<SupplierDispenser>(), true);
constexpr float kLidOpenAngle = -98;
constexpr float kLidHoldTime = 0.1f;
}  // namespace

void SupplierDispenser::BindData(scene::DispenserData& data) {
  BaseDispenser::BindData(data);
  itemType_ =
      data.DispenserZoneRecord != nullptr ? data.DispenserZoneRecord->DispenserId : std::string();
  // Never moves a point back: a supplier already further on stays where it is.
  SetUnlockState(setUnlockedState);
}

void SupplierDispenser::Initialise() {
  BaseDispenser::Initialise();
  // This test also protects LoadIcon, which uses ItemController without a null check.
  if (Serves())
    LoadIcon().Forget();
}

async::Task<> SupplierDispenser::LoadIcon() {
  engine::Ref<engine::Component> self(this);
  auto load = ItemController->GetItemIcon(itemType_);
  render::SpritePtr icon = co_await load;
  if (self.Get() == nullptr)
    co_return;
  if (render::SpriteRenderer* renderer = iconSpriteRenderer.Get())
    renderer->sprite = std::move(icon);
}

bool SupplierDispenser::Serves() const {
  if (ItemController != nullptr && !itemType_.empty() && ItemController->HasItemRecord(itemType_))
    return true;
  // A waiting cycle asks again on every tick, so without this flag an unknown item would fill the
  // log.
  if (!unknownItemLogged_) {
    unknownItemLogged_ = true;
    engine::Debug::LogError(fmt::format(
        "[SupplierDispenser] {0} (index {1}) supplies \"{2}\", which the item table lacks; it "
        "serves nothing",
        name(), DispenserIndexInZone, itemType_));
  }
  return false;
}

bool SupplierDispenser::SuppliesItem(const std::string& type) const {
  // The type is compared first, so a question about some other item neither searches the table nor
  // logs.
  return type == itemType_ && Serves();
}

int SupplierDispenser::MarkItemOrdered(const std::string& type, int amount) {
  // Nothing is set aside, so the amount comes back unchanged: 5 gives 5 and -2 gives -2, while
  // another type gives 0.
  return SuppliesItem(type) ? amount : 0;
}

std::string SupplierDispenser::OrderRandomSupplyItem() {
  return SuppliesItem(itemType_) ? itemType_ : std::string();
}

async::Task<> SupplierDispenser::OnPickItemInternal(world::IItemCarrying& itemCarrying,
                                                    std::string type) {
  engine::Ref<engine::Component> self(this);
  auto give = GiveNewItemCase(itemCarrying, std::move(type));
  const bool given = co_await give;
  if (given && self.Get() != nullptr)
    OpenLid();
}

// Chains three stages: open, hold briefly, close. openTweenCase_ holds whichever stage is current,
// so killing it stops the whole sequence.
void SupplierDispenser::OpenLid() {
  engine::Transform* lid = rotateTransform.Get();
  if (lid == nullptr)
    return;
  core::TweenExtensions::KillActive(openTweenCase_);
  // A quick second pick can interrupt a half-open lid; resetting it makes each flip start from the
  // closed pose.
  lid->SetLocalRotation(glm::quat(1, 0, 0, 0));
  openTweenCase_ =
      core::TweenExtensions::DOLocalRotate(*lid, glm::vec3(kLidOpenAngle, 0, 0), openTime)
          ->SetEasing(openEasing)
          ->OnComplete([this] {
            openTweenCase_ = core::Tween::DelayedCall(kLidHoldTime, [this] {
              engine::Transform* shut = rotateTransform.Get();
              if (shut == nullptr)
                return;
              openTweenCase_ =
                  core::TweenExtensions::DOLocalRotate(*shut, glm::quat(1, 0, 0, 0), closeTime)
                      ->SetEasing(closeEasing);
            });
            // The delayed call is given no target object, and its callback uses members, so it is
            // tied to this component's lifetime.
            if (openTweenCase_ != nullptr)
              openTweenCase_->SetLifetime(Lifetime());
          });
}

}  // namespace zorrel::stations
