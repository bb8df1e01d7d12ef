// An endless shelf of one item: the player's pick-up loop and workers' orders take as many as
// they like, and its lid flips open on every pick.
#pragma once

#include <string>
#include <utility>

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"

namespace zorrel::stations {

class SupplierDispenser : public BaseDispenser {
 public:
  // Set in the template.
  bool setUnlockedState = true;
  engine::Ref<engine::Transform> rotateTransform;  // the lid
  engine::Ref<render::SpriteRenderer> iconSpriteRenderer;
  float openTime = 0.15f;
  float closeTime = 0.2f;
  core::Ease::Type openEasing = core::Ease::Type::QuadOut;
  core::Ease::Type closeEasing = core::Ease::Type::QuadIn;

  // Binds the record and takes the item from its zone row.
  void BindData(scene::DispenserData& data) override;
  void Initialise() override;

  const std::string& ItemType() const { return itemType_; }
  bool SuppliesItem(const std::string& type) const override;
  // The supply is endless: every order is granted in full.
  int MarkItemOrdered(const std::string& type, int amount) override;
  std::string OrderRandomSupplyItem() override;

 protected:
  async::Task<> OnPickItemInternal(world::IItemCarrying& itemCarrying, std::string type) override;
  // For suppliers whose item comes from a row of their own rather than the zone's.
  void SetItemType(std::string type) { itemType_ = std::move(type); }

 private:
  async::Task<> LoadIcon();
  void OpenLid();
  // Whether the item catalogue knows the item; a hostile row is logged once and serves nothing.
  bool Serves() const;

  std::string itemType_;
  core::TweenCasePtr openTweenCase_;
  mutable bool unknownItemLogged_ = false;
};
ZORREL_REFLECT_CLASS(SupplierDispenser, (reflect::Base<scene::BasePoiObject>), DispenserIndexInZone,
                     pickupIndicatorBehaviour, interactableZoneBehaviour, setUnlockedState,
                     rotateTransform, iconSpriteRenderer, openTime, closeTime)

}  // namespace zorrel::stations
