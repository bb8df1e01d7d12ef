/*
 * Follows the no-connection popup from opening to the press of its button, first with a presenter
 * driven directly and then through the connection handler. The fixture builds a view by hand, sets
 * a presenter over it and writes the popup's hide and close signals into a journal, where the
 * actions under test write too. The journal therefore shows the order that matters: the popup is
 * hidden and closed before the action runs. Opening finishes only after a step of the host, so a
 * press has to come after that step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "boot/startup/InternetConnectionServiceHandler.h"
#include "boot/startup/NoConnectionPopupPresenter.h"
#include "boot/startup/NoConnectionPopupView.h"
#include "core/logging/LogService.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/net/NetSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "screens/IScreenManager.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/manager/ScreenSignals.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StubScreenManager.h"

namespace zorrel::core::testing {
namespace {

using screens::ScreenStatus;
using ::testing::ElementsAre;

class NoConnectionPopup : public zorrel::testing::HostFixture {
 protected:
  NoConnectionPopup() {
    bus.DeclareSignal<screens::ScreenShowSignal>();
    bus.DeclareSignal<screens::ScreenCloseSignal>();
    bus.DeclareSignal<screens::ScreenSelfDestroyedSignal>();
    bus.DeclareSignal<screens::PopupShowedSignal>();
    bus.DeclareSignal<screens::PopupHiddenSignal>();
    // These two subscriptions write to the same journal as the tests' actions, so one ElementsAre
    // checks the order of signals and actions together.
    subscriptions.push_back(
        bus.Subscribe<screens::PopupHiddenSignal>([this] { journal.push_back("popup hidden"); }));
    subscriptions.push_back(
        bus.Subscribe<screens::ScreenCloseSignal>([this] { journal.push_back("screen closed"); }));
  }

  // The popup's view as its template builds it: a canvas group, the view, the button below.
  boot::NoConnectionPopupView& MakeView() {
    engine::GameObject& root = Make("NoConnectionPopupView");
    // `group` and `button` point at the view made last, so a test that made a second presenter
    // would lose its hold on the first view.
    group = &root.AddComponent<ui::CanvasGroup>();
    auto& view = root.AddComponent<boot::NoConnectionPopupView>();
    button = &Make("TryAgainBtn", root).AddComponent<ui::Button>();
    // The reference is in place before MakePresenter hands the view to SetView, so the presenter
    // does not meet a view without its button.
    view.tryAgainBtn = button;
    return view;
  }

  // A presenter set up over a fresh view, as the screen manager makes it on first use.
  std::unique_ptr<boot::NoConnectionPopupPresenter> MakePresenter() {
    auto presenter = std::make_unique<boot::NoConnectionPopupPresenter>(bus, log);
    presenter->SetView(MakeView());
    return presenter;
  }

  // Opens with `action` and lets the frame end, when the popup shows its view.
  void Open(boot::NoConnectionPopupPresenter& presenter, std::function<void()> action) {
    presenter.OpenViewAsync(std::move(action)).Forget();
    Step();
  }

  di::SignalBus bus;
  LogService log;
  ui::CanvasGroup* group = nullptr;
  ui::Button* button = nullptr;
  std::vector<std::string> journal;
  // Declared last and so destroyed first: the bus and the journal that the callbacks use are still
  // there when the subscriptions end.
  std::vector<Subscription> subscriptions;
};

TEST_F(NoConnectionPopup, TryAgainClosesThePopupBeforeTheActionRuns) {
  auto presenter = MakePresenter();
  // Starts as Opened, so the check for Closed below can pass only if the action ran and saw the
  // popup already closed.
  ScreenStatus statusDuringAction = ScreenStatus::Opened;
  Open(*presenter, [&] {
    journal.push_back("try again");
    statusDuringAction = presenter->ScreenStatus();
  });
  ASSERT_EQ(presenter->ScreenStatus(), ScreenStatus::Opened);
  ASSERT_EQ(group->alpha, 1);

  button->Press();
  EXPECT_THAT(journal, ElementsAre("popup hidden", "screen closed", "try again"));
  EXPECT_EQ(statusDuringAction, ScreenStatus::Closed);
  EXPECT_EQ(group->alpha, 0) << "the view is hidden again";
}

// An empty std::function throws std::bad_function_call when called, so the presenter has to look
// before it runs the action. A missing action is worth a warning on opening, but the popup still
// opens and its button still closes it.
TEST_F(NoConnectionPopup, TryAgainWithoutAnActionOnlyCloses) {
  auto presenter = MakePresenter();
  engine::LogCapture capture;
  Open(*presenter, nullptr);
  EXPECT_TRUE(
      capture.Contains(engine::LogType::Warning, "NoConnectionPopupPresenter don't have Model!!!"));
  ASSERT_EQ(presenter->ScreenStatus(), ScreenStatus::Opened);

  button->Press();
  EXPECT_EQ(presenter->ScreenStatus(), ScreenStatus::Closed);
  EXPECT_THAT(journal, ElementsAre("popup hidden", "screen closed"));
  EXPECT_EQ(capture.Count(engine::LogType::Error), 0);
}

// The second press must run "second" alone. Adding a listener on each opening would run the press
// twice, and keeping the first action would bring "first" back.
TEST_F(NoConnectionPopup, ReopeningBindsTheNewActionToTheSameButton) {
  auto presenter = MakePresenter();
  Open(*presenter, [&] { journal.push_back("first"); });
  button->Press();
  Open(*presenter, [&] { journal.push_back("second"); });
  button->Press();
  EXPECT_THAT(journal, ElementsAre("popup hidden", "screen closed", "first", "popup hidden",
                                   "screen closed", "second"));
  EXPECT_EQ(button->onClick.ListenerCount(), 1) << "the button is wired once per view";
}

TEST_F(NoConnectionPopup, TheButtonForgetsAPresenterThatIsGone) {
  auto presenter = MakePresenter();
  Open(*presenter, [&] { journal.push_back("try again"); });
  // The presenter goes while its popup is still open. The view belongs to the host's objects, so
  // its button can still be pressed, and a listener left on it would call into freed memory. The
  // empty journal shows that not even the close signals are sent.
  presenter.reset();
  EXPECT_EQ(button->onClick.ListenerCount(), 0);
  button->Press();
  EXPECT_TRUE(journal.empty());
}

TEST_F(NoConnectionPopup, PopupInformationAndViewFieldsAreReadableAtRunTime) {
  // Looks the type up at run time, as code that knows a popup just by its type has to; without a
  // registered attribute there would be no view path to load. The popup stays open on a tap
  // outside, which matters because the waiting failures are run by the try-again button.
  const reflect::TypeInfo* type = reflect::Registry::Find(typeid(boot::NoConnectionPopupPresenter));
  ASSERT_NE(type, nullptr);
  const auto* info = type->GetAttribute<screens::PopupInfoAttribute>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->AddressableScreenPath(), "NoConnectionPopupView");
  EXPECT_TRUE(info->IsEnableBlur());
  EXPECT_FALSE(info->IsCloseWhenTapOutside());
  EXPECT_FALSE(info->IsOverlay());

  // The view's template names the component and sets both references.
  const engine::ComponentType* view =
      engine::ComponentRegistry::Global().Find("NoConnectionPopupView");
  ASSERT_NE(view, nullptr);
  // Fields are found by these strings, so renaming a member in the view also means changing its
  // registration and the templates that use it.
  EXPECT_NE(view->FindField("tryAgainBtn"), nullptr);
  EXPECT_NE(view->FindField("viewRoot"), nullptr);
}

// Makes the popup on first use and opens it with the model, as the screen manager does.
class PopupScreenManager final : public zorrel::testing::StubScreenManager {
 public:
  explicit PopupScreenManager(
      std::function<std::unique_ptr<boot::NoConnectionPopupPresenter>()> make)
      : make_(std::move(make)) {}
  std::unique_ptr<boot::NoConnectionPopupPresenter> popup;
  int opened = 0;

  using StubScreenManager::OpenScreen;
  // `opening` is taken by value and so lives in the coroutine for as long as it runs. `presenter`
  // is a reference that may not outlast the caller's statement, so it is read before the first
  // co_await and not after it.
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType& presenter,
                                                     ModelOpening opening) override {
    EXPECT_EQ(presenter.type, std::type_index(typeid(boot::NoConnectionPopupPresenter)));
    // One popup serves all openings, so the second failed check opens a popup that the first has
    // already opened.
    if (!popup)
      popup = make_();
    ++opened;
    EXPECT_TRUE(opening.fits(*popup));
    co_await opening.open(*popup);
    co_return popup.get();
  }

 private:
  std::function<std::unique_ptr<boot::NoConnectionPopupPresenter>()> make_;
};

// Two failed checks give two openings of one popup, and a single press answers both in the order
// they were made. The second press finds the popup closed, so it adds neither signals nor actions
// to the journal.
TEST_F(NoConnectionPopup, OnePressRunsEveryFailedCheckInOrderThenNothingWaits) {
  host().Get<net::NetSettings>().reachability = net::NetworkReachability::NotReachable;
  // The factory goes through the fixture's MakePresenter, so after the first check `button` is the
  // button of this popup. The manager is declared before the handler that refers to it and so
  // outlives it.
  PopupScreenManager screens([this] { return MakePresenter(); });
  boot::InternetConnectionServiceHandler handler(screens);
  handler.CheckInternetConnection(nullptr, [&] { journal.push_back("first check"); });
  handler.CheckInternetConnection(nullptr, [&] { journal.push_back("second check"); });
  Step();
  ASSERT_EQ(screens.opened, 2);
  ASSERT_EQ(screens.popup->ScreenStatus(), ScreenStatus::Opened);

  button->Press();
  EXPECT_THAT(journal, ElementsAre("popup hidden", "screen closed", "first check", "second check"));
  button->Press();
  EXPECT_THAT(journal, ElementsAre("popup hidden", "screen closed", "first check", "second check"))
      << "the waiting list was emptied";
}

}  // namespace
}  // namespace zorrel::core::testing
