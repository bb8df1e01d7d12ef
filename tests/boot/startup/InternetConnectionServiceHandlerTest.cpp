/*
 * Checks how InternetConnectionServiceHandler turns one connection check into a success or a
 * failure callback, with and without the popup. A recording screen manager keeps the type and the
 * model of each popup asked for and opens nothing, so a test presses try-again by calling the last
 * model. Callbacks append to `calls`, which shows both which path ran and in what order. Without a
 * probe address the outcome is known inside the call; with one, the host has to be stepped until a
 * callback arrives.
 */
#include "boot/startup/InternetConnectionServiceHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/net/NetSettings.h"
#include "screens/IScreenManager.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StubScreenManager.h"
#include "tests/support/TestServer.h"

namespace zorrel::core::testing {
namespace {

using ::testing::ElementsAre;

class RecordingScreenManager final : public zorrel::testing::StubScreenManager {
 public:
  std::vector<std::type_index> opened;
  std::vector<std::function<void()>> models;

  using StubScreenManager::OpenScreen;
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType& presenter,
                                                     ModelOpening opening) override {
    opened.push_back(presenter.type);
    // The cast wants the exact type held in the model: a handler that passed a bare lambda, or no
    // model at all, would make it throw std::bad_any_cast.
    models.push_back(std::any_cast<std::function<void()>>(opening.model));
    // No presenter is made, so the handler has to keep its failures waiting without getting one
    // back.
    co_return nullptr;
  }
};

class ConnectionCheck : public zorrel::testing::HostFixture {
 protected:
  void SetReachable(bool reachable) {
    host().Get<net::NetSettings>().reachability =
        reachable ? net::NetworkReachability::Reachable : net::NetworkReachability::NotReachable;
  }
  // Presses the popup's try-again button of the last popup opened.
  void PressTryAgain() { screens.models.back()(); }

  RecordingScreenManager screens;
  std::vector<std::string> calls;
};

TEST_F(ConnectionCheck, OfflineWithoutPopupCallsTheFailureAtOnce) {
  SetReachable(false);
  boot::InternetConnectionServiceHandler handler(screens);
  engine::LogCapture capture;
  handler.CheckInternetConnection([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); },
                                  false);
  EXPECT_THAT(calls, ElementsAre("fail"));
  EXPECT_TRUE(capture.Contains("No connection"));
  EXPECT_TRUE(screens.opened.empty());
}

// Waiting failures belong to the handler, not to one popup: three failed checks ask for three
// popups, yet pressing the button of the last one runs "first" and "second" together.
TEST_F(ConnectionCheck, FailedChecksWaitForTryAgainAndRunInOrderOnce) {
  SetReachable(false);
  boot::InternetConnectionServiceHandler handler(screens);
  EXPECT_EQ(boot::InternetConnectionServiceHandler::Instance(), &handler);
  handler.CheckInternetConnection(nullptr, [&] { calls.push_back("first"); });
  handler.CheckInternetConnection(nullptr);  // no failure callback: an empty entry, skipped
  handler.CheckInternetConnection(nullptr, [&] { calls.push_back("second"); });
  ASSERT_EQ(screens.opened.size(), 3u);
  EXPECT_EQ(screens.opened.front(), std::type_index(typeid(boot::NoConnectionPopupPresenter)));
  EXPECT_TRUE(calls.empty()) << "failures wait for the player";

  PressTryAgain();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  PressTryAgain();
  EXPECT_THAT(calls, ElementsAre("first", "second")) << "the list is empty afterwards";
}

// With no probe address given, a reachable network is enough: "ok" arrives within the call,
// without a step of the host.
TEST_F(ConnectionCheck, SwitchedOffProbeTrustsReachability) {
  boot::InternetConnectionServiceHandler handler(screens);
  engine::LogCapture capture;
  handler.CheckInternetConnection([&] { calls.push_back("ok"); });
  EXPECT_THAT(calls, ElementsAre("ok"));
  EXPECT_TRUE(capture.Contains("Has connection"));
}

struct ProbeCase {
  const char* name;
  int status;  // what the probe address answers; 0: nothing listens there
  bool connected;
};

class Probe : public ConnectionCheck, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(Probe, EndsInTheSuccessOrTheFailurePath) {
  zorrel::testing::TestServer server;
  server.Trust(host());
  // For status 0 the page is still served, with 200, but the url below then points at a closed
  // port, so the request does not get here.
  server.Serve("/ping", {.status = GetParam().status > 0 ? GetParam().status : 200});
  const std::string url =
      GetParam().status > 0
          ? server.Url("/ping")
          : "https://127.0.0.1:" + std::to_string(zorrel::testing::TestServer::ClosedPort()) + "/";
  boot::InternetConnectionServiceHandler handler(screens, {.probeUrl = url});
  engine::LogCapture capture;
  handler.CheckInternetConnection([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); },
                                  false);
  // The answer comes over a socket, so the host is stepped until a callback has run. The exact
  // match on `calls` then also shows that the other callback did not run with it.
  ASSERT_TRUE(zorrel::testing::StepUntil(host(), [&] { return !calls.empty(); }));
  EXPECT_THAT(calls, ElementsAre(GetParam().connected ? "ok" : "fail"));
  EXPECT_EQ(capture.Contains("Connected to the internet."), GetParam().connected);
  EXPECT_EQ(capture.Contains("Error: "), !GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(Answers, Probe,
                         ::testing::Values(ProbeCase{"Ok", 200, true},
                                           ProbeCase{"ServerError", 503, false},
                                           ProbeCase{"NothingListens", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain http address ends in the failure callback plus an error in the log, so a caller is still
// answered when the address itself is unusable.
TEST_F(ConnectionCheck, AddressThatIsNotHttpsFailsWithTheReason) {
  boot::InternetConnectionServiceHandler handler(screens, {.probeUrl = "http://127.0.0.1/"});
  engine::LogCapture capture;
  handler.CheckInternetConnection(
      nullptr, [&] { calls.push_back("fail"); }, false);
  ASSERT_TRUE(zorrel::testing::StepUntil(
      host(), [&] { return !calls.empty(); }, 5));
  EXPECT_THAT(calls, ElementsAre("fail"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Error checking connection: "));
}

}  // namespace
}  // namespace zorrel::core::testing
