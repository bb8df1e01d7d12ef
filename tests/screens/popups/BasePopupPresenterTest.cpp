/*
 * Takes a popup presenter through its life, from SetView over opening, hiding and closing to
 * destruction, and checks the signals, bindings and visibility along the way. ProbePopup counts
 * the calls it receives, and the fixture subscribes to five screen and popup signals and writes
 * them to one journal in the order they arrive. Frames matter: opening binds and signals within
 * the call, but the view becomes visible at the end of the frame.
 */
#include "screens/popups/BasePopupPresenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logging/LogService.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "screens/base/BaseView.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/manager/ScreenSignals.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens::testing {

class ProbeView final : public BaseView {};
ZORREL_REFLECT_CLASS(ProbeView, (reflect::Base<BaseView>))

class OtherView final : public BaseView {};
ZORREL_REFLECT_CLASS(OtherView, (reflect::Base<BaseView>))

using ProbeModel = std::shared_ptr<std::string>;

// A popup that notes its bindings, disposals and readiness.
class ProbePopup final : public BasePopupPresenter<ProbeView, ProbeModel> {
 public:
  using BasePopupPresenter::BasePopupPresenter;
  using BasePopupPresenter::BindData;

  async::Task<> BindData(ProbeModel model) override {
    // Dereferences the model unchecked, so an opening without any model must not get here.
    bound.push_back(*model);
    co_return;
  }
  void Dispose() override { ++disposed; }

  std::vector<std::string> bound;
  int disposed = 0;
  int ready = 0;

 protected:
  void OnViewReady() override {
    BasePopupPresenter::OnViewReady();
    ++ready;
  }
};
ZORREL_REFLECT_CLASS(ProbePopup, (PopupInfoAttribute("ProbePopupView", false, true, false)))

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ProbeModel Text(const char* text) {
  return std::make_shared<std::string>(text);
}

class Popup : public zorrel::testing::HostFixture {
 protected:
  Popup() {
    bus.DeclareSignal<ScreenShowSignal>();
    bus.DeclareSignal<ScreenCloseSignal>();
    bus.DeclareSignal<ScreenSelfDestroyedSignal>();
    bus.DeclareSignal<PopupShowedSignal>();
    bus.DeclareSignal<PopupHiddenSignal>();
    Note<ScreenShowSignal>("show");
    Note<PopupShowedSignal>("popup showed");
    Note<PopupHiddenSignal>("popup hidden");
    Note<ScreenCloseSignal>("close");
    Note<ScreenSelfDestroyedSignal>("destroyed");
  }

  template <class S>
  void Note(const char* what) {
    // Every signal must carry the fixture's presenter, so that member has to be set before the
    // presenter fires anything. The handler keeps the pointer itself, so callers pass string
    // literals.
    subscriptions.push_back(bus.Subscribe<S>([this, what](const S& signal) {
      EXPECT_EQ(signal.ScreenPresenter, presenter.get());
      journal.push_back(what);
    }));
  }

  template <class View = ProbeView>
  View& MakeView(bool active = true) {
    engine::GameObject& object = Make("ProbePopupView");
    object.SetActive(active);
    group = &object.AddComponent<ui::CanvasGroup>();
    return object.AddComponent<View>();
  }

  ProbePopup& MakePresenter() {
    presenter = std::make_unique<ProbePopup>(bus, log);
    presenter->SetView(MakeView());
    return *presenter;
  }

  di::SignalBus bus;
  core::LogService log;
  ui::CanvasGroup* group = nullptr;
  // Declared after the bus and the log it is built with, so it is destroyed before them.
  std::unique_ptr<ProbePopup> presenter;
  std::vector<std::string> journal;
  // The last member goes first, so the subscriptions end before the journal and presenter their
  // handlers use.
  std::vector<Subscription> subscriptions;
};

TEST_F(Popup, OpeningBindsSignalsAndShowsTheViewAtTheEndOfTheFrame) {
  ProbePopup& popup = MakePresenter();
  EXPECT_EQ(group->alpha, 0) << "a view is invisible from its creation";
  // The call runs through to the wait for the end of the frame: model, signals and status are
  // done, visibility is not.
  auto opening = popup.OpenViewAsync(Text("a"));
  EXPECT_THAT(popup.bound, ElementsAre("a"));
  EXPECT_THAT(journal, ElementsAre("show", "popup showed"));
  EXPECT_EQ(popup.ScreenStatus(), ScreenStatus::Opened);
  EXPECT_EQ(group->alpha, 0) << "the blur takes its picture first";

  Step();
  EXPECT_TRUE(opening.IsCompletedSuccessfully());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(Popup, OpeningAnOpenPopupOnlyBindsAgainAndAnEmptyModelKeepsTheOldOne) {
  ProbePopup& popup = MakePresenter();
  popup.OpenViewAsync(Text("a")).Forget();
  Step();
  popup.OpenViewAsync(Text("b")).Forget();
  // The null model falls back on the stored b, which is bound a second time; no further signals go
  // out.
  popup.OpenViewAsync(nullptr).Forget();
  Step();
  EXPECT_THAT(popup.bound, ElementsAre("a", "b", "b"));
  EXPECT_THAT(journal, ElementsAre("show", "popup showed"));
}

TEST_F(Popup, WithoutAnyModelItWarnsAndOpensUnbound) {
  ProbePopup& popup = MakePresenter();
  engine::LogCapture capture;
  popup.OpenViewAsync(nullptr).Forget();
  Step();
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "ProbePopup don't have Model!!!"));
  EXPECT_THAT(popup.bound, IsEmpty());
  EXPECT_EQ(popup.ScreenStatus(), ScreenStatus::Opened);
}

TEST_F(Popup, ClosingAndHidingFollowTheStatus) {
  ProbePopup& popup = MakePresenter();
  popup.CloseView();
  EXPECT_THAT(journal, IsEmpty()) << "closing a closed popup does nothing";
  EXPECT_EQ(popup.disposed, 0);

  popup.OpenViewAsync(Text("a")).Forget();
  Step();
  journal.clear();
  popup.HideView();
  // The second call finds the popup hidden and does nothing: one signal, one disposal.
  popup.HideView();
  EXPECT_EQ(popup.ScreenStatus(), ScreenStatus::Hide);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_THAT(journal, ElementsAre("popup hidden")) << "hiding is no close";
  EXPECT_EQ(popup.disposed, 1);

  // Closing a hidden popup signals hidden once more before close and disposes again, which makes
  // two disposals.
  popup.CloseView();
  EXPECT_EQ(popup.ScreenStatus(), ScreenStatus::Closed);
  EXPECT_THAT(journal, ElementsAre("popup hidden", "popup hidden", "close"));
  EXPECT_EQ(popup.disposed, 2);
}

TEST_F(Popup, ADestroyedViewIsReportedOnce) {
  ProbePopup& popup = MakePresenter();
  popup.DestroyView();
  EXPECT_EQ(popup.ScreenStatus(), ScreenStatus::Destroyed);
  EXPECT_EQ(popup.disposed, 1);
  Step();  // the view's object goes at the end of the frame
  EXPECT_THAT(journal, ElementsAre("destroyed"));
  EXPECT_FALSE(popup.View);

  // The popup is already destroyed, so neither the disposal nor the signal is repeated.
  popup.DestroyView();
  EXPECT_EQ(popup.disposed, 1);
  EXPECT_THAT(journal, ElementsAre("destroyed"));
}

TEST_F(Popup, APresenterThatGoesWhileOpeningNeverTouchesItsViewAgain) {
  MakePresenter().OpenViewAsync(Text("a")).Forget();
  // The opening is still waiting for the end of the frame; if the step resumed it, it would use a
  // freed presenter and show the view.
  presenter.reset();
  Step();
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(Popup, SetViewWaitsForTheViewToBeReadyAndNamesTheScreenAfterTheScene) {
  SceneDirector::SetCurrentSceneName("Game");
  presenter = std::make_unique<ProbePopup>(bus, log);
  ProbeView& view = MakeView(false);
  presenter->SetView(view);
  // The id is the scene name plus the view's class, and it is set at once although the view is not
  // ready.
  EXPECT_EQ(presenter->ScreenId(), "Game/ProbeView");
  Step();
  EXPECT_EQ(presenter->ready, 0) << "the view has not set itself up yet";

  view.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(presenter->ready, 1);
  // A further frame shows that readiness is reported once, not on each frame.
  Step();
  EXPECT_EQ(presenter->ready, 1);
}

TEST_F(Popup, AViewOfAnotherClassIsRefused) {
  presenter = std::make_unique<ProbePopup>(bus, log);
  engine::LogCapture capture;
  // OtherView shares the base class, so SetView accepts it at compile time and has to reject it as
  // it runs.
  presenter->SetView(MakeView<OtherView>());
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Invalid conversion"));
  EXPECT_FALSE(presenter->View);
  EXPECT_EQ(presenter->ready, 0);
}

}  // namespace
}  // namespace zorrel::screens::testing
