// The game's languages: sets the language of the localization table, translates term keys,
// loads the font the current language needs, and tells the localized labels when the language
// changes. One service for the run, reachable as Instance().
#pragma once

#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

namespace zorrel::sdk {
class LanguageSetter;
}

namespace zorrel::core {

class IGameAssets;

class LocalizationService {
 public:
  static constexpr std::string_view DefaultLanguage = "English";
  static constexpr std::string_view FontSettingTerm = "!!FONT_SETTING";
  using Inject = di::Inject<IGameAssets, sdk::LanguageSetter>;

  // Starts in English.
  LocalizationService(IGameAssets& gameAssets, sdk::LanguageSetter& setLanguage);
  ~LocalizationService();
  LocalizationService(const LocalizationService&) = delete;
  LocalizationService& operator=(const LocalizationService&) = delete;

  static LocalizationService* Instance();

  void ChangeLanguage(std::string language);
  // The term's text in the current language, right-to-left text prepared for display; the key
  // itself (with a warning) when the table has none.
  std::string GetTextWithKey(std::string_view key) const;
  // The font the current language needs, loaded through the asset library.
  async::Task<render::FontPtr> GetFontAsset();
  const std::string& CurrentLanguage() const;

  EventSink<> OnLanguageChange() { return onLanguageChange_.Sink(); }

 private:
  Event<> onLanguageChange_;
  IGameAssets& gameAssets;
  sdk::LanguageSetter& setLanguage;
};

}  // namespace zorrel::core
