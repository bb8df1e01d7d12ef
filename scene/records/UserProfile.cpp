/*
 * Gives a new profile its login time, from the host's clock or else the system's, and reads owned
 * skins from JSON.
 */
#include "scene/records/UserProfile.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"

namespace zorrel::scene {

UserProfile::UserProfile() {
  if (engine::Host* host = engine::Host::TryCurrent()) {
    LastLoginTime = host->clock().LocalDateTimeNow();
  } else {
    LastLoginTime = engine::SystemClock().LocalDateTimeNow();
  }
}

void PlayerSkin::Read(const serial::Json& json, PlayerSkin& skin, serial::ReadContext& context) {
  if (!json.is_object())
    context.Fail("a player skin is not an object");
  std::string id;
  if (auto found = json.find("Id"); found != json.end() && !found->is_null()) {
    context.PushMember("Id");
    serial::FromJson(*found, id, context);
    context.Pop();
  }
  // A missing or null Id gives an empty id. The whole skin is replaced, so StaticData becomes null
  // until attached again.
  skin = PlayerSkin(std::move(id));
}

}  // namespace zorrel::scene
