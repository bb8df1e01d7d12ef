/*
 * Plays the small UI components inside a hosted run and checks what comes out of them: effects
 * shown, voices started, materials, colours, text and angles. One fixture builds the sound and
 * localization services over a signal bus and a pooled-asset world; a second, derived from it,
 * adds an orientation watcher, a panel and a follower that turns the panel. Tests call the pointer
 * handlers directly, then step the run before counting voices or reading angles. Objects whose
 * components need their fields set early are built inactive and activated last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/app/DetectRotateOrientation.h"
#include "core/localization/LocalizationService.h"
#include "core/logging/LogService.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/sound/AudioManager.h"
#include "core/sound/SoundSetting.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/widgets/BaseQuorSFX.h"
#include "screens/widgets/ChangeGrayScale.h"
#include "screens/widgets/QuorText.h"
#include "screens/widgets/RotateUIFollowOrientation.h"
#include "tests/core/PooledAssets.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace {

// The bus, setting, log service, world and language setter are declared ahead of the two services
// constructed from them, so they exist first and are destroyed later. Keep that order when adding
// members.
class Widgets : public zorrel::testing::HostFixture {
 protected:
  engine::LogCapture log;
  zorrel::testing::PooledAssets world;
  di::SignalBus signalBus;
  core::SoundSetting setting;
  core::LogService logService;
  std::unique_ptr<core::AudioManager> sound;
  sdk::LanguageSetter setter;
  std::unique_ptr<core::LocalizationService> languages;

  Widgets() {
    world.ServeTemplate(core::AudioManager::AudioSourceKey, "AudioSource");
    // The clip lasts 0.2 s, so the one-second steps that end some tests outlast it.
    assets::Addressables::Current().AddEntry(
        {QuorButton::kSfxName, "", "AudioClip", {}, serial::Json{{"length", 0.2}}});
    // Declared before the audio manager is handed the bus.
    signalBus.DeclareSignal<core::MasterDataReadySignal>();
    sound = std::make_unique<core::AudioManager>(signalBus, setting, world.library, world.pools,
                                                 logService);
    // The header row names the languages and the first column holds the keys: "quit_title" gives
    // "Quit?" in English and "Quitter ?" in French.
    sdk::LocalizationTable::Current().LoadText(
        "Key,English,French\nquit_title,Quit?,Quitter ?\nok,OK,D'accord\n", "Terms.csv");
    languages = std::make_unique<core::LocalizationService>(world.library, setter);
  }
  // The services go before the run, so their pending sounds end with them.
  void TearDown() override {
    // Left to the fixture's destructor, the services would go only after HostFixture::TearDown had
    // run.
    languages.reset();
    sound.reset();
    HostFixture::TearDown();
  }
  // Counts the voices the player lists at the moment of the call. A voice with a null clip is
  // skipped before its name is read.
  int Played(std::string_view clip) const {
    const auto& voices = audio::SoundPlayer::Current().Voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& voice) {
      return voice.clip != nullptr && voice.clip->name == clip;
    }));
  }
  // True for an empty list too, so a check means something only because MakeButton puts an effect
  // in each list.
  static bool Shown(const std::vector<engine::Ref<engine::GameObject>>& effects) {
    return std::all_of(effects.begin(), effects.end(),
                       [](const auto& e) { return e->activeSelf(); });
  }
  // Not the opposite of Shown: with one of two effects active, both functions return false.
  static bool Hidden(const std::vector<engine::Ref<engine::GameObject>>& effects) {
    return std::none_of(effects.begin(), effects.end(),
                        [](const auto& e) { return e->activeSelf(); });
  }
  // A button whose template sets another sound and hover on, with one effect of each kind,
  // every effect starting hidden.
  QuorButton& MakeButton(bool interactable) {
    engine::GameObject& object = Make("Button");
    // Kept inactive while it is put together, so the button first wakes with its template values
    // and effect lists already filled in.
    object.SetActive(false);
    object.AddComponent<ui::Button>().interactable = interactable;
    auto& button = object.AddComponent<QuorButton>();
    // Deliberately unlike the values the tests expect, so a check can tell that the button
    // replaced them by itself.
    button.sfxName = "template_sound";
    button.isActiveHover = true;
    for (auto* list : {&button.defaultParticles, &button.appearParticles, &button.hoverParticles,
                       &button.pressParticles}) {
      // The effect is a child of the button but keeps its own active flag, which is what
      // activeSelf reads. Activating the button later therefore does not count as showing the
      // effect.
      engine::GameObject& effect = Make("Fx", object);
      effect.SetActive(false);
      list->push_back(&effect);
    }
    object.SetActive(true);
    return button;
  }
  ui::PointerEventData pointer;
};

// The button is not interactable, yet a click still starts exactly one voice and shows the press
// effect. The template's sound and hover setting are already gone when MakeButton returns.
TEST_F(Widgets, AButtonSoundsAlikeAndShowsItsPressEvenWhenItCannotBePressed) {
  QuorButton& button = MakeButton(false);
  EXPECT_EQ(button.sfxName, "btn_team_menu_select");
  EXPECT_FALSE(button.isActiveHover);
  button.OnPointerClick(pointer);
  Step(3);
  EXPECT_EQ(Played("btn_team_menu_select"), 1);
  EXPECT_TRUE(Shown(button.pressParticles));
  StepSeconds(1);  // the sound plays out
}

// Hover and interactable must both be true for an entry to show the effect; the second and third
// cases turn off one of them at a time.
TEST_F(Widgets, HoverShowsOnlyWhenOnAndPressableAndExitAlwaysHides) {
  struct Case {
    bool hover, interactable, shown;
  };
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "hover " << c.hover << " interactable " << c.interactable);
    QuorButton& button = MakeButton(c.interactable);
    button.SetActiveHover(c.hover);
    button.OnPointerEnter(pointer);
    EXPECT_EQ(Shown(button.hoverParticles), c.shown);
    // Forced on because in two of the cases the entry showed nothing, and the exit would then have
    // nothing to hide.
    button.hoverParticles[0]->SetActive(true);
    button.OnPointerExit(pointer);
    EXPECT_TRUE(Hidden(button.hoverParticles));
  }
}

// The disabling call hides three lists and turns the hover flag off, but a hover effect already
// showing stays up.
TEST_F(Widgets, DisablingAllEffectsLeavesTheHoverEffectsAlone) {
  QuorButton& button = MakeButton(true);
  button.EnableAppearParticle();
  button.SetDefaultParticleActive(true);
  // Hover has to be on before the pointer enters, since an entry with hover off shows nothing.
  EXPECT_TRUE(button.isActiveHover);
  button.OnPointerEnter(pointer);
  button.OnPointerClick(pointer);
  button.SetDisableAllFx();
  EXPECT_TRUE(Hidden(button.appearParticles));
  EXPECT_TRUE(Hidden(button.defaultParticles));
  EXPECT_TRUE(Hidden(button.pressParticles));
  EXPECT_TRUE(Shown(button.hoverParticles));
  EXPECT_FALSE(button.isActiveHover);
  StepSeconds(1);  // the click's sound plays out
}

// The error starts with the object's name, which is how the faulty element can be found in a
// scene.
TEST_F(Widgets, AnElementWithoutASoundNameLogsItAndStaysSilent) {
  auto& hover = Make("ShopTab").AddComponent<QuorPointerEvent>();
  hover.OnPointerEnter(pointer);
  Step(3);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ShopTab missing sfx"));
  EXPECT_TRUE(audio::SoundPlayer::Current().Voices().empty());
}

TEST_F(Widgets, GreyingImagesAndTexts) {
  // Greying looks the shader up by name; without this entry the grey material is null, as the next
  // test shows.
  render::ShaderLibrary::Current().Add(ImageChangeGrayScale::kShaderName);
  auto own = std::make_shared<render::Material>(nullptr, "Own");
  struct Case {
    const char* name;
    int greys;
    bool startsGrey;  // the text
    render::MaterialPtr imageAfter;
    render::Color textAfter;
  };
  const render::Color red{1, 0, 0, 1};
  // The first case greys twice, so the second pass must not save the grey as the original. In the
  // second, un-greying sets a null material because none was saved, while the red text is left
  // alone. In the third the text had no other colour to return to, so it ends white.
  for (const Case& c : {Case{"grey twice, un-grey once", 2, false, own, red},
                        Case{"never greyed", 0, false, nullptr, red},
                        Case{"text grey already", 1, true, own, render::colors::white}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject& object = Make("Entry");
    auto& image = object.AddComponent<ui::Image>();
    image.material = own;
    auto& text = Make("Label", object).AddComponent<ui::Text>();
    text.color = c.startsGrey ? TextChangeGrayScale::kGray : red;
    auto& imageGrey = object.AddComponent<ImageChangeGrayScale>();
    auto& textGrey = text.gameObject().AddComponent<TextChangeGrayScale>();
    for (int i = 0; i < c.greys; ++i) {
      // One call reaches both the image on the object itself and the text on its child.
      UIGrayscaleHelper::SetAllChildrenToGrayscale(object, true);
      EXPECT_EQ(image.material, ImageChangeGrayScale::GrayScaleMaterial());
      EXPECT_EQ(text.color, TextChangeGrayScale::kGray);
    }
    // Un-greying goes through the components directly, so the case that never used the helper runs
    // the same path.
    imageGrey.SetGrayScale(false);
    textGrey.SetGrayScale(false);
    EXPECT_EQ(image.material, c.imageAfter);
    EXPECT_EQ(text.color, c.textAfter);
  }
}

TEST_F(Widgets, TheHelperSkipsInactiveChildrenAndAMissingShaderGreysToTheDefault) {
  engine::GameObject& row = Make("Row");
  auto own = std::make_shared<render::Material>(nullptr, "Own");
  auto& shown = Make("Shown", row).AddComponent<ui::Image>();
  auto& locked = Make("Locked", row).AddComponent<ui::Image>();
  shown.material = locked.material = own;
  // Both images get the component while active; only the later deactivation of the second can
  // explain a different result.
  shown.gameObject().AddComponent<ImageChangeGrayScale>();
  locked.gameObject().AddComponent<ImageChangeGrayScale>();
  locked.gameObject().SetActive(false);
  UIGrayscaleHelper::SetAllChildrenToGrayscale(row, true);
  EXPECT_EQ(shown.material, nullptr);  // no grey shader in this run
  EXPECT_EQ(locked.material, own);
  // The own material was remembered even though greying had put null in its place.
  UIGrayscaleHelper::SetAllChildrenToGrayscale(row, false);
  EXPECT_EQ(shown.material, own);
}

// A colour written between greying and un-greying wins over the one saved before.
TEST_F(Widgets, AColouredTextStaysWhenSomeoneRecolouredItAfterGreying) {
  auto& text = Make("Label").AddComponent<ui::Text>();
  auto& grey = text.gameObject().AddComponent<TextChangeGrayScale>();
  grey.EnableGrayScale();
  text.color = render::colors::green;
  grey.DisableGrayScale();
  EXPECT_EQ(text.color, render::colors::green);
}

// These members are initialised in declaration order, after the base fixture has built its
// services. The panel must stay above the follower, whose initialiser puts it in the list.
class Orientation : public Widgets {
 protected:
  core::DetectRotateOrientation& watcher =
      Make("Watcher").AddComponent<core::DetectRotateOrientation>();
  engine::GameObject& panel = Make("Panel");
  // The explicit return type matters: a deduced one would return a copy, which this reference
  // could not bind to.
  RotateUIFollowOrientation& follower = [this]() -> RotateUIFollowOrientation& {
    engine::GameObject& object = Make("Follower");
    object.SetActive(false);
    auto& f = object.AddComponent<RotateUIFollowOrientation>();
    f.listObjects.push_back(&panel);
    object.SetActive(true);
    return f;
  }();
  // Maps 0 to 360 onto -180 to 180: 270 becomes -90, while 180 stays 180.
  float Z() const {
    const float z = panel.transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(Orientation, TheUiTurnsUprightForEachOrientationAndEveryOtherValueTurnsBackToZero) {
  struct Case {
    int orientation;
    float z;
  };
  // Tilts x and y away from zero, so a turn that wrote more than z would be noticed.
  panel.transform().SetLocalEulerAngles({10, 20, 0});
  Step();  // the follower starts at the present orientation
  for (const Case c : {Case{2, 180}, Case{3, -90}, Case{4, 90}, Case{5, 0}, Case{3, -90},
                       Case{0, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.orientation);
    // The device turns; the watcher publishes it within 0.1 s.
    render::Screen::SetOrientation(static_cast<render::ScreenOrientation>(c.orientation));
    // Up to 0.1 s goes to the watcher, which leaves about 0.6 s for the turn to finish.
    StepSeconds(0.7f);
    // Magnitudes are compared because a half turn can read as either sign: 180.005 comes back as
    // -179.995. The next test checks a quarter turn with its sign.
    EXPECT_NEAR(std::abs(Z()), std::abs(c.z), 0.01f);
    EXPECT_NEAR(panel.transform().localEulerAngles().x, 10, 0.01f);
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 20, 0.01f);
  }
}

// The second change arrives while the first turn is running, and the first must not finish later
// and pull the panel back to -90.
TEST_F(Orientation, TwoQuickChangesEndAtTheSecondAngleAndADestroyedFollowerNoLongerListens) {
  Step();
  render::Screen::SetOrientation(render::ScreenOrientation::LandscapeLeft);
  Step(9);  // the first turn is under way
  render::Screen::SetOrientation(render::ScreenOrientation::LandscapeRight);
  StepSeconds(1);
  EXPECT_NEAR(Z(), 90, 0.01f);
  engine::Object::Destroy(&follower.gameObject());
  // Lets the destruction take effect before the device turns again. A follower still listening
  // would then move the panel from 90 to -90.
  Step();
  render::Screen::SetOrientation(render::ScreenOrientation::LandscapeLeft);
  StepSeconds(1);
  EXPECT_NEAR(Z(), 90, 0.01f);
}

TEST_F(Widgets, ALocalizedTextKeepsItsKeyAcrossLanguagesUntilItIsDestroyed) {
  engine::GameObject& object = Make("Title");
  object.SetActive(false);
  auto& text = object.AddComponent<ui::Text>();
  // The text set in the scene is the key. Waking the component stores it in lastKey and replaces
  // the text with the translation.
  text.SetText("quit_title");
  auto& localized = object.AddComponent<QuorText>();
  object.SetActive(true);
  EXPECT_EQ(text.text(), "Quit?");
  EXPECT_EQ(localized.lastKey, "quit_title");
  // Translating again has to start from lastKey, since the text now reads "Quit?", which is not a
  // key in the table.
  languages->ChangeLanguage("French");
  EXPECT_EQ(text.text(), "Quitter ?");

  engine::Object::Destroy(&object);
  Step();
  languages->ChangeLanguage("English");  // nothing of the label is touched (sanitizers on)
}

}  // namespace
}  // namespace zorrel::screens
