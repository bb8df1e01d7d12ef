/*
 * Runs the localization service against a small in-memory term table and a font provider that
 * builds fonts from their catalogue keys. The fixture makes text labels that carry a
 * localized-text component, and the tests change the language and watch text, font and warnings.
 * Text changes inside the call that switches the language, while fonts and atlases arrive through
 * loads that finish when frames are stepped by hand. A test therefore has to step frames before it
 * reads a loaded font or atlas.
 */
#include <gtest/gtest.h>

#include "core/assets/GameAssets.h"
#include "core/localization/BaseLocalizedText.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/SpriteAtlasHandler.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/ui/Graphic.h"

namespace zorrel::core {
namespace {

// Members are built in declaration order, so the clock exists before the host takes its address,
// and the service is destroyed before the library and setter it was built with.
class Languages : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  assets::Addressables& system = assets::Addressables::Current();
  sdk::LocalizationTable& table = sdk::LocalizationTable::Current();
  GameAssets library;
  sdk::LanguageSetter setter;
  std::unique_ptr<LocalizationService> service;
  render::FontPtr designed = render::Font::Builtin("Designed.ttf");

  void SetUp() override {
    // The header row names the languages and the first column holds the keys. The font row gives a
    // font key per language, and those keys match the catalogue entries added below.
    table.LoadText(
        "Key,English,Arabic\n"
        "!!FONT_SETTING,Fonts/Latin,Fonts/Arabic\n"
        "Hello,Hello,مرحبا 42\n",
        "Terms.csv");
    // The value travels as a shared pointer inside std::any, while the type index beside it names
    // the font type itself and not the pointer.
    system.RegisterProvider("Font", [](const assets::CatalogEntry& entry) {
      return std::pair<std::any, std::type_index>(
          std::make_shared<render::Font>(render::Font{entry.key}), typeid(render::Font));
    });
    for (const char* font : {"Fonts/Latin", "Fonts/Arabic"})
      system.AddEntry({font, "", "Font", {}, serial::Json::object()});
    // Made last, so the terms, the provider and the font entries are in place before its
    // constructor runs.
    service = std::make_unique<LocalizationService>(library, setter);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      host.Step(1.0f / 60);
  }
  // The designed text doubles as the term key. Text and font are set before the localized
  // component is added, so the component can find both from its first moment.
  ui::Text& Label(std::string_view name, std::string_view designedText) {
    auto& object = engine::GameObject::Create(std::string(name));
    auto& text = object.AddComponent<ui::Text>();
    text.SetText(designedText);
    text.font = designed;
    object.AddComponent<BaseLocalizedText>();
    return text;
  }
};

TEST_F(Languages, AMissingTermReadsAsItsKeyWithAWarning) {
  EXPECT_EQ(service->GetTextWithKey("Hello"), "Hello");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);  // a translation equal to its key
  EXPECT_EQ(service->GetTextWithKey("Goodbye"), "Goodbye");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Goodbye have no localization"));
  // The count is cumulative: one warning from "Hello" and one from "Goodbye".
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(Languages, ALanguageChangeRetranslatesLiveLabelsAndLoadsTheLanguagesFont) {
  ui::Text& greeting = Label("Greeting", "Hello");
  ui::Text& plain = Label("Plain", "Not a term");
  Frames(2);
  EXPECT_EQ(greeting.text(), "Hello");
  EXPECT_EQ(greeting.font, designed);  // English keeps the designed font

  int changes = 0;
  Subscription heard = service->OnLanguageChange().Subscribe([&] { ++changes; });
  service->ChangeLanguage("Arabic");
  // No frame has been stepped since the change, so both the notification and the new text are
  // shown to be synchronous.
  EXPECT_EQ(changes, 1);
  // The table's own lookup already returns the prepared text, which is why it matches the label
  // while the raw CSV cell does not.
  EXPECT_EQ(greeting.text(), *table.GetTranslation("Hello"));
  EXPECT_NE(greeting.text(), "مرحبا 42");  // prepared for right-to-left display
  EXPECT_EQ(plain.text(), "Not a term");
  Frames(2);
  ASSERT_NE(greeting.font, nullptr);
  EXPECT_EQ(greeting.font->name, "Fonts/Arabic");
  // A label without a term keeps its words but still takes the language's font.
  EXPECT_EQ(plain.font->name, "Fonts/Arabic");
  EXPECT_EQ(system.loadsStarted(), 2);  // the two labels shared one load of the font

  service->ChangeLanguage("English");
  EXPECT_EQ(greeting.text(), "Hello");
  Frames(2);
  // Pointer equality: the label gets back the very font it was designed with, not an equal one
  // loaded again.
  EXPECT_EQ(greeting.font, designed);
}

TEST_F(Languages, ALabelThatIsGoneIsNoLongerTold) {
  ui::Text& greeting = Label("Greeting", "Hello");
  engine::Object::Destroy(&greeting.gameObject());
  // Destruction is completed by the frame, so the language must not change before it. The
  // reference to the label is not used after this point.
  Frames(1);
  service->ChangeLanguage("Arabic");
  Frames(2);
  EXPECT_FALSE(service->OnLanguageChange().HasSubscribers());
}

// All four channels at zero count as "no colour given" and leave the label red. Opaque black
// differs in alpha alone, (0, 0, 0, 1), and is applied.
TEST_F(Languages, OnlyAColourThatIsNotAllZeroIsApplied) {
  struct Case {
    render::Color given;
    render::Color shown;
  } cases[] = {
      {{0, 0, 0, 0}, render::colors::red},
      {{0, 0, 0, 1}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    ui::Text& greeting = Label("Greeting", "Hello");
    greeting.color = render::colors::red;
    greeting.gameObject().GetComponent<BaseLocalizedText>()->SetTextWithLocalization("Hello",
                                                                                     c.given);
    EXPECT_EQ(greeting.color, c.shown);
    Frames(2);  // the font loads finish
  }
}

TEST_F(Languages, AnAtlasTheRendererAsksForIsLoadedByItsName) {
  system.RegisterProvider("SpriteAtlas", [](const assets::CatalogEntry& entry) {
    return std::pair<std::any, std::type_index>(std::make_shared<render::SpriteAtlas>(entry.key),
                                                typeid(render::SpriteAtlas));
  });
  system.AddEntry({"Atlases/Icons", "", "SpriteAtlas", {}, serial::Json::object()});
  auto& object = engine::GameObject::Create("Atlases");
  object.SetActive(false);  // wakes once its services are set
  object.AddComponent<SpriteAtlasHandler>().gameAssets = &library;
  object.SetActive(true);
  auto& atlases = render::SpriteAtlasManager::Current();
  EXPECT_EQ(atlases.Request("Atlases/Icons"), nullptr);  // on its way
  Frames(2);
  ASSERT_NE(atlases.Find("Atlases/Icons"), nullptr);

  engine::Object::Destroy(&object);
  Frames(1);
  // The entry is valid and its provider is still registered, so the null result below comes from
  // the destroyed handler no longer answering requests, not from a missing asset.
  system.AddEntry({"Atlases/Shop", "", "SpriteAtlas", {}, serial::Json::object()});
  atlases.Request("Atlases/Shop");
  Frames(2);
  EXPECT_EQ(atlases.Find("Atlases/Shop"), nullptr);
}

}  // namespace
}  // namespace zorrel::core
