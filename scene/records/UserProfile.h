// The player's profile, saved as "LD-UserProfile" and shared by the welcome-back reward, the
// skins, the boosters and the perks: when the player last left, the skins owned and worn, the
// perks by where they are shown, the permanent boosters and the current tool.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/LocalData.h"
#include "platform/reflect/DateTime.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "world/upgrades/Upgrade.h"

namespace zorrel::scene {

struct SkinRecord;

// An owned skin; saved as {"Id": text} and read back through the constructor.
class PlayerSkin {
 public:
  PlayerSkin() = default;
  explicit PlayerSkin(std::string id) : id_(std::move(id)) {}
  const std::string& Id() const { return id_; }

  // The table row, attached after loading; never saved.
  const SkinRecord* StaticData = nullptr;

  static void Read(const serial::Json& json, PlayerSkin& skin, serial::ReadContext& context);
  // Where the writers find the saved member, to lay it out in place.
  static const void* IdOf(const void* skin) { return &static_cast<const PlayerSkin*>(skin)->id_; }

 private:
  std::string id_;
};
inline constexpr serial::ConverterMember kPlayerSkinMembers[] = {
    {"Id", &reflect::ValueTypeOf<std::string>, &PlayerSkin::IdOf},
};

class UserProfile final : public core::ILocalData, public core::IUserData {
 public:
  // LastLoginTime starts at the platform clock's local now.
  UserProfile();

  std::optional<std::string> UserName;
  std::optional<std::string> Avatar;
  reflect::DateTime LastLoginTime;
  std::optional<std::string> SelectedSkinId;
  std::map<std::string, PlayerSkin> PlayerSkinData;
  std::map<UpgradeRecord::ShowType, std::map<std::string, world::Upgrade>> PlayerUpgrades;
  std::vector<std::string> PermanentBoosters;
  rx::ReactiveProperty<std::optional<std::string>> CurrentInteractionToolId;
};
ZORREL_REFLECT_CLASS(UserProfile, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     UserName, Avatar, LastLoginTime, SelectedSkinId, PlayerSkinData,
                     PlayerUpgrades, PermanentBoosters, CurrentInteractionToolId)

}  // namespace zorrel::scene

namespace zorrel::reflect {

template <>
struct ValueTraits<scene::PlayerSkin> : CustomValue<scene::PlayerSkin> {
  static ValueType Make() {
    serial::AddConverter<scene::PlayerSkin>(&scene::PlayerSkin::Read, scene::kPlayerSkinMembers);
    return CustomValue<scene::PlayerSkin>::Make();
  }
};

}  // namespace zorrel::reflect
