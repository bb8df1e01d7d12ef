/*
 * Turns the text a label starts with into its term key, then shows the translation at once and
 * sets the font when its load finishes. Awake, SetTextWithLocalization and OnLanguageChange share
 * one path: ShowTranslation first, then a detached ApplyFontAsync. The font step rechecks
 * everything after its wait, since the label, the service or the language may have changed
 * meanwhile.
 */
#include "core/localization/BaseLocalizedText.h"

#include "core/localization/LocalizationService.h"
#include "platform/async/Task.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace zorrel::core {

bool ShowTranslation(ui::Text& text, const std::string& key, const render::Color& colorCode) {
  LocalizationService* service = LocalizationService::Instance();
  if (service == nullptr)
    return false;
  text.SetText(service->GetTextWithKey(key));
  // Squared length over all four channels: opaque black (0, 0, 0, 1) weighs 1 and is applied,
  // while (0, 0, 0, 0) weighs 0 and is not.
  const float weight = colorCode.r * colorCode.r + colorCode.g * colorCode.g +
                       colorCode.b * colorCode.b + colorCode.a * colorCode.a;
  if (weight >= 1e-10f)
    text.color = colorCode;
  return true;
}

ui::Text* BaseLocalizedText::FindText() {
  if (txtText.Get() == nullptr)
    txtText = gameObject().GetComponent<ui::Text>();
  return txtText.Get();
}

void BaseLocalizedText::Awake() {
  ui::Text* text = FindText();
  if (text == nullptr) {
    engine::Debug::LogError("[BaseLocalizedText] " + gameObject().name() + " has no text label");
    return;
  }
  // Must be read before the first translation, because ApplyFontAsync later overwrites the label's
  // font.
  currentFont = text->font;
  BeforeSetLocalization();
  // A copy: the label's own text is replaced by the translation, the key must stay.
  SetTextWithLocalization(std::string(text->text()));
  // Subscribed after the first translation, so a language change finds lastKey already filled.
  if (LocalizationService* service = LocalizationService::Instance())
    languageChange_ = service->OnLanguageChange().Subscribe([this] { OnLanguageChange(); });
}

void BaseLocalizedText::OnDestroy() {
  // The handler captures a bare this, so the subscription must not outlive the label.
  languageChange_ = {};
}

void BaseLocalizedText::SetTextWithLocalization(const std::string& key, render::Color colorCode) {
  ui::Text* text = FindText();
  if (text == nullptr || !ShowTranslation(*text, key, colorCode))
    return;
  lastKey = key;
  ApplyFontAsync(++fontRequest_).Forget();
}

async::Task<> BaseLocalizedText::ApplyFontAsync(std::uint64_t request) {
  engine::Ref<BaseLocalizedText> self(this);
  render::FontPtr font = co_await LocalizationService::Instance()->GetFontAsset();
  BaseLocalizedText* label = self.Get();
  if (label == nullptr || font == nullptr || request != label->fontRequest_)
    co_return;
  ui::Text* text = label->FindText();
  LocalizationService* service = LocalizationService::Instance();
  if (text == nullptr || service == nullptr)
    co_return;
  // The language is read after the load, not when it was requested; in English the loaded font is
  // dropped.
  text->font = service->CurrentLanguage() == LocalizationService::DefaultLanguage
                   ? label->currentFont
                   : std::move(font);
}

}  // namespace zorrel::core
