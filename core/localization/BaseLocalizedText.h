// A text label that shows the translation of a term and follows language changes. The text it
// was designed with is its term key; in English it keeps the font it was designed with, in any
// other language it takes that language's font.
#pragma once

#include <cstdint>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace zorrel::ui {
class Text;
}

namespace zorrel::core {

// What every localized label does with a term: shows the term's translation in the current
// language (the key itself when there is none) and takes `colorCode` unless it is the all-zero
// colour, which leaves the label's colour alone. False without a localization service.
bool ShowTranslation(ui::Text& text, const std::string& key, const render::Color& colorCode);

class BaseLocalizedText : public engine::Component {
 public:
  engine::Ref<ui::Text> txtText;  // found on the same object when not set
  std::string lastKey;
  render::FontPtr currentFont;

  // Shows the translation of `key`; a colour that is not all zero is applied too. The font
  // follows once it has loaded.
  void SetTextWithLocalization(const std::string& key, render::Color colorCode = {0, 0, 0, 0});
  void OnLanguageChange() { SetTextWithLocalization(lastKey); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // A hook for labels that prepare themselves before the first translation.
  virtual void BeforeSetLocalization() {}

 private:
  ui::Text* FindText();
  async::Task<> ApplyFontAsync(std::uint64_t request);

  Subscription languageChange_;
  // Only the newest request sets the font, whatever order the loads finish in.
  std::uint64_t fontRequest_ = 0;
};

}  // namespace zorrel::core
