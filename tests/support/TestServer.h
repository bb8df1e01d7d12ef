// A real HTTPS server on 127.0.0.1 for tests of anything that goes to the network (web requests,
// cloud tables, downloaded pictures). It listens on a free port with a certificate made by the
// test; a test trusts that certificate for its Host with Trust(host). Nothing else is contacted.
//
// Handlers run on the server's own threads; the served table may be changed while it runs.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/TlsCertificate.h"

namespace zorrel::engine {
class Host;
}

namespace zorrel::testing {

struct TestRequest {
  std::string path;
  std::map<std::string, std::string> query;
};

struct TestReply {
  int status = 200;
  std::string body = {};
  std::string contentType = "text/plain";
  std::map<std::string, std::string> headers = {};  // e.g. {"Location", ...} for a redirect
  // Announce this many bytes but send only `body`, then drop the connection (a cut download).
  std::optional<std::size_t> announcedLength = std::nullopt;
  // Called on the server's thread once `pauseAfter` bytes are out, before the rest is sent (a
  // download the test holds half way, e.g. to cancel it).
  std::size_t pauseAfter = 0;
  std::function<void()> pause = nullptr;
};

class TestServer {
 public:
  using Handler = std::function<TestReply(const TestRequest&)>;

  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int Port() const { return port_; }
  // "https://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  const TlsCertificate& Certificate() const { return certificate_; }
  // Makes `host` trust this server's certificate.
  void Trust(engine::Host& host) const;

  // Answers GETs of `path` (exact, without query) with `reply` or with what `handler` returns.
  void Serve(std::string path, TestReply reply);
  void Handle(std::string path, Handler handler);
  // GET requests that reached `path` so far.
  int Hits(std::string_view path) const;

  // A port on 127.0.0.1 where nothing listens (bound, then closed again).
  static int ClosedPort();

 private:
  struct Impl;
  TlsCertificate certificate_;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

// Steps `host` one frame at a time until `done()` holds, waiting between frames for the network
// worker to hand something over instead of spinning. False when `maxFrames` frames pass first.
bool StepUntil(engine::Host& host, const std::function<bool()>& done, int maxFrames = 600,
               float dt = 1.0f / 60.0f);

}  // namespace zorrel::testing
