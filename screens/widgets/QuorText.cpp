/*
 * Treats the label's initial text as a term key, shows its translation and repeats that on each
 * language change. FindText looks the label up again whenever the reference is empty.
 */
#include "screens/widgets/QuorText.h"

#include "core/localization/BaseLocalizedText.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace zorrel::screens {

ui::Text* QuorText::FindText() {
  if (txtText.Get() == nullptr)
    txtText = GetComponent<ui::Text>();
  return txtText.Get();
}

void QuorText::Awake() {
  // A copy: the label's own text is replaced by the translation, the key must stay.
  if (ui::Text* text = FindText())
    SetTextWithLocalization(std::string(text->text()));
  if (core::LocalizationService* service = core::LocalizationService::Instance()) {
    // Passes no colour, so a language change keeps the label's present one.
    languageChange_ =
        service->OnLanguageChange().Subscribe([this] { SetTextWithLocalization(lastKey); });
  }
}

void QuorText::SetTextWithLocalization(const std::string& key, render::Color colorCode) {
  ui::Text* text = FindText();
  if (text == nullptr || !core::ShowTranslation(*text, key, colorCode))
    return;
  // Stored only after the translation was shown, so a failed call keeps the previous key for the
  // next language change.
  lastKey = key;
}

}  // namespace zorrel::screens
