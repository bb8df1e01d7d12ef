/*
 * Runs start-up modules by hand against a sleeping initialiser and checks what they leave behind:
 * child objects, shared instances, loaded settings or logged errors. A test fills in a module's
 * fields, calls CreateComponent with the fixture's initialiser, then looks at the initialiser's
 * object, the static facades or the captured log. The last two tests come from the other side and
 * read modules from JSON, once with good settings and once with broken ones.
 */
#include "core/startup/InitModules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boot/startup/Initialiser.h"
#include "core/template/audio/AudioController.h"
#include "core/template/audio/PrefsSettings.h"
#include "core/template/effects/FloatingMessage.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsManagerInitModule.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

using ::testing::ElementsAre;

// The initialiser's object, asleep, so each test runs one module's CreateComponent by hand.
class InitModules : public zorrel::testing::HostFixture {
 protected:
  InitModules()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/boot/startup/data"}) {
    engine::GameObject& object = Make("Initialiser");
    // Put to sleep before the component is added, so that the initialiser's own start-up does not
    // run and make modules beside the one under test.
    object.SetActive(false);
    initialiser = &object.AddComponent<boot::Initialiser>();
  }
  engine::GameObject& Root() { return initialiser->gameObject(); }
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Root().transform().childCount(); ++i)
      names.push_back(Root().transform().GetChild(i)->gameObject().name());
    return names;
  }

  boot::Initialiser* initialiser = nullptr;
  engine::LogCapture log;
};

TEST_F(InitModules, TweenModuleSizesTheEnginesLoopsAndRegistersTheEasings) {
  TweenInitModule module;
  EXPECT_EQ(module.moduleName, "Tween");
  // Three different counts, so a module that passed one to the wrong loop would fail.
  module.tweensUpdateCount = 12;
  module.tweensFixedUpdateCount = 3;
  module.tweensLateUpdateCount = 2;
  module.enableSystemLogs = true;
  module.easingSettings.customEasingFunctions.push_back(
      CustomEasingFunction("Pop", animation::AnimationCurve::Linear(0, 0, 2, 1)));
  module.CreateComponent(*initialiser);

  EXPECT_EQ(Tween::UpdateTweens().size(), 12u);
  EXPECT_EQ(Tween::FixedTweens().size(), 3u);
  EXPECT_EQ(Tween::LateTweens().size(), 2u);
  EXPECT_TRUE(Tween::Instance().SystemLogs());
  const CustomEasingFunction* pop = Ease::GetCustomEasingFunction("Pop");
  ASSERT_NE(pop, nullptr);
  // The curve rises from 0 to 1 between time 0 and time 2. Half of its length is time 1, where the
  // value is 0.5; taking 0.5 itself as the time would give 0.25.
  EXPECT_FLOAT_EQ(pop->Interpolate(0.5f), 0.5f) << "the curve's length was read at start-up";
}

TEST_F(InitModules, PrefabModuleCopiesEachTemplateInOrderAndSkipsEmptyEntries) {
  PrefabInitModule module;
  EXPECT_EQ(module.moduleName, "Custom Prefab Initialization");
  // The empty name stands between two good ones, so Fountain appearing shows that the module
  // reports it and carries on. The count of one error below also shows that the good entries log
  // none.
  module.prefabs = {"Lamp", "", "Fountain"};
  module.CreateComponent(*initialiser);

  EXPECT_THAT(ChildNames(), ElementsAre("Lamp", "Fountain"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Initialiser]: Custom prefab can't be null!"));
}

TEST_F(InitModules, PrefabModuleNamesATemplateThatCannotBeReadAndGoesOn) {
  PrefabInitModule module;
  // The unreadable template comes first, so Lamp appearing shows that the failure did not end the
  // loop.
  module.prefabs = {"Missing", "Lamp"};
  module.CreateComponent(*initialiser);

  EXPECT_THAT(ChildNames(), ElementsAre("Lamp"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Missing"));
}

TEST_F(InitModules, FloatingMessageModuleSeatsTheCanvasAtTheInitialisersOriginAndInitsIt) {
  // With the parent at (1, 2, 3), a canvas left at the world origin would have a local position of
  // (-1, -2, -3), so the zero check below can tell the two apart.
  Root().transform().SetPosition({1, 2, 3});
  FloatingMessageInitModule module;
  EXPECT_EQ(module.moduleName, "Floating Message");
  module.canvas = "Toast";
  module.CreateComponent(*initialiser);

  ASSERT_THAT(ChildNames(), ElementsAre("Toast"));
  engine::Transform& canvas = *Root().transform().GetChild(0);
  EXPECT_EQ(canvas.localPosition(), glm::vec3(0));
  EXPECT_EQ(canvas.localScale(), glm::vec3(1));
  // glm::quat takes w first, so this is the identity rotation.
  EXPECT_EQ(canvas.localRotation(), glm::quat(1, 0, 0, 0));
  ASSERT_NE(FloatingMessage::Instance(), nullptr);
  EXPECT_EQ(&FloatingMessage::Instance()->gameObject(), &canvas.gameObject());

  FloatingMessage::ShowMessage("Locked");
  EXPECT_EQ(FloatingMessage::Instance()->floatingText.Get()->text(), "Locked");
}

TEST_F(InitModules, PrefsModuleLoadsTheSavedValuesFromTheProjectsPreferenceStore) {
  storage::PreferenceStore prefs{TempDir() / "prefs.json"};
  prefs.SetFloat(PrefsSettings::StoreKey(PrefsSettings::Key::Volume), 0.25f);
  // The module finds its store through the project context, so the binding must exist before
  // CreateComponent. The last check reads prefs itself, which shows that settings are written to
  // this same store.
  di::ProjectContext::Create([&](di::Container& c) { c.BindInstance(prefs); });
  PrefsInitModule module;
  EXPECT_EQ(module.moduleName, "Prefs Settings");
  // Volume has a saved 0.25, which wins over the 0.8 given here; vibration has nothing saved, so
  // false stands.
  module.prefsSettings = {.vibration = false, .volume = 0.8f};
  module.CreateComponent(*initialiser);

  EXPECT_FLOAT_EQ(PrefsSettings::GetSettings<float>(PrefsSettings::Key::Volume), 0.25f);
  EXPECT_FALSE(PrefsSettings::GetSettings<bool>(PrefsSettings::Key::Vibration))
      << "a value never saved keeps the project's default";
  PrefsSettings::SetSettings(PrefsSettings::Key::Vibration, true);
  EXPECT_EQ(prefs.GetString(PrefsSettings::StoreKey(PrefsSettings::Key::Vibration)), "True");
}

TEST_F(InitModules, PrefsModuleWithoutAProjectContextKeepsTheDefaultsAndSaysSo) {
  PrefsInitModule module;
  module.prefsSettings = {.vibration = false, .volume = 0.5f};
  // No project context was created, so there is no store to read. The module logs an error but
  // still applies its own settings, and the volume reads back as 0.5.
  module.CreateComponent(*initialiser);

  EXPECT_FLOAT_EQ(PrefsSettings::GetSettings<float>(PrefsSettings::Key::Volume), 0.5f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no preference store"));
}

TEST_F(InitModules, AudioModuleMakesTheRunsControllerOnTheInitialiserAndStartsMusic) {
  AudioControllerInitModule module;
  EXPECT_EQ(module.moduleName, "Audio Controller");
  module.audioSettings = std::make_shared<AudioSettings>();
  module.audioSettings->music.gameMusic = audio::MakeClip("Theme", 30);
  module.CreateComponent(*initialiser);

  AudioController* controller = AudioController::Instance();
  ASSERT_NE(controller, nullptr);
  const auto sources = controller->AudioSources();
  ASSERT_FALSE(sources.empty());
  EXPECT_EQ(&sources[0]->gameObject(), &Root());
  // Searches all the sources, so the test does not depend on which one carries the music. The clip
  // is tested before its name because a source may have none.
  const bool themePlays = std::any_of(sources.begin(), sources.end(), [](auto* source) {
    return source->isPlaying() && source->clip && source->clip->name == "Theme";
  });
  EXPECT_TRUE(themePlays);
}

TEST_F(InitModules, AudioModuleWithoutSettingsMakesNoController) {
  AudioControllerInitModule module;
  module.CreateComponent(*initialiser);
  EXPECT_EQ(AudioController::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Audio Settings is NULL"));
}

TEST_F(InitModules, AdsModuleHandsItsSettingsToTheAdFacade) {
  services::AdsManagerInitModule module;
  EXPECT_EQ(module.moduleName, "Ads Manager");
  EXPECT_TRUE(module.loadAdOnStart);
  module.settings = std::make_shared<services::AdsData>();
  module.CreateComponent(*initialiser);
  EXPECT_TRUE(services::AdsManager::IsModuleInitialized());
  // Compares addresses: the facade refers to the very object the module holds, so a later change
  // to it is seen through both.
  EXPECT_EQ(services::AdsManager::Settings(), module.settings.get());
}

TEST_F(InitModules, ModulesAreReadByTypeWithTheirCurvesAndClips) {
  // The clip must be in the library before the JSON is read, since reading turns the name
  // Music/Theme into the clip itself; an unknown name is an error, as the next test shows.
  audio::AudioClipLibrary::Current().Add("Music/Theme", 40);
  const auto settings = serial::FromJsonText<ProjectInitSettings>(R"({ "initModules": [
    { "$type": "zorrel.core.TweenInitModule, zorrel.core", "tweensUpdateCount": 5,
      "easingSettings": { "customEasingFunctions": [ { "name": "Pop", "easingCurve": [
        { "time": 0, "value": 0, "outTangent": 1 }, { "time": 2, "value": 1 } ] } ] } },
    { "$type": "zorrel.core.AudioControllerInitModule, zorrel.core",
      "audioSettings": { "music": { "gameMusic": "Music/Theme" } } },
    null ] })");

  ASSERT_EQ(settings.initModules.size(), 3u);
  const auto* tween = dynamic_cast<const TweenInitModule*>(settings.initModules[0].get());
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->moduleName, "Tween");
  EXPECT_EQ(tween->tweensUpdateCount, 5);
  // Absent from the JSON, so the default of 30 remains, while the update count of 5 was read.
  EXPECT_EQ(tween->tweensFixedUpdateCount, 30);
  const auto& keys = tween->easingSettings.customEasingFunctions.at(0).easingCurve.keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FLOAT_EQ(keys[0].outTangent, 1);
  EXPECT_FLOAT_EQ(keys[1].time, 2);
  const auto* sound = dynamic_cast<const AudioControllerInitModule*>(settings.initModules[1].get());
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->audioSettings, nullptr);
  EXPECT_EQ(sound->audioSettings->music.gameMusic,
            audio::AudioClipLibrary::Current().Find("Music/Theme"));
  // A null entry keeps its place in the list, so whoever walks the modules has to check for it.
  EXPECT_EQ(settings.initModules[2], nullptr);
}

TEST_F(InitModules, BrokenModuleSettingsAreRejectedWithWhatWasWrong) {
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({ "$type": "zorrel.core.AudioControllerInitModule, zorrel.core",
            "audioSettings": { "music": { "gameMusic": "Music/Nothing" } } })",
       "no audio clip 'Music/Nothing'"},
      {R"({ "$type": "zorrel.core.TweenInitModule, zorrel.core", "easingSettings":
            { "customEasingFunctions": [ { "easingCurve": [ { "time": 0, "speed": 2 } ] } ] } })",
       "a curve key has no 'speed'"},
      {R"({ "$type": "zorrel.core.TweenInitModule, zorrel.core", "easingSettings":
            { "customEasingFunctions": [ { "easingCurve": [ { "time": "soon" } ] } ] } })",
       "the curve key's 'time' is not a number"},
  };
  // Each case must throw a JsonError whose text holds the given words. Reading without an
  // exception reaches ADD_FAILURE, and another kind of exception is not caught here and fails the
  // test.
  for (const auto& c : cases) {
    std::shared_ptr<InitModule> module;
    try {
      serial::FromJson(serial::ParseJson(c.json), module);
      ADD_FAILURE() << "read: " << c.json;
    } catch (const serial::JsonError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.says));
    }
  }
}

}  // namespace
}  // namespace zorrel::core::testing
