// The platform's localization table: terms and their translations per language, read from the
// CSV "Resources/Localization/Terms.csv" under the Host's data folder. The first column holds the
// term, each further column one language named by its header ("English", "Arabic", ...); the
// term "!!FONT_SETTING" names, per language, the font that language needs. Translations of a
// right-to-left language are prepared for display when asked (see RightToLeft.h).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sdk/StandIn.h"

namespace zorrel::sdk {

class LocalizationTable final : public StandIn<LocalizationTable> {
 public:
  static constexpr std::string_view kTermsPath = "Resources/Localization/Terms.csv";
  static constexpr std::string_view kDefaultLanguage = "English";

  LocalizationTable();

  // Replaces the table with the file's terms. A row that cannot be read is logged as an error
  // naming the file and line, and skipped; a missing file leaves an empty table and a warning.
  void LoadFile(const std::filesystem::path& path);
  void LoadText(std::string_view csv, std::string_view label);

  const std::vector<std::string>& Languages();
  // "English" unless the table has no English column, then its first language.
  const std::string& CurrentLanguage();
  // False (with a warning, the language unchanged) for a language the table does not have.
  bool SetCurrentLanguage(std::string_view language);
  bool IsCurrentLanguageRightToLeft();

  // The term's text in the current language; none when the table has no text for it. With
  // `fixForRightToLeft`, a right-to-left language's text is prepared for display.
  std::optional<std::string> GetTranslation(std::string_view term, bool fixForRightToLeft = true,
                                            bool keepNumbers = true);
  bool HasTerm(std::string_view term);

  // Set-up: one text of a term in one language (added when new).
  void SetTranslation(std::string term, std::string_view language, std::string text);

 private:
  friend class StandIn<LocalizationTable>;
  void OnFirstUse();
  std::size_t LanguageIndex(std::string_view language);  // adds the language when new

  std::vector<std::string> languages_;
  // Per term, one text per language; none where the cell was empty.
  std::map<std::string, std::vector<std::optional<std::string>>, std::less<>> terms_;
  std::string current_{kDefaultLanguage};
  std::size_t currentIndex_ = 0;
  bool currentKnown_ = false;
};

// The language-setter component the localization service drives: it holds a language name and
// applies it to the table. The run keeps one on an object of its own.
class LanguageSetter final : public engine::Component {
 public:
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }
  // Makes the held language the table's current one; false when the table does not have it.
  bool ApplyLanguage() const;

 private:
  std::string language_{LocalizationTable::kDefaultLanguage};
};

}  // namespace zorrel::sdk
