/*
 * Holds a table of terms by language and answers lookups in the current language. A load replaces
 * the whole table, then settles the current language again by name, because its column may have
 * moved or gone. Lookups use the cached column index, so whatever changes the languages must keep
 * that index, its known flag and the length of every term's row in step. SetTranslation can add
 * terms and languages to a loaded table.
 */
#include "platform/sdk/LocalizationTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/archive/TextEncoding.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/RightToLeft.h"
#include "platform/serial/CsvReader.h"

namespace zorrel::sdk {

LocalizationTable::LocalizationTable() : StandIn("Localization") {}

void LocalizationTable::OnFirstUse() {
  LoadFile(host().dataPath() / kTermsPath);
}

void LocalizationTable::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::LogWarning("[Localization] no terms at " + path.string() +
                              ": every term shows its key");
    // A file that cannot be opened still goes through LoadText, so the former terms are dropped
    // and the load is logged.
    LoadText("", path.string());
    return;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  LoadText(archive::DecodeText(bytes.str()), path.string());
}

void LocalizationTable::LoadText(std::string_view csv, std::string_view label) {
  host();
  languages_.clear();
  terms_.clear();
  if (csv.starts_with("\xEF\xBB\xBF"))
    csv.remove_prefix(3);
  int errors = 0;
  // Reports a problem and counts it for the log entry at the end; the caller decides whether to
  // skip the row or stop.
  auto fail = [&](const std::string& what) {
    engine::Debug::LogError("[Localization] " + std::string(label) + " " + what);
    ++errors;
  };
  try {
    serial::CsvReader reader(csv);
    const auto header = reader.Header();
    for (std::size_t c = 1; c < header.size(); ++c)
      languages_.emplace_back(header[c]);
    while (reader.Next()) {
      const std::string where = "line " + std::to_string(reader.Line());
      const std::string term(reader.Cell(0));
      if (term.empty()) {
        fail(where + ": a row without a term");
        continue;
      }
      // Cell c is stored at index c - 1, so a header of three cells gives two languages and room
      // for cells 1 and 2. A fourth cell would write past the end of texts.
      if (reader.CellCount() > header.size()) {
        fail(where + ": more cells than languages");
        continue;
      }
      if (terms_.contains(term)) {
        engine::Debug::LogWarning("[Localization] " + std::string(label) + " " + where +
                                  ": term '" + term + "' again; the later row holds");
      }
      // Sized by the languages, not by the row's cells: a short row or an empty cell leaves its
      // entry unset, which GetTranslation reports as no translation rather than as an empty text.
      std::vector<std::optional<std::string>> texts(languages_.size());
      for (std::size_t c = 1; c < reader.CellCount(); ++c) {
        if (!reader.Cell(c).empty())
          texts[c - 1] = std::string(reader.Cell(c));
      }
      // Replaces the earlier row as a whole: a language left empty in the later row does not keep
      // its former text.
      terms_[term] = std::move(texts);
    }
  } catch (const serial::CsvError& error) {
    // The rows before the broken one are kept; the reader cannot find where the next row starts.
    fail(std::string(error.what()) + "; the rows after it are not read");
  }
  // Keep the current language when the new table has it, else fall back to English, else to
  // the table's first language.
  auto found = std::find(languages_.begin(), languages_.end(), current_);
  if (found == languages_.end()) {
    found = std::find(languages_.begin(), languages_.end(), kDefaultLanguage);
    if (found == languages_.end() && !languages_.empty())
      found = languages_.begin();
    // With no languages at all the default name is still set, so there is a current language to
    // report, though currentKnown_ stays false.
    current_ = found != languages_.end() ? *found : std::string(kDefaultLanguage);
  }
  currentKnown_ = found != languages_.end();
  // The 0 is a mere filler when the language is unknown, so currentKnown_ has to be checked before
  // the index is used.
  currentIndex_ = currentKnown_ ? static_cast<std::size_t>(found - languages_.begin()) : 0;
  log_.Write(
      "Load",
      {{"source", label}, {"languages", languages_}, {"terms", terms_.size()}, {"errors", errors}});
}

const std::vector<std::string>& LocalizationTable::Languages() {
  host();
  return languages_;
}

const std::string& LocalizationTable::CurrentLanguage() {
  host();
  return current_;
}

bool LocalizationTable::SetCurrentLanguage(std::string_view language) {
  host();
  // Choosing the current language again succeeds without a log entry.
  if (language == current_)
    return true;
  const auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it == languages_.end()) {
    engine::Debug::LogWarning("[Localization] no language '" + std::string(language) +
                              "'; keeping " + current_);
    log_.Write("SetCurrentLanguage", {{"language", language}, {"refused", true}});
    return false;
  }
  current_ = *it;
  currentIndex_ = static_cast<std::size_t>(it - languages_.begin());
  currentKnown_ = true;
  log_.Write("SetCurrentLanguage", {{"language", language}});
  return true;
}

bool LocalizationTable::IsCurrentLanguageRightToLeft() {
  return IsRightToLeftLanguage(CurrentLanguage());
}

// Returns nothing when the current language has no column, the term is unknown or its text is
// unset. The table holds the text as loaded; right-to-left preparation is applied to the returned
// copy on each call.
std::optional<std::string> LocalizationTable::GetTranslation(std::string_view term,
                                                             bool fixForRightToLeft,
                                                             bool keepNumbers) {
  host();
  if (!currentKnown_)
    return std::nullopt;
  const auto it = terms_.find(term);
  if (it == terms_.end() || !it->second[currentIndex_])
    return std::nullopt;
  const std::string& text = *it->second[currentIndex_];
  if (fixForRightToLeft && IsRightToLeftLanguage(current_)) {
    return PrepareRightToLeft(text, keepNumbers);
  }
  return text;
}

bool LocalizationTable::HasTerm(std::string_view term) {
  host();
  return terms_.contains(term);
}

// Finds the language's column or appends a new one. Appending lengthens every term's row with an
// unset entry, since GetTranslation indexes rows without a bounds check.
std::size_t LocalizationTable::LanguageIndex(std::string_view language) {
  const auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it != languages_.end())
    return static_cast<std::size_t>(it - languages_.begin());
  languages_.emplace_back(language);
  for (auto& [term, texts] : terms_)
    texts.resize(languages_.size());
  // The current language may have been a name without a column; now that it has one, lookups can
  // start to use it.
  if (language == current_) {
    currentKnown_ = true;
    currentIndex_ = languages_.size() - 1;
  }
  return languages_.size() - 1;
}

void LocalizationTable::SetTranslation(std::string term, std::string_view language,
                                       std::string text) {
  host();
  const std::size_t index = LanguageIndex(language);
  auto& texts = terms_[std::move(term)];
  // A term created by the line above starts with an empty row, which must reach full length before
  // index is written. For a known term the size is already right.
  texts.resize(languages_.size());
  texts[index] = std::move(text);
}

// Passes on the answer of SetCurrentLanguage: false means the language was refused and the former
// one stays.
bool LanguageSetter::ApplyLanguage() const {
  return LocalizationTable::Current().SetCurrentLanguage(language_);
}

}  // namespace zorrel::sdk
