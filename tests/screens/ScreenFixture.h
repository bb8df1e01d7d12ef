// A run with the screen framework and a small scene of its own: the project context (signal
// bus, log, asset library, screen flow), and scenes built from documents held here, each with a
// scene context, an event system and a root canvas with its three roots. Test presenters over
// one view class journal what is done to them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "core/sound/IAudioManager.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "screens/IScreenManager.h"
#include "screens/base/BaseScreenPresenter.h"
#include "screens/manager/ScreenFlowInstaller.h"
#include "screens/manager/ScreenManager.h"
#include "screens/popups/BasePopupPresenter.h"
#include "screens/queue/GameQueueActionInstaller.h"
#include "screens/scenes/BaseSceneInstaller.h"
#include "screens/scenes/SceneDirector.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens::testing {

// What the probes did, in order ("ScreenA bind", "ScreenA dispose", ...).
std::vector<std::string>& Journal();

class ProbeView final : public BaseView {};
ZORREL_REFLECT_CLASS(ProbeView, (reflect::Base<BaseView>))
inline const bool kProbeViewRegistered =
    (engine::ComponentRegistry::Global().Register<ProbeView>(), true);

template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  async::Task<> BindData() override {
    Journal().push_back(Name() + " bind");
    co_return;
  }
  void Dispose() override { Journal().push_back(Name() + " dispose"); }
  void OnOverlap() override { Journal().push_back(Name() + " overlap"); }
  std::string Name() const { return detail::RunTimeClassName(*this); }
};

#define ZORREL_PROBE_SCREEN(Name, Base, Attribute)   \
  class Name final : public Probe<Base<ProbeView>> { \
   public:                                           \
    using Inject = di::Inject<di::SignalBus>;        \
    using Probe::Probe;                              \
  };                                                 \
  ZORREL_REFLECT_CLASS(Name, Attribute)

ZORREL_PROBE_SCREEN(ScreenA, BaseScreenPresenter, (ScreenInfoAttribute("ScreenAView")))
ZORREL_PROBE_SCREEN(ScreenB, BaseScreenPresenter, (ScreenInfoAttribute("ScreenBView")))
ZORREL_PROBE_SCREEN(PopupP, BasePopupPresenter,
                    (PopupInfoAttribute("PopupPView", false, false, false)))
ZORREL_PROBE_SCREEN(BlurPopup, BasePopupPresenter,
                    (PopupInfoAttribute("BlurPopupView", true, false, false)))
ZORREL_PROBE_SCREEN(OverlayPopup, BasePopupPresenter,
                    (PopupInfoAttribute("OverlayPopupView", false, false, true)))
ZORREL_PROBE_SCREEN(MissingView, BaseScreenPresenter, (ScreenInfoAttribute("NoSuchView")))

// A screen that closes the one below when it shows.
class Replacing final : public Probe<BaseScreenPresenter<ProbeView>> {
 public:
  using Inject = di::Inject<di::SignalBus>;
  explicit Replacing(di::SignalBus& bus) : Probe(bus) { SetIsClosePrevious(true); }
};
ZORREL_REFLECT_CLASS(Replacing, (ScreenInfoAttribute("ReplacingView")))

// A screen opened with a model: a number it journals.
class Counter final : public BaseScreenPresenter<ProbeView, std::shared_ptr<int>> {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService>;
  using BaseScreenPresenter::BaseScreenPresenter;
  using BaseScreenPresenter::BindData;
  async::Task<> BindData(std::shared_ptr<int> model) override {
    Journal().push_back("Counter bind " + std::to_string(*model));
    co_return;
  }
};
ZORREL_REFLECT_CLASS(Counter, (ScreenInfoAttribute("CounterView")))

// A sound service that only notes the sounds it is asked to play.
class RecordingAudio final : public core::IAudioManager {
 public:
  using Interfaces = di::Interfaces<core::IAudioManager>;
  std::vector<std::string> played;
  void PlaySound(const std::string& name, audio::AudioSource&) override { played.push_back(name); }
  void PlaySound(const std::string& name, bool, float, float, bool) override {
    played.push_back(name);
  }
  void StopSound(const std::string&) override {}
  void StopAllSound() override {}
  void StopAll() override {}
  void PlayPlayList(const std::string&, float, float, bool) override {}
  void PlayPlayList(audio::AudioClipPtr, float, float, bool) override {}
  void StopPlayList() override {}
  void SetPlayListTime(float) override {}
  float GetPlayListTime() override { return -1; }
  void SetPlayListPitch(float) override {}
  void SetPlayListLoop(bool) override {}
  void PausePlayList() override {}
  void ResumePlayList() override {}
  bool IsPlayingPlayList() override { return false; }
  void StopAllPlayList() override {}
  void PauseEverything() override {}
  void ResumeEverything() override {}
};

class ScreenFixture : public zorrel::testing::HostFixture {
 public:
  ScreenFixture();
  ~ScreenFixture() override;

  // A scene document with the UI of the fixture, loaded single (or additive) at once.
  engine::Scene LoadTestScene(const std::string& name,
                              engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
  // Only the document, for loads made by the code under test.
  void AddTestScene(const std::string& name);
  // A view template under `key`: canvas group, view, transition (with extra components).
  void AddViewTemplate(const std::string& key, serial::Json extraComponents = serial::Json::array(),
                       serial::Json children = serial::Json::array());

  ScreenManager& manager() { return project().Resolve<ScreenManager>(); }
  di::SignalBus& bus() { return project().Resolve<di::SignalBus>(); }
  RecordingAudio& audio() { return project().Resolve<RecordingAudio>(); }
  di::Container& project() { return di::ProjectContext::Current().container(); }
  // The three roots of the current test scene.
  engine::Transform* Root(const std::string& name);

  // Starts opening T, then lets the frames run the openings to their ends.
  template <class T>
  T* Open() {
    auto task = manager().OpenScreen<T>();
    Step(3);
    EXPECT_TRUE(task.IsDone());
    return task.IsDone() ? task.GetResult() : nullptr;
  }

  std::map<std::string, serial::Json> templates_;
  std::map<std::string, serial::Json> scenes_;
};

}  // namespace zorrel::screens::testing
