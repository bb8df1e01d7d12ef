/*
 * Runs an HTTPS server on a loopback port with a self-signed certificate, answering GET requests
 * from a table of handlers keyed by path. Requests are served on the server's own threads while
 * the test registers handlers and reads hit counts, so both maps are guarded by one mutex. The
 * constructor sets up TLS, binds and then starts the listener thread; the destructor stops the
 * loop and joins it. StepUntil is the client side: it steps a host until a condition holds,
 * waiting on network activity between frames.
 */
#include "tests/support/TestServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/engine/Host.h"
#include "platform/net/NetSettings.h"
#include "platform/net/Network.h"

namespace zorrel::testing {

struct TestServer::Impl {
  // The callback runs inside the SSLServer constructor, so capturing the certificate by reference
  // is enough. A false result leaves the server invalid, which the TestServer constructor turns
  // into an exception.
  explicit Impl(const TlsCertificate& certificate)
      : server([&certificate](SSL_CTX& context) {
          BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(),
                                         static_cast<int>(certificate.certificatePem.size()));
          X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
          BIO_free(certBio);
          BIO* keyBio = BIO_new_mem_buf(certificate.privateKeyPem.data(),
                                        static_cast<int>(certificate.privateKeyPem.size()));
          EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
          BIO_free(keyBio);
          const bool ok = cert != nullptr && key != nullptr &&
                          SSL_CTX_use_certificate(&context, cert) == 1 &&
                          SSL_CTX_use_PrivateKey(&context, key) == 1;
          // The context holds its own references to both objects, so these frees drop just the
          // local ones; null is accepted.
          X509_free(cert);
          EVP_PKEY_free(key);
          return ok;
        }) {}

  httplib::SSLServer server;
  std::thread listener;
  std::atomic<bool> listenerEnded{false};
  mutable std::mutex mutex;
  std::map<std::string, Handler, std::less<>> handlers;
  std::map<std::string, int, std::less<>> hits;

  // Copies the handler under the lock and calls it after release, so a slow handler doesn't block
  // Hits or Handle, and a handler may itself register another.
  void Answer(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
      std::lock_guard lock(mutex);
      // Counted before the lookup, so requests that end in 404 show up in Hits too.
      ++hits[request.path];
      auto it = handlers.find(request.path);
      if (it != handlers.end())
        handler = it->second;
    }
    if (!handler) {
      response.status = 404;
      response.set_content("no such test resource", "text/plain");
      return;
    }
    TestRequest asked{request.path, {}};
    for (const auto& [key, value] : request.params)
      asked.query[key] = value;
    TestReply reply = handler(asked);
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
      response.set_header(name, value);
    if (!reply.announcedLength && !reply.pause) {
      response.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    const std::size_t announced = reply.announcedLength.value_or(reply.body.size());
    // The provider runs after Answer has returned, so the reply moves into shared state that the
    // lambda keeps alive.
    auto state = std::make_shared<TestReply>(std::move(reply));
    response.set_content_provider(
        announced, state->contentType.c_str(),
        [state, paused = false](std::size_t offset, std::size_t, httplib::DataSink& sink) mutable {
          const std::string& body = state->body;
          // Chunks are cut so that the pause falls exactly at pauseAfter. With a body of 40000
          // bytes and pauseAfter 20000, the writes end at 16384 and 20000, then pause runs once,
          // and the rest ends at 36384 and 40000.
          if (state->pause && !paused && offset >= state->pauseAfter) {
            paused = true;
            state->pause();
          }
          // Returning false breaks the transfer off: with 100 bytes announced and a body of 40,
          // the client gets 40 and then a closed connection.
          if (offset >= body.size())
            return false;  // the announced rest never comes
          std::size_t end = std::min(body.size(), offset + 16 * 1024);
          if (state->pause && !paused && offset < state->pauseAfter) {
            end = std::min(end, state->pauseAfter);
          }
          return sink.write(body.data() + offset, end - offset);
        });
  }
};

TestServer::TestServer()
    : certificate_(TlsCertificate::SelfSigned()), impl_(std::make_unique<Impl>(certificate_)) {
  if (!impl_->server.is_valid())
    throw std::runtime_error("test server: TLS set-up failed");
  // One request per connection: an idle kept-alive connection would hold stop() for seconds.
  impl_->server.set_keep_alive_max_count(1);
  impl_->server.Get(
      ".*", [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->Answer(request, response);
      });
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0)
    throw std::runtime_error("test server: cannot bind 127.0.0.1");
  // The socket already listens; connections wait in its backlog until the loop accepts them.
  impl_->listener = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    // Set when the loop returns for whatever reason, so the destructor's wait also ends if
    // listening failed.
    impl->listenerEnded = true;
  });
}

TestServer::~TestServer() {
  // stop() only reaches a loop that has begun: a test that made no request may end before the
  // listener thread got there, and the loop would then run for ever.
  while (!impl_->server.is_running() && !impl_->listenerEnded)
    std::this_thread::yield();
  impl_->server.stop();
  impl_->listener.join();
}

std::string TestServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void TestServer::Trust(engine::Host& host) const {
  host.Get<net::NetSettings>().extraTrustedCertificatesPem = certificate_.certificatePem;
}

void TestServer::Serve(std::string path, TestReply reply) {
  // Each request gets its own copy of the stored reply, because Answer moves from what the handler
  // returns.
  Handle(std::move(path), [reply = std::move(reply)](const TestRequest&) { return reply; });
}

void TestServer::Handle(std::string path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  // Replaces an earlier handler for the path; its hit count carries on.
  impl_->handlers[std::move(path)] = std::move(handler);
}

int TestServer::Hits(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

int TestServer::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0)
      ::close(fd);
    throw std::runtime_error("test server: cannot find a free port");
  }
  ::close(fd);  // never listened: a connection to it is refused
  return ntohs(address.sin_port);
}

bool StepUntil(engine::Host& host, const std::function<bool()>& done, int maxFrames, float dt) {
  net::Network& network = net::Network::Of(host);
  // The condition is checked before and after each step, so a result already there costs no frame
  // and one produced by the step skips the wait. With maxFrames 0 it is still checked once, at the
  // end.
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done())
      return true;
    host.Step(dt);
    if (done())
      return true;
    // Not a timed wait: it returns as soon as the worker posts; the limit only bounds a hang.
    network.WaitForActivity(std::chrono::milliseconds(100));
  }
  return done();
}

}  // namespace zorrel::testing
