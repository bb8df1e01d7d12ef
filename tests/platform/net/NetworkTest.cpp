/*
 * Runs HTTPS text, texture and file requests against a local test server, first through callbacks
 * and then as awaitable tasks. A request is started on a host's network object and completes while
 * the test steps that host, so a typical case starts a request, steps until the callback has
 * stored a response, and then checks it. The fixture gives each test a server, a host, a clock and
 * a temporary folder. Cases that need a transfer to stay unfinished make the server's reply wait
 * on a latch, which has to be open before the server is torn down.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Host.h"
#include "platform/net/Network.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequests.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServer.h"

namespace zorrel::net {
namespace {

using testing::StepUntil;
using testing::TestReply;
using testing::TestServer;

// Holds a download half way until the test lets it go (or the test ends).
class Latch {
 public:
  // The predicate is tested before sleeping, so a Wait that comes after Open returns at once, and
  // a spurious wake-up goes back to sleep.
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
  }
  // Opens for good: nothing sets the flag back, so a second call, from the fixture's destructor
  // after a test body has already opened it, changes nothing.
  void Open() {
    {
      // Without the mutex, the change and the notification could both fall between a waiter's test
      // of the flag and its sleep, and that waiter would miss them.
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Binary mode keeps the bytes as they are on disk, so they compare exactly with what was served. A
// file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Repeats the alphabet: index 0 is 'a', 25 is 'z', 26 is 'a' again. A block written at the wrong
// offset therefore shows in a comparison, unless it is off by a multiple of 26.
std::string Pattern(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    body[i] = static_cast<char>('a' + i % 26);
  return body;
}

// The order of the members matters, as they are destroyed from last to first. The host goes while
// the clock it points to and the server still exist, and the latch outlives the server whose
// replies may wait on it.
class NetworkTest : public ::testing::Test {
 protected:
  // Requests go over HTTPS, and without this grant they end as connection errors, as the case with
  // the emptied certificate list shows.
  NetworkTest() { server.Trust(host); }
  // A destructor's body runs before its members are destroyed, so the latch is open in time even
  // when a failed ASSERT left the test early.
  ~NetworkTest() override {
    release.Open();  // a held download must not keep the server from stopping
  }

  // Runs the request to its end; fails the test if it never completes.
  HttpResponse Get(const std::string& url) {
    std::optional<HttpResponse> response;
    Network::Of(host).GetText(url, [&](HttpResponse r) { response = std::move(r); });
    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(StepUntil(host, [&] { return response.has_value(); }));
    return response.value_or(HttpResponse{});
  }

  Latch release;  // opens when the test ends, before the server stops
  TestServer server;
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  zorrel::testing::TempFolder folder{"net"};
};

TEST_F(NetworkTest, GetDeliversTheBodyOnTheMainThreadDuringAFrame) {
  server.Serve("/motd", {.body = "Welcome back, doctor!"});
  const auto mainThread = std::this_thread::get_id();
  std::optional<HttpResponse> response;
  bool inFrame = false;
  std::thread::id calledOn;
  // The reply is registered under the path alone, so the query must play no part in finding it.
  Network::Of(host).GetText(server.Url("/motd?user=7"), [&](HttpResponse r) {
    inFrame = host.IsInFrame();
    calledOn = std::this_thread::get_id();
    response = std::move(r);
  });
  EXPECT_FALSE(response.has_value()) << "a request never completes inside the call";
  ASSERT_TRUE(StepUntil(host, [&] { return response.has_value(); }));
  EXPECT_TRUE(response->Succeeded()) << response->error;
  EXPECT_EQ(response->responseCode, 200);
  EXPECT_EQ(response->text, "Welcome back, doctor!");
  EXPECT_TRUE(inFrame);
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_EQ(Network::Of(host).InFlight(), 0u);
}

// An HTTP error means that a server answered, so its status code and body are kept. A connection
// error has no answer behind it: the code stays 0 and only the error text tells what happened.
TEST_F(NetworkTest, FailuresTellConnectionErrorsFromHttpErrors) {
  server.Serve("/broken", {.status = 500, .body = "oops"});
  const HttpResponse missing = Get(server.Url("/no-such-file.json"));
  EXPECT_EQ(missing.result, HttpResult::HttpError);
  EXPECT_TRUE(missing.IsHttpError());
  EXPECT_FALSE(missing.IsConnectionError());
  EXPECT_EQ(missing.responseCode, 404);
  EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;

  const HttpResponse broken = Get(server.Url("/broken"));
  EXPECT_EQ(broken.result, HttpResult::HttpError);
  EXPECT_EQ(broken.responseCode, 500);
  EXPECT_EQ(broken.text, "oops");

  const HttpResponse refused =
      Get("https://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/x");
  EXPECT_EQ(refused.result, HttpResult::ConnectionError);
  EXPECT_EQ(refused.responseCode, 0);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(NetworkTest, AServerWhoseCertificateIsNotTrustedIsAConnectionError) {
  server.Serve("/motd", {.body = "hello"});
  // Takes back what the fixture's constructor granted; it has to happen before the request starts.
  host.Get<NetSettings>().extraTrustedCertificatesPem.clear();
  const HttpResponse response = Get(server.Url("/motd"));
  EXPECT_EQ(response.result, HttpResult::ConnectionError);
  EXPECT_TRUE(response.text.empty());
}

// A refused address throws out of the call itself instead of arriving as a response, and leaves no
// request behind, which the count at the end checks.
TEST_F(NetworkTest, OnlyAbsoluteHttpsAddressesAreAccepted) {
  const int port = server.Port();
  const std::string plain = "http://127.0.0.1:" + std::to_string(port) + "/motd";
  for (const std::string& url :
       {plain, std::string(), std::string("/motd"), std::string("ftp://127.0.0.1/x"),
        std::string("127.0.0.1/motd"), std::string("https://")}) {
    EXPECT_THROW(Network::Of(host).GetText(url, [](HttpResponse) {}), InvalidUrl) << url;
  }
  EXPECT_THROW(Network::Of(host).Download(plain, folder / "x", nullptr, [](HttpResponse) {}),
               InvalidUrl);
  // The exception's text must not repeat the query, which can carry credentials.
  try {
    Network::Of(host).GetText("http://example.invalid/a?token=secret", [](HttpResponse) {});
  } catch (const InvalidUrl& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Network::Of(host).InFlight(), 0u);
}

TEST_F(NetworkTest, RedirectsAreFollowedOnlyToHttpsAddresses) {
  const std::string port = std::to_string(server.Port());
  server.Serve("/motd", {.body = "hello"});
  server.Serve("/moved", {.status = 302, .headers = {{"Location", server.Url("/motd")}}});
  // Same server, port and path as the good redirect; the scheme alone makes the difference.
  server.Serve("/downgrade",
               {.status = 302, .headers = {{"Location", "http://127.0.0.1:" + port + "/motd"}}});
  const HttpResponse moved = Get(server.Url("/moved"));
  EXPECT_TRUE(moved.Succeeded()) << moved.error;
  EXPECT_EQ(moved.text, "hello");
  const HttpResponse downgrade = Get(server.Url("/downgrade"));
  EXPECT_EQ(downgrade.result, HttpResult::ConnectionError);
  // The single hit belongs to /moved. The downgrade has to end before its target, which has the
  // same path, is served.
  EXPECT_EQ(server.Hits("/motd"), 1);
}

TEST_F(NetworkTest, NotReachableFailsAtOnceWithoutContactingTheServer) {
  server.Serve("/motd", {.body = "hello"});
  host.Get<NetSettings>().reachability = NetworkReachability::NotReachable;
  EXPECT_EQ(InternetReachability(host), NetworkReachability::NotReachable);
  const HttpResponse response = Get(server.Url("/motd"));
  EXPECT_EQ(response.result, HttpResult::ConnectionError);
  // No hits shows that the error was decided locally, although the server was running and had a
  // reply ready.
  EXPECT_EQ(server.Hits("/motd"), 0);
}

TEST_F(NetworkTest, DownloadReportsGrowingProgressAndWritesTheWholeFile) {
  const std::string body = Pattern(300 * 1024);
  server.Serve("/Blueprints_v1.0.zip", {.body = body, .contentType = "application/zip"});
  const auto target = folder / "Blueprints_v1.0.zip";
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  std::optional<HttpResponse> response;
  Network::Of(host).Download(
      server.Url("/Blueprints_v1.0.zip"), target,
      [&](std::uint64_t downloaded, std::uint64_t total) {
        reports.emplace_back(downloaded, total);
      },
      [&](HttpResponse r) { response = std::move(r); });
  ASSERT_TRUE(StepUntil(host, [&] { return response.has_value(); }));
  ASSERT_TRUE(response->Succeeded()) << response->error;
  EXPECT_EQ(response->downloadedBytes, body.size());
  EXPECT_EQ(ReadFile(target), body);
  EXPECT_FALSE(std::filesystem::exists(folder / "Blueprints_v1.0.zip.part"));
  ASSERT_FALSE(reports.empty());
  // Neighbouring reports may be equal but must not go back.
  for (std::size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].first, reports[i - 1].first);
  }
  // The last report has to show the whole size twice, here 307200 of 307200, so that a progress
  // display reaches its end.
  EXPECT_EQ(reports.back(), std::make_pair<std::uint64_t>(body.size(), body.size()));
}

TEST_F(NetworkTest, FailedDownloadsLeaveTheEarlierFileAsItWas) {
  const auto target = folder / "tables.zip";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the first download starts.
  std::ofstream(target) << "earlier archive";
  struct Case {
    const char* name;
    TestReply reply;
    HttpResult expected;
  };
  // The cases fail at different points. The first breaks off after 40000 of 100000 announced
  // bytes; the second arrives whole, but with status 404, and its body must not be taken for the
  // file.
  const Case cases[] = {
      {"cut short",
       {.body = Pattern(40000), .announcedLength = 100000},
       HttpResult::ConnectionError},
      {"not found", {.status = 404, .body = "gone"}, HttpResult::HttpError},
  };
  for (const Case& c : cases) {
    server.Serve("/tables.zip", c.reply);
    std::optional<HttpResponse> response;
    Network::Of(host).Download(server.Url("/tables.zip"), target, nullptr,
                               [&](HttpResponse r) { response = std::move(r); });
    ASSERT_TRUE(StepUntil(host, [&] { return response.has_value(); })) << c.name;
    EXPECT_EQ(response->result, c.expected) << c.name << ": " << response->error;
    EXPECT_EQ(ReadFile(target), "earlier archive") << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder / "tables.zip.part")) << c.name;
  }
}

TEST_F(NetworkTest, CancellingADownloadHalfWayEndsItAsCancelled) {
  server.Serve("/big.zip",
               {.body = Pattern(200000), .pauseAfter = 50000, .pause = [&] { release.Wait(); }});
  CancellationSource cancel;
  std::uint64_t received = 0;
  std::optional<HttpResponse> response;
  Network::Of(host).Download(
      server.Url("/big.zip"), folder / "big.zip",
      [&](std::uint64_t downloaded, std::uint64_t) { received = downloaded; },
      [&](HttpResponse r) { response = std::move(r); }, cancel.Token());
  // Waiting for progress makes the cancel meet a running transfer. The server holds the reply
  // after 50000 of 200000 bytes, so the download cannot finish first.
  ASSERT_TRUE(StepUntil(host, [&] { return received > 0; }));
  cancel.Cancel();
  ASSERT_TRUE(StepUntil(host, [&] { return response.has_value(); }));
  // Opened only once the response is in: the cancel must end the request while the server is still
  // holding back the rest.
  release.Open();
  EXPECT_EQ(response->result, HttpResult::Canceled);
  EXPECT_LE(received, 50000u);
  EXPECT_FALSE(std::filesystem::exists(folder / "big.zip"));
}

TEST_F(NetworkTest, ATokenCancelledBeforeTheStartNeverReachesTheServer) {
  server.Serve("/motd", {.body = "hello"});
  CancellationSource cancel;
  // Starting with a cancelled token does not throw; the outcome still comes through the callback,
  // as Canceled.
  cancel.Cancel();
  std::optional<HttpResponse> response;
  Network::Of(host).GetText(
      server.Url("/motd"), [&](HttpResponse r) { response = std::move(r); }, cancel.Token());
  ASSERT_TRUE(StepUntil(host, [&] { return response.has_value(); }));
  EXPECT_EQ(response->result, HttpResult::Canceled);
  EXPECT_EQ(server.Hits("/motd"), 0);
}

// The picture is only 29 bytes: 8 of signature, 8 for the chunk's length and name, and 13 of
// header data. With no pixels present, success means that the size comes from the header and the
// body is kept as received.
TEST_F(NetworkTest, TextureGetReadsThePictureSizeAndRefusesOtherBodies) {
  // The first bytes of a 64 x 32 PNG: signature and header chunk.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
  server.Serve("/icon.png", {.body = png, .contentType = "image/png"});
  server.Serve("/page.html", {.body = "<html></html>", .contentType = "text/html"});
  std::optional<HttpResponse> icon;
  std::optional<HttpResponse> page;
  Network::Of(host).GetTexture(server.Url("/icon.png"),
                               [&](HttpResponse r) { icon = std::move(r); });
  Network::Of(host).GetTexture(server.Url("/page.html"),
                               [&](HttpResponse r) { page = std::move(r); });
  // The two requests run side by side and may end in either order, so the wait is for both.
  ASSERT_TRUE(StepUntil(host, [&] { return icon && page; }));
  ASSERT_TRUE(icon->Succeeded()) << icon->error;
  ASSERT_TRUE(icon->texture.has_value());
  EXPECT_EQ(icon->texture->width, 64);
  EXPECT_EQ(icon->texture->height, 32);
  EXPECT_EQ(icon->texture->format, "png");
  EXPECT_EQ(icon->texture->encoded.size(), png.size());
  EXPECT_EQ(page->result, HttpResult::DataError);
  EXPECT_FALSE(page->texture.has_value());
}

TEST_F(NetworkTest, DestroyingTheHostWithARequestInFlightDropsItsCallback) {
  server.Serve("/slow",
               {.body = Pattern(100000), .pauseAfter = 1000, .pause = [&] { release.Wait(); }});
  // Lives outside the block so that a stray callback could still be noticed after its host has
  // gone.
  bool called = false;
  {
    // A host of its own, which can be destroyed in mid-request while the fixture's lives on; it
    // needs its own Trust.
    engine::Host run({.clock = &clock});
    server.Trust(run);
    Network::Of(run).GetText(server.Url("/slow"), [&](HttpResponse) { called = true; });
    ASSERT_TRUE(StepUntil(run, [&] { return server.Hits("/slow") > 0; }));
  }
  // Lets the held reply continue and then steps the remaining host, giving a callback that was not
  // dropped a chance to show itself.
  release.Open();
  host.Step(0.1f);
  EXPECT_FALSE(called);
}

TEST_F(NetworkTest, TasksYieldTheResponseAndEndCancelledWhenAsked) {
  server.Serve("/motd", {.body = "hello"});
  server.Serve("/slow",
               {.body = Pattern(100000), .pauseAfter = 1000, .pause = [&] { release.Wait(); }});
  // The lambda is kept in a named variable because a coroutine reaches captures through the lambda
  // object, which must still exist whenever the coroutine resumes.
  auto fetch = [&]() -> async::Task<std::string> {
    HttpResponse ok = co_await GetTextAsync(server.Url("/motd"));
    HttpResponse missing = co_await GetTextAsync(server.Url("/missing"));
    co_return ok.text + "/" + std::to_string(missing.responseCode);
  };
  async::Task<std::string> both = fetch();
  CancellationSource cancel;
  async::Task<HttpResponse> slow = GetTextAsync(server.Url("/slow"), cancel.Token());
  // Unlike GetText, the task form does not throw from the call: the task comes back already
  // faulted and throws when its result is asked for.
  async::Task<HttpResponse> refused = GetTextAsync("http://127.0.0.1/motd");
  EXPECT_TRUE(refused.IsFaulted());
  EXPECT_THROW(refused.GetResult(), InvalidUrl);

  ASSERT_TRUE(StepUntil(host, [&] { return both.IsDone(); }));
  EXPECT_EQ(both.GetResult(), "hello/404");
  EXPECT_FALSE(slow.IsDone());
  cancel.Cancel();
  ASSERT_TRUE(StepUntil(host, [&] { return slow.IsDone(); }));
  EXPECT_TRUE(slow.IsCanceled());
}

TEST_F(NetworkTest, ATaskWaitingWhenItsHostGoesEndsCancelled) {
  server.Serve("/slow",
               {.body = Pattern(100000), .pauseAfter = 1000, .pause = [&] { release.Wait(); }});
  std::optional<async::Task<HttpResponse>> task;
  {
    engine::Host run({.clock = &clock});
    server.Trust(run);
    // No host is passed, so the request has to find the one created last: only that host is
    // stepped here.
    task = GetTextAsync(server.Url("/slow"));
    ASSERT_TRUE(StepUntil(run, [&] { return server.Hits("/slow") > 0; }));
  }
  // Nothing is stepped after the block, so the host's destruction alone must have ended the task.
  EXPECT_TRUE(task->IsCanceled());
}

}  // namespace
}  // namespace zorrel::net
