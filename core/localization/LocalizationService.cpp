/*
 * Keeps the language table, the current font term and the labels' change event in step, with the
 * constructor running the same ChangeLanguage path as later switches.
 */
#include "core/localization/LocalizationService.h"

#include "core/assets/IGameAssets.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/LocalizationTable.h"

namespace zorrel::core {

namespace {
LocalizationService* instance = nullptr;
}

LocalizationService::LocalizationService(IGameAssets& gameAssets, sdk::LanguageSetter& setLanguage)
    : gameAssets(gameAssets), setLanguage(setLanguage) {
  instance = this;
  ChangeLanguage(std::string(DefaultLanguage));
}

LocalizationService::~LocalizationService() {
  // A service built later may have taken the slot, and its registration must survive.
  if (instance == this)
    instance = nullptr;
}

LocalizationService* LocalizationService::Instance() {
  return instance;
}

// The event goes last: labels translate again inside their handlers and must read the new
// language.
void LocalizationService::ChangeLanguage(std::string language) {
  setLanguage.SetLanguage(std::move(language));
  setLanguage.ApplyLanguage();
  onLanguageChange_.Invoke();
}

std::string LocalizationService::GetTextWithKey(std::string_view key) const {
  std::string text =
      sdk::LocalizationTable::Current().GetTranslation(key, true, true).value_or(std::string(key));
  // Compares texts, so a term whose translation equals its key is logged too.
  if (text == key)
    engine::Debug::LogWarning(text + " have no localization");
  return text;
}

const std::string& LocalizationService::CurrentLanguage() const {
  return sdk::LocalizationTable::Current().CurrentLanguage();
}

async::Task<render::FontPtr> LocalizationService::GetFontAsset() {
  // The font's asset name is itself a term, so each language can name its own; without an entry
  // the term serves as the name.
  const std::string fontKey = sdk::LocalizationTable::Current()
                                  .GetTranslation(FontSettingTerm)
                                  .value_or(std::string(FontSettingTerm));
  co_return co_await gameAssets.LoadAssetAsync<render::Font>(fontKey).Task();
}

}  // namespace zorrel::core
