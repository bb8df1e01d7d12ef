/*
 * Keeps the owned skins and the worn skin's id in the loaded user profile, and ties owned skins to
 * their table rows. OnDataLoaded has to run first: it sets the row pointers that WearableSkin
 * tests, and selection goes through that test. Until the profile is there, the lookups of owned
 * and worn skins answer null, false or zero. The model and the effect are read from the worn skin
 * afresh on each call, so a change of skin needs no copying here.
 */
#include "economy/skins/PlayerSkinManager.h"

#include <fmt/format.h>

#include "core/pools/ObjectPoolManager.h"
#include "core/reflection/ContainerUtils.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "scene/blueprint/SkinRecord.h"

namespace zorrel::economy {

namespace {
bool HasEffect(const scene::SkinRecord& record) {
  return !record.Effect.StatModifiers.empty() || !record.Effect.VisualModifiers.empty();
}
}  // namespace

PlayerSkinManager::PlayerSkinManager(data::MasterDataManager& masterDataManager,
                                     scene::PlayerSkinBlueprint& playerSkinBlueprint,
                                     core::ObjectPoolManager& objectPoolManager)
    : BaseDataManager(masterDataManager),
      playerSkinBlueprint(playerSkinBlueprint),
      objectPoolManager(objectPoolManager) {}

void PlayerSkinManager::OnDataLoaded() {
  BaseDataManager::OnDataLoaded();
  // The base class step comes first, because Data() is dereferenced here without a null test.
  scene::UserProfile& profile = *Data();
  const scene::SkinRecord* lastDefault = nullptr;
  for (const auto& [id, record] : playerSkinBlueprint) {
    auto owned = profile.PlayerSkinData.find(id);
    // A default skin that the profile lacks is granted on load, so a default added to the table
    // later also reaches players with an existing profile.
    if (owned == profile.PlayerSkinData.end() && record.IsDefault)
      owned = profile.PlayerSkinData.emplace(id, scene::PlayerSkin(id)).first;
    // The profile keeps the address of the table's row, so the blueprint must keep its rows in
    // place while the profile is in use. The loop walks the table, so an owned id without a row
    // gets no pointer here.
    if (owned != profile.PlayerSkinData.end())
      owned->second.StaticData = &record;
    if (record.IsDefault)
      lastDefault = &record;
  }
  // A worn skin that is owned and still in the table stays worn, also when a newer table adds
  // a default skin; only a player wearing nothing wearable is dressed in the last default.
  if (GetSelectedSkin() != nullptr || lastDefault == nullptr)
    return;
  profile.SelectedSkinId = lastDefault->Id;
  engine::Debug::Log(fmt::format(
      "[PlayerSkinManager] Nothing wearable is worn: the player wears {0}", lastDefault->Id));
  // Raised after the id is set, so a listener that asks for the worn skin already gets the new
  // one.
  onSkinSelected_.Invoke();
}

void PlayerSkinManager::UnlockSkin(const std::string& skinId) {
  if (Data() == nullptr) {
    engine::Debug::LogError(
        fmt::format("[PlayerSkinManager] Skin {0} unlocked before the profile loaded", skinId));
    return;
  }
  if (IsSkinUnlocked(skinId))
    return;
  const scene::SkinRecord* record = playerSkinBlueprint.TryGetValue(skinId);
  if (record == nullptr) {
    engine::Debug::LogError(
        fmt::format("[PlayerSkinManager] Skin {0} is not in the PlayerSkin table", skinId));
    return;
  }
  scene::PlayerSkin skin(skinId);
  skin.StaticData = record;
  Data()->PlayerSkinData.emplace(skinId, std::move(skin));
  // The row pointer was set before this call, since SelectSkin refuses a skin without one.
  SelectSkin(skinId);
}

// Ownership alone counts: a skin with no row pointer still reads as unlocked, though SelectSkin
// refuses it.
bool PlayerSkinManager::IsSkinUnlocked(const std::string& skinId) const {
  return Data() != nullptr && Data()->PlayerSkinData.contains(skinId);
}

int PlayerSkinManager::UnlockedSkinCount() const {
  return Data() != nullptr ? static_cast<int>(Data()->PlayerSkinData.size()) : 0;
}

// The pointer leads into the profile's own map, so it holds only as long as that entry stays
// there.
const scene::PlayerSkin* PlayerSkinManager::GetSkin(const std::string& skinId) const {
  if (Data() == nullptr)
    return nullptr;
  auto found = Data()->PlayerSkinData.find(skinId);
  return found == Data()->PlayerSkinData.end() ? nullptr : &found->second;
}

const scene::SkinRecord& PlayerSkinManager::GetSkinRecord(const std::string& skinId) const {
  return playerSkinBlueprint.GetDataById(skinId);
}

const scene::PlayerSkin* PlayerSkinManager::WearableSkin(const std::string& skinId) const {
  const scene::PlayerSkin* skin = GetSkin(skinId);
  return skin != nullptr && skin->StaticData != nullptr ? skin : nullptr;
}

const scene::PlayerSkin* PlayerSkinManager::GetSelectedSkin() const {
  if (Data() == nullptr)
    return nullptr;
  const std::optional<std::string>& selected = Data()->SelectedSkinId;
  return selected ? WearableSkin(*selected) : nullptr;
}

bool PlayerSkinManager::SelectSkin(const std::string& skinId) {
  // Choosing the worn skin again stops here, so the event is raised only for a real change.
  if (WearableSkin(skinId) == nullptr || IsSkinSelected(skinId))
    return false;
  Data()->SelectedSkinId = skinId;
  onSkinSelected_.Invoke();
  return true;
}

bool PlayerSkinManager::IsSkinSelected(const std::string& skinId) const {
  // An empty optional equals no string, so with nothing selected this is false for every id.
  return Data() != nullptr && Data()->SelectedSkinId == skinId;
}

async::Task<engine::GameObject*> PlayerSkinManager::GetSelectedSkinObject() {
  const scene::PlayerSkin* skin = GetSelectedSkin();
  if (skin == nullptr) {
    engine::Debug::LogWarning("[PlayerSkinManager] No wearable skin is selected");
    co_return nullptr;
  }
  std::string key = skin->StaticData->ModelAssetPath;
  co_return co_await objectPoolManager.Spawn(std::move(key));
}

void PlayerSkinManager::ActiveSelectedSkinEffect() {
  // The effect service is a scene service; until a scene binds one there is nothing to apply.
  di::Container* container = core::ContainerUtils::TryGetCurrentContainer();
  auto* effects = container != nullptr ? container->TryResolve<world::EffectServices>() : nullptr;
  if (effects == nullptr)
    return;
  // The earlier effect is removed before the worn skin is looked at. Changing to a skin without
  // modifiers therefore ends with no skin effect, and a repeated call removes before it applies
  // again.
  if (!currentSelectedSkinEffects.empty()) {
    effects->RemoveEffect(currentSelectedSkinEffects);
    currentSelectedSkinEffects.clear();
  }
  const scene::PlayerSkin* skin = GetSelectedSkin();
  if (skin == nullptr || !HasEffect(*skin->StaticData))
    return;
  const scene::EffectRecord& effect = skin->StaticData->Effect;
  // What the service returns is kept, because the next call needs it to remove this effect.
  currentSelectedSkinEffects =
      effects->ApplyInfiniteEffect(effect.Target, effect.StatModifiers, effect.VisualModifiers);
}

}  // namespace zorrel::economy
