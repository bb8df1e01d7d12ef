// The game controller's start-up and tear-down against a small scene: the template's page
// controller with the HUD page, particles and floating texts, and recording stand-ins for the
// navigation arrows, the tutorial, the view holder and the level controller, each writing down
// what the steps before it have left behind.
#include "boot/game/GameController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/startup/GameLoading.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/template/effects/FloatingText.h"
#include "core/template/effects/ParticlesController.h"
#include "core/template/input/Joystick.h"
#include "core/template/ui/UIController.h"
#include "core/tween/Tween.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/IHandleLocalDataServices.h"
#include "economy/hud/UIGame.h"
#include "platform/async/CompletionSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/navigation/NavigationController.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/level/LevelController.h"
#include "scene/views/AssetViewHolder.h"
#include "tests/support/HostFixture.h"
#include "tests/support/MasterDataFixture.h"

namespace zorrel::scene {

// Runs the game controller's calls against doubles that append lines to one shared journal, so the
// order of the lines is the order of the steps and the text of each line holds the state found at
// that moment. The two empty record types give the master data something to load by type, and the
// pending store holds those loads open until a test completes or fails them. The fixture builds
// the scene, hands its objects to the controller and leaves it unstarted; each test then makes the
// calls and compares the journal.
class BoardData final : public core::ILocalData, public core::IUserData {};
ZORREL_REFLECT_CLASS(BoardData, (reflect::Interfaces<core::ILocalData, core::IUserData>))
class LedgerData final : public core::ILocalData, public core::IUserData {};
ZORREL_REFLECT_CLASS(LedgerData, (reflect::Interfaces<core::ILocalData, core::IUserData>))

namespace {

using ::testing::ElementsAre;

// Global, so that every double writes to the same list; the fixture's constructor empties it
// before each test. The tests compare whole lines, so a change of wording in a double has to be
// made in the expectations too.
std::vector<std::string> journal;

const char* YesNo(bool value) {
  return value ? "yes" : "no";
}

// A store whose loads end only when the test says so.
class PendingStore final : public data::IHandleLocalDataServices {
 public:
  using Source = async::CompletionSource<std::shared_ptr<core::ILocalData>>;
  // Keyed by the reflected type name without its namespace, as in "BoardData". A second load of
  // the same type would replace the entry, and the test could then no longer end the first one.
  std::map<std::string, std::shared_ptr<Source>> pending;

  async::Task<> Save(const reflect::TypeInfo&, std::shared_ptr<core::ILocalData>, bool) override {
    co_return;
  }
  // Files the source under the type's name before waiting on it, so a test can find it as soon as
  // the load has begun. The coroutine keeps its own shared pointer, so the wait does not depend on
  // the map entry.
  async::Task<std::shared_ptr<core::ILocalData>> Load(const reflect::TypeInfo& type) override {
    auto source = std::make_shared<Source>();
    pending[std::string(type.Name())] = source;
    co_return co_await *source;
  }
  async::Task<std::vector<std::shared_ptr<core::ILocalData>>> Load(
      const std::vector<const reflect::TypeInfo*>&) override {
    co_return {};
  }
  async::Task<> SaveAll() override { co_return; }
  async::Task<> DeleteAll() override { co_return; }
};

using zorrel::testing::NoBlueprints;

class RecordingNavigation final : public progression::NavigationController {
 public:
  void Initialise() override {
    journal.push_back(std::string("navigation; pages registered: ") +
                      YesNo(core::UIController::Current() != nullptr));
  }
};

class RecordingViews final : public AssetViewHolder {
 public:
  bool fail = false;
  void Initialise() override {
    // Throws before anything is written, so a failed step leaves no line of its own in the
    // journal.
    if (fail)
      throw std::runtime_error("no view templates");
    // Says "yes" only when the journal holds exactly one line and that line is the navigation's. A
    // step run in between, or a line left from before, turns it into "no".
    journal.push_back(std::string("views; navigation done: ") +
                      YesNo(journal.size() == 1 && journal[0].starts_with("navigation")));
  }
  void Unload() override {
    // The count is read while the views are being unloaded, so 0 means the general tweens were
    // stopped before this step and not merely by the end of the unload.
    journal.push_back("views unload; general tweens left: " + std::to_string(tween::ActiveCount()));
  }
};

class RecordingTutorial final : public progression::TutorialController {
 public:
  economy::UIGame* hud = nullptr;
  // Compares the current control with the HUD's joystick by address, so `hud` must be set before
  // start-up runs.
  void Initialise() override {
    journal.push_back(
        std::string("tutorial; particles: ") +
        YesNo(core::ParticlesController::Instance() != nullptr) +
        ", floating texts: " + YesNo(core::FloatingTextController::Instance() != nullptr) +
        ", joystick steering: " + YesNo(core::Control::CurrentControl() == hud->Joystick()));
  }
};

class RecordingLevel final : public LevelController {
 public:
  economy::UIGame* hud = nullptr;
  // Reads the HUD, the steering and the loading flag at the moment the level is told, which shows
  // that all three were set earlier in the start-up.
  void OnGameLoaded() override {
    journal.push_back(
        std::string("level; HUD shown: ") + YesNo(hud->IsPageDisplayed()) +
        ", joystick steering: " + YesNo(core::Control::CurrentControl() == hud->Joystick()) +
        ", loading may hide: " + YesNo(boot::GameLoading::IsReadyToHide()));
  }
  // Calls back at once, so the controller's whole unload is over when Unload returns and the test
  // can check the journal without stepping.
  void UnloadLevel(core::TweenCallback onSceneUnloaded) override {
    journal.push_back("level unload");
    onSceneUnloaded();
  }
};

class GameControllerTest : public testing::HostFixture {
 protected:
  // The members, the master data manager among them, already exist when this body runs. The signal
  // is declared here, before a test can start a load.
  GameControllerTest() {
    journal.clear();
    bus.DeclareSignal<core::MasterDataReadySignal>();
    engine::GameObject& ui = Make("UIController");
    ui.AddComponent<ui::RectTransform>();
    ui.AddComponent<ui::Canvas>();
    uiController = &ui.AddComponent<core::UIController>();
    engine::GameObject& page = Make("UIGame", ui);
    page.AddComponent<ui::RectTransform>();
    page.AddComponent<ui::Canvas>();
    hud = &page.AddComponent<economy::UIGame>();
    engine::GameObject& stick = Make("Joystick", page);
    stick.AddComponent<ui::RectTransform>();
    hud->joystick = &stick.AddComponent<core::Joystick>();
    engine::GameObject& fade = Make("Fade", page);
    fade.AddComponent<ui::RectTransform>();
    hud->globalFadeImage = &fade.AddComponent<ui::Image>();
    fade.SetActive(false);
    // The HUD is the only page listed.
    uiController->pages = {hud};
    particles = &Make("Particles").AddComponent<core::ParticlesController>();
    texts = &Make("Floating Texts").AddComponent<core::FloatingTextController>();
    navigation = &Make("Navigation").AddComponent<RecordingNavigation>();
    tutorial = &Make("Tutorial").AddComponent<RecordingTutorial>();
    tutorial->hud = hud;
    views = &Make("Views").AddComponent<RecordingViews>();
    level.hud = hud;
    // Built last, because it is given references to the components made above. Building it starts
    // no step: the journal stays empty until a test calls the controller.
    controller = std::make_unique<boot::GameController>(
        level, *views, *particles, *texts, *uiController, *navigation, *tutorial, master);
  }
  // The controller goes before the base fixture tears down, while the objects it refers to are
  // still there. A test that has already reset it is fine, as resetting an empty pointer does
  // nothing.
  void TearDown() override {
    controller.reset();
    HostFixture::TearDown();
  }

  di::SignalBus bus;
  PendingStore store;
  NoBlueprints blueprints;
  // Declared after the bus, the store and the blueprints it is built from, so it is also destroyed
  // before them.
  data::MasterDataManager master{bus, store, blueprints};
  core::UIController* uiController = nullptr;
  economy::UIGame* hud = nullptr;
  core::ParticlesController* particles = nullptr;
  core::FloatingTextController* texts = nullptr;
  RecordingNavigation* navigation = nullptr;
  RecordingTutorial* tutorial = nullptr;
  RecordingViews* views = nullptr;
  // A plain member and not a scene component like the other doubles. It stands before the
  // controller so that it outlives it.
  RecordingLevel level;
  std::unique_ptr<boot::GameController> controller;
};

TEST_F(GameControllerTest, StartUpBringsTheServicesUpInOrderAndShowsTheHud) {
  // No record has been asked for, so there is nothing to wait for and the whole start-up runs
  // inside this call, without a step.
  controller->Initialize();
  // The steering goes from "no" in the tutorial's line to "yes" in the level's: the joystick takes
  // control between those two steps, along with the HUD being shown.
  EXPECT_THAT(journal,
              ElementsAre("navigation; pages registered: yes", "views; navigation done: yes",
                          "tutorial; particles: yes, floating texts: yes, joystick steering: no",
                          "level; HUD shown: yes, joystick steering: yes, loading may hide: yes"));
  EXPECT_TRUE(controller->IsGameLoaded());
  EXPECT_TRUE(hud->Canvas()->enabled());
}

TEST_F(GameControllerTest, StartUpWaitsForEveryRecordLoadAndGoesOnPastAFailedOne) {
  // Both loads are begun before the controller starts, so they are already open when it looks for
  // records to wait for.
  auto board = master.GetDataInternal(reflect::TypeOf<BoardData>());
  auto ledger = master.GetDataInternal(reflect::TypeOf<LedgerData>());
  engine::LogCapture log;
  controller->Initialize();
  // Several frames, so that a start-up merely put off by a frame would show up in the journal.
  Step(3);
  EXPECT_TRUE(journal.empty()) << "nothing starts while records are loading";

  store.pending.at("BoardData")
      ->TrySetException(std::make_exception_ptr(std::runtime_error("unreadable board")));
  Step();
  EXPECT_TRUE(journal.empty()) << "the ledger is still loading";
  store.pending.at("LedgerData")->TrySetResult(std::make_shared<LedgerData>());
  // There is no step after the last load ends: its completion carries the start-up through all
  // four steps, namely navigation, views, tutorial and level.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal.back(), "level; HUD shown: yes, joystick steering: yes, loading may hide: yes");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "unreadable board"));
  // Going on past the failure does not hide it: whoever holds the board's task still sees it
  // faulted.
  EXPECT_TRUE(board.IsFaulted());
  EXPECT_TRUE(ledger.IsCompletedSuccessfully());
}

TEST_F(GameControllerTest, AControllerDisposedWhileRecordsLoadNeverStarts) {
  auto board = master.GetDataInternal(reflect::TypeOf<BoardData>());
  controller->Initialize();
  controller->Dispose();
  controller.reset();
  // The load ends after the controller has been destroyed, so the continuation that was waiting on
  // it must neither start the game nor touch the controller.
  store.pending.at("BoardData")->TrySetResult(std::make_shared<BoardData>());
  Step(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(boot::GameLoading::IsReadyToHide());
}

TEST_F(GameControllerTest, AFailingStepIsLoggedByNameAndTheLaterStepsDoNotRun) {
  views->fail = true;
  engine::LogCapture log;
  // Called directly, which leaves out the wait for records and goes straight to the steps.
  controller->InitialiseGame();
  EXPECT_THAT(journal, ElementsAre("navigation; pages registered: yes"));
  // The message joins the step's name with the text of the exception thrown by the views double.
  EXPECT_TRUE(log.Contains(engine::LogType::Exception,
                           "Start-up step AssetViewHolder.Initialise failed: no view templates"));
  // Particles, HUD and the loading flag all belong to steps after the views, so each is still as
  // it was before start-up.
  EXPECT_EQ(core::ParticlesController::Instance(), nullptr);
  EXPECT_FALSE(hud->IsPageDisplayed());
  EXPECT_FALSE(boot::GameLoading::IsReadyToHide());
  EXPECT_FALSE(controller->IsGameLoaded());
}

TEST_F(GameControllerTest, GameLoadedAgainOnlyMarksTheLoadingScreenAndTellsTheLevel) {
  controller->Initialize();
  journal.clear();
  // Put back by hand, so that "loading may hide: yes" below can only come from the repeated call.
  boot::GameLoading::Current().isReadyToHide = false;
  controller->OnGameLoaded();
  EXPECT_THAT(journal,
              ElementsAre("level; HUD shown: yes, joystick steering: yes, loading may hide: yes"));
  controller->OnGameLoaded();
  // The second call adds a second line, so the level is told on each call and not just the first
  // time.
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(GameControllerTest, UnloadStopsEveryAnimationThenClearsTheViewsThenTheLevel) {
  controller->Initialize();
  journal.clear();
  bool templateTweenRan = false;
  // One animation from each tween system: this delayed call belongs to the template's, the one
  // below to the general one.
  core::TweenCasePtr delayed = core::Tween::DelayedCall(1.0f, [&] { templateTweenRan = true; });
  float moved = 0;
  tween::To([&moved](float value) { moved = value; }, 0, 1, 1.0f);
  Step();
  // The delayed call is pending as well, yet the count is 1, because it covers the general tweens
  // only.
  ASSERT_EQ(tween::ActiveCount(), 1);
  bool unloaded = false;
  controller->Unload([&] {
    journal.push_back("scene unloaded");
    unloaded = true;
  });
  EXPECT_THAT(journal, ElementsAre("views unload; general tweens left: 0", "level unload",
                                   "scene unloaded"));
  EXPECT_FALSE(delayed->isActive);
  // Sampled after the unload and compared exactly later: a stopped tween writes no further value,
  // so not even a small drift is allowed.
  const float movedAtUnload = moved;
  // Longer than the one second both animations were given, so either would have finished by now
  // had it survived.
  StepSeconds(2);
  EXPECT_FALSE(templateTweenRan);
  EXPECT_EQ(moved, movedAtUnload);
  EXPECT_TRUE(unloaded);
}

}  // namespace
}  // namespace zorrel::scene
