// The run's web client: HTTPS GETs of text and of pictures, and file downloads with progress and
// cancellation. Requests run on one worker thread (curl's multi interface, so many can be in
// flight at once) and never block the main thread; every callback runs on the main thread, in the
// update phase of a frame, through the Host's main-thread queue.
//
// One per Host: `net::Network::Of(host)` or `net::Network::Current()`. Destroying the Host stops
// the worker and drops the callbacks of requests still in flight.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Cancellation.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/NetSettings.h"

namespace zorrel::engine {
class Host;
}

namespace zorrel::net {

class Network {
 public:
  using Completion = std::function<void(HttpResponse)>;
  // Bytes received so far and the total to receive (0 while the server has not said).
  using Progress = std::function<void(std::uint64_t downloaded, std::uint64_t total)>;

  Network();
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  static Network& Of(engine::Host& host);
  static Network& Current();

  // Each throws InvalidUrl at once for an address that is not absolute https; otherwise the
  // completion is called exactly once (unless the Host goes first), on a later frame.
  void GetText(std::string_view url, Completion onDone, CancellationToken token = {});
  // Succeeds only when the body is a PNG or JPEG picture (HttpResponse::texture).
  void GetTexture(std::string_view url, Completion onDone, CancellationToken token = {});
  // Writes the body to `filePath`, replacing it only once the whole body has arrived: a failed,
  // cut or cancelled download leaves an earlier file as it was.
  void Download(std::string_view url, std::filesystem::path filePath, Progress onProgress,
                Completion onDone, CancellationToken token = {});

  // Requests whose completion has not run yet.
  std::size_t InFlight() const;

  // Blocks until the worker has handed something to the main thread since the last call, or
  // `limit` passes; true when it has. For a headless loop (tests, tools) that has nothing else to
  // do between frames; game code never calls it.
  bool WaitForActivity(std::chrono::milliseconds limit);

 private:
  struct Pending;
  struct Table;
  class Worker;
  enum class Kind { Text, Texture, File };
  void Start(Kind kind, std::string_view url, std::filesystem::path filePath, Progress onProgress,
             Completion onDone, CancellationToken token);
  Worker& EnsureWorker();

  engine::Host* host_ = nullptr;
  std::shared_ptr<Table> table_;
  std::shared_ptr<Worker> worker_;
  std::uint64_t nextId_ = 0;
  std::uint64_t seenActivity_ = 0;
};

}  // namespace zorrel::net
