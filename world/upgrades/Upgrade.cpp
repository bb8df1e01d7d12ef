/*
 * Rebuilds an upgrade from its saved object through local variables, so an absent member leaves
 * level 1 or an empty type.
 */
#include "world/upgrades/Upgrade.h"

namespace zorrel::world {

void Upgrade::Read(const serial::Json& json, Upgrade& upgrade, serial::ReadContext& context) {
  if (!json.is_object())
    context.Fail("an upgrade is not an object");
  int level = 1;
  std::string type;
  if (auto found = json.find("CurrentLevel"); found != json.end()) {
    context.PushMember("CurrentLevel");
    serial::FromJson(*found, level, context);
    context.Pop();
  }
  if (auto found = json.find("Type"); found != json.end() && !found->is_null()) {
    context.PushMember("Type");
    serial::FromJson(*found, type, context);
    context.Pop();
  }
  // Assigning a fresh object also resets UpgradeRecord to null, so the table row has to be
  // attached after this.
  upgrade = Upgrade(std::move(type), level);
}

}  // namespace zorrel::world
