/*
 * Carries requests from the main thread to one worker thread and their results back. Start records
 * the callbacks in a Table under a fresh id and hands a Job to the Worker, whose loop drives curl
 * and turns a finished transfer into an HttpResponse. Results travel back as closures posted to
 * the Host; they look the id up through a weak pointer to the Table, so a late result finds
 * nothing to call once the Network is gone. The threads share a request's Flags, the mutex-guarded
 * job queue and the activity counter.
 */
#include "platform/net/Network.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/net/ImageHeader.h"
#include "platform/net/Url.h"

namespace zorrel::net {
namespace {

// What the main thread and the worker share about one request; atomics only, so it may be
// released on either thread.
struct Flags {
  std::atomic<bool> cancel{false};
  // True while a progress closure waits in the Host's queue; the worker sets it and
  // Table::Progress clears it.
  std::atomic<bool> progressQueued{false};
  std::atomic<std::uint64_t> downloaded{0};
  std::atomic<std::uint64_t> total{0};
};

void InitCurlOnce() {
  // A function-local static is initialized once even if several threads arrive together, so
  // further Workers reuse the same global curl setup.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)code;
}

// How a response's error starts: the request, its address without the query (tokens stay out
// of the log).
std::string ErrorPrefix(std::string_view url) {
  return "GET " + WithoutQuery(url) + ": ";
}

// A failed download may have left the body arriving under this name.
std::filesystem::path PartPath(const std::filesystem::path& target) {
  std::filesystem::path part = target;
  part += ".part";
  return part;
}

}  // namespace

const char* ToString(HttpResult result) {
  switch (result) {
    case HttpResult::Success:
      return "Success";
    case HttpResult::ConnectionError:
      return "ConnectionError";
    case HttpResult::HttpError:
      return "HttpError";
    case HttpResult::DataError:
      return "DataError";
    case HttpResult::Canceled:
      return "Canceled";
  }
  return "?";
}

NetworkReachability InternetReachability(engine::Host& host) {
  return host.Get<NetSettings>().reachability;
}

NetworkReachability InternetReachability() {
  return InternetReachability(engine::Host::Current());
}

// ---------------------------------------------------------------------------------------------
// Main-thread side: the callbacks of every request in flight, by id.

struct Network::Pending {
  Progress onProgress;
  Completion onDone;
  Subscription cancelSubscription;
  std::shared_ptr<Flags> flags;
  std::uint64_t reportedDownloaded = 0;
  std::uint64_t reportedTotal = 0;
  bool reportedAny = false;

  // Skips a report that repeats the last one. reportedAny lets a first report of (0, 0) through,
  // which would otherwise equal the initial counts.
  void Report(std::uint64_t downloaded, std::uint64_t total) {
    if (!onProgress)
      return;
    if (reportedAny && downloaded == reportedDownloaded && total == reportedTotal)
      return;
    reportedAny = true;
    reportedDownloaded = downloaded;
    reportedTotal = total;
    onProgress(downloaded, total);
  }
};

struct Network::Table {
  std::map<std::uint64_t, Pending> pending;

  void Progress(std::uint64_t id) {
    auto it = pending.find(id);
    if (it == pending.end())
      return;
    Flags& flags = *it->second.flags;
    // Cleared before the counts are read: a change that lands after this line queues another
    // closure. Clearing after the read could swallow the newest counts.
    flags.progressQueued = false;
    it->second.Report(flags.downloaded, flags.total);
  }

  void Complete(std::uint64_t id, HttpResponse response) {
    auto it = pending.find(id);
    if (it == pending.end())
      return;
    // The entry leaves the table before any callback runs, so a callback may start new requests,
    // InFlight no longer counts this one, and a second completion for the same id finds nothing.
    Pending done = std::move(it->second);
    pending.erase(it);
    done.cancelSubscription.Reset();
    try {
      // The last report of a finished download is always (total, total).
      if (response.Succeeded())
        done.Report(response.downloadedBytes, response.downloadedBytes);
      if (done.onDone)
        done.onDone(std::move(response));
    } catch (const std::exception& e) {
      engine::Debug::LogException(std::string("[Network] a request's callback failed: ") +
                                  e.what());
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Worker side: one thread driving every transfer through a curl multi handle.

class Network::Worker {
 public:
  // One request as the worker sees it. curl holds raw pointers to the Job and its errorBuffer, so
  // it must keep its address while the transfer lives; moving the unique_ptr between vectors does
  // not change that. Settings are a copy, which spares the worker from reading the Host's.
  struct Job {
    std::uint64_t id = 0;
    Kind kind = Kind::Text;
    std::string url;
    std::filesystem::path target;
    NetSettings settings;
    std::shared_ptr<Flags> flags;
    Worker* worker = nullptr;
    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    std::string body;
    std::string failure;  // our own reason to stop the transfer (too large, unwritable)
    // Starts at a value no real count has, so the first (0, 0) from curl already counts as a
    // change.
    std::uint64_t postedDownloaded = ~0ull;
    std::uint64_t postedTotal = ~0ull;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The body goes to "<target>.part" first; the target is replaced once all of it is there.
    bool OpenFile() {
      const std::filesystem::path part = PartPath(target);
      std::error_code error;
      // An error from creating the directories is not examined here; fopen then fails and supplies
      // the message.
      if (part.has_parent_path())
        std::filesystem::create_directories(part.parent_path(), error);
      file = std::fopen(part.c_str(), "wb");
      if (file == nullptr) {
        failure = "cannot write " + part.string() + ": " + std::strerror(errno);
        return false;
      }
      return true;
    }
    // Opens the file at the first body bytes rather than at the start, so an error status, whose
    // body OnBody keeps in memory, creates no partial file. Returning CURL_WRITEFUNC_ERROR makes
    // curl end the transfer, and Finish then prefers `failure` to curl's generic write error.
    std::size_t WriteFile(const char* data, std::size_t length) {
      if (file == nullptr && !OpenFile())
        return CURL_WRITEFUNC_ERROR;
      if (std::fwrite(data, 1, length, file) != length) {
        failure = "cannot write " + PartPath(target).string() + ": " + std::strerror(errno);
        return CURL_WRITEFUNC_ERROR;
      }
      return length;
    }
  };

  Worker(engine::Host& host, std::weak_ptr<Table> table) : host_(host), table_(std::move(table)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // Started in the body, after every member has been constructed and multi_ is set, because Run
    // uses them at once.
    thread_ = std::thread([this] { Run(); });
  }

  // The order matters: raise the flag, wake the poll so that it is noticed, then join. After the
  // join no other thread runs Run, so incoming_ and multi_ can be used without the lock.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& job : incoming_)
      Discard(*job);
    curl_multi_cleanup(multi_);
  }

  void Submit(std::unique_ptr<Job> job) {
    job->worker = this;
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  void Wake() { curl_multi_wakeup(multi_); }

  // Compares a running count with the one the caller saw last, so activity between two calls is
  // not missed. With seen = 3 and a count of 5 it returns true at once and sets seen to 5: two
  // posts, one wake-up.
  bool WaitForActivity(std::uint64_t& seen, std::chrono::milliseconds limit) {
    std::unique_lock lock(activityMutex_);
    const bool moved = activity_.wait_for(lock, limit, [&] { return activityCount_ != seen; });
    seen = activityCount_;
    return moved;
  }

 private:
  // Each pass takes new jobs, drops cancelled ones, lets curl move data, finishes what is done,
  // then sleeps. Jobs still active when stopping_ is seen are discarded without a completion.
  void Run() {
    std::vector<std::unique_ptr<Job>> fresh;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_)
          break;
        // Swapping keeps the lock short: Begin runs outside it, and Submit on the main thread does
        // not wait for curl.
        fresh.swap(incoming_);
      }
      for (auto& job : fresh)
        Begin(std::move(job));
      fresh.clear();

      // Runs before curl_multi_perform, so a job cancelled while it was still queued ends before
      // curl drives it. The index stays put after an erase because the next job slides into slot
      // i.
      for (std::size_t i = 0; i < active_.size();) {
        if (active_[i]->flags->cancel) {
          std::unique_ptr<Job> job = std::move(active_[i]);
          active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
          Finish(std::move(job), CURLE_ABORTED_BY_CALLBACK);
        } else {
          ++i;
        }
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE)
          continue;
        for (std::size_t i = 0; i < active_.size(); ++i) {
          if (active_[i]->easy == message->easy_handle) {
            std::unique_ptr<Job> job = std::move(active_[i]);
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
            // Finish removes the easy handle from the multi handle, which invalidates `message`;
            // the result is passed by value and the message is not read again.
            Finish(std::move(job), message->data.result);
            break;
          }
        }
      }
      // Sleeps until a socket is ready, a wake-up comes or a second passes. curl remembers a
      // wake-up sent before the poll starts, so a Submit that slips in after the swap above is not
      // left waiting.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : active_)
      Discard(*job);
    active_.clear();
  }

  void Begin(std::unique_ptr<Job> job) {
    CURL* easy = curl_easy_init();
    job->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // RequireHttpsUrl saw only the first address; this holds redirects to https as well.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job->settings.connectTimeoutSeconds);
    // Below 1 byte per second for stallSeconds counts as stalled. There is no limit on the total
    // time, so a slow but moving download may run on.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, job->settings.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "zorrel");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    // Despite its name, 0 is what turns the progress callback on; without it OnProgress would not
    // be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
    if (!job->settings.extraTrustedCertificatesPem.empty()) {
      curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Worker::OnSslContext);
      curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, job.get());
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    curl_multi_add_handle(multi_, easy);
    active_.push_back(std::move(job));
  }

  // Adds the extra trusted certificates to the store curl verifies the server against.
  static CURLcode OnSslContext(CURL*, void* context, void* data) {
    auto* job = static_cast<Job*>(data);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    const std::string& pem = job->settings.extraTrustedCertificatesPem;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr)
      return CURLE_OUT_OF_MEMORY;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      // The store takes its own reference, so ours is released right after.
      X509_STORE_add_cert(store, certificate);  // a duplicate is refused harmlessly
      X509_free(certificate);
    }
    BIO_free(bio);
    return CURLE_OK;
  }

  // Receives one piece of the body, and may run many times per transfer. A return value other than
  // the piece's length tells curl to abort.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t length = size * count;
    long status = 0;
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
    if (job->kind == Kind::File && status < 400)
      return job->WriteFile(data, length);
    // Text, pictures and the body of an error status stay in memory, within the cap.
    if (job->body.size() + length > job->settings.maxBodyBytes) {
      // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, 10 more fit and
      // 11 stop the transfer.
      job->failure =
          "the answer is larger than " + std::to_string(job->settings.maxBodyBytes) + " bytes";
      return CURL_WRITEFUNC_ERROR;
    }
    job->body.append(data, length);
    return length;
  }

  static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* job = static_cast<Job*>(user);
    if (job->flags->cancel)
      return 1;  // aborts the transfer
    if (job->kind != Kind::File)
      return 0;
    const auto downloaded = static_cast<std::uint64_t>(now);
    const auto expected = static_cast<std::uint64_t>(total);
    // curl calls this regularly even when nothing has moved; unchanged counts are not worth a trip
    // to the main thread.
    if (downloaded == job->postedDownloaded && expected == job->postedTotal)
      return 0;
    job->postedDownloaded = downloaded;
    job->postedTotal = expected;
    job->flags->downloaded = downloaded;
    job->flags->total = expected;
    // At most one progress report waits in the main-thread queue; it reads the latest counts.
    if (!job->flags->progressQueued.exchange(true)) {
      job->worker->Post([table = job->worker->table_, id = job->id] {
        if (auto t = table.lock())
          t->Progress(id);
      });
    }
    return 0;
  }

  // Turns the end of a transfer into a response and posts it. The handle is queried first, while
  // it still exists, and cleaned up last.
  void Finish(std::unique_ptr<Job> job, CURLcode code) {
    HttpResponse response;
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_off_t received = 0;
    curl_easy_getinfo(job->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    response.downloadedBytes = static_cast<std::uint64_t>(received);
    curl_multi_remove_handle(multi_, job->easy);
    const std::string where = ErrorPrefix(job->url);

    // The first match decides. A cancel wins even over a transfer that has just completed, and our
    // own failure comes before curl's code, because stopping the transfer ourselves also leaves
    // curl with an error.
    if (job->flags->cancel) {
      response.result = HttpResult::Canceled;
      response.error = where + "cancelled";
    } else if (!job->failure.empty()) {
      response.result = HttpResult::DataError;
      response.error = where + job->failure;
    } else if (code != CURLE_OK) {
      response.result = HttpResult::ConnectionError;
      response.error = where + curl_easy_strerror(code);
      if (job->errorBuffer[0] != '\0')
        response.error += std::string(" (") + job->errorBuffer + ")";
    } else if (response.responseCode >= 400) {
      response.result = HttpResult::HttpError;
      response.error = where + "HTTP error " + std::to_string(response.responseCode);
    } else {
      response.result = HttpResult::Success;
    }

    if (job->kind == Kind::File) {
      // May turn a success into a DataError, so the result is tested again only after it.
      FinishFile(*job, where, response);
      if (response.result == HttpResult::HttpError)
        response.text = std::move(job->body);  // an error status's body is kept in memory
    } else if (response.Succeeded() && job->kind == Kind::Texture) {
      const std::span<const std::uint8_t> bytes(
          reinterpret_cast<const std::uint8_t*>(job->body.data()), job->body.size());
      if (auto header = ReadImageHeader(bytes)) {
        response.texture =
            WebTexture{header->width, header->height, header->format, {bytes.begin(), bytes.end()}};
      } else {
        response.result = HttpResult::DataError;
        response.error = where + "the answer is not a PNG or JPEG picture";
      }
    } else {
      // Reached by text requests with any result and by texture requests that failed, so part of a
      // body can be here after a cut transfer.
      response.text = std::move(job->body);
    }

    curl_easy_cleanup(job->easy);
    job->easy = nullptr;
    // The weak pointer is locked when the closure runs, not now, so a Network destroyed in between
    // is simply skipped.
    Post([table = table_, id = job->id, response = std::move(response)]() mutable {
      if (auto t = table.lock())
        t->Complete(id, std::move(response));
    });
  }

  // Settles the partial file: close it, move it over the target on success, remove it otherwise.
  // Each step may downgrade the response, and the steps after it look at the new result.
  void FinishFile(Job& job, const std::string& where, HttpResponse& response) {
    const std::filesystem::path part = PartPath(job.target);
    if (response.Succeeded() && job.file == nullptr) {
      // An empty body still makes an (empty) file.
      if (!job.OpenFile()) {
        response.result = HttpResult::DataError;
        response.error = where + job.failure;
      }
    }
    if (job.file != nullptr) {
      // fclose writes out what is still buffered, so a full disk may show up only here; it has to
      // be checked before the rename.
      const bool closed = std::fclose(job.file) == 0;
      job.file = nullptr;
      if (!closed && response.Succeeded()) {
        response.result = HttpResult::DataError;
        response.error = where + "cannot write " + part.string();
      }
    }
    std::error_code error;
    if (response.Succeeded()) {
      std::filesystem::rename(part, job.target, error);
      if (error) {
        response.result = HttpResult::DataError;
        response.error =
            where + "cannot move the download to " + job.target.string() + ": " + error.message();
      }
    }
    // Also reached when this job opened no file, which clears a leftover of that name; the error
    // for a file that does not exist is ignored.
    if (!response.Succeeded())
      std::filesystem::remove(part, error);
  }

  // Releases a job without telling anyone, for shutdown. Needs multi_ to be alive still.
  void Discard(Job& job) {
    if (job.easy != nullptr) {
      curl_multi_remove_handle(multi_, job.easy);
      curl_easy_cleanup(job.easy);
      job.easy = nullptr;
    }
    if (job.file != nullptr) {
      std::fclose(job.file);
      job.file = nullptr;
      std::error_code error;
      std::filesystem::remove(PartPath(job.target), error);
    }
  }

  void Post(std::function<void()> work) {
    // The work is queued before the count goes up, so a thread woken from WaitForActivity finds it
    // already in the Host's queue.
    host_.Post(std::move(work));
    {
      std::lock_guard lock(activityMutex_);
      ++activityCount_;
    }
    activity_.notify_all();
  }

  engine::Host& host_;
  std::weak_ptr<Table> table_;
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  // Guarded by mutex_ while the thread runs, as is stopping_.
  std::vector<std::unique_ptr<Job>> incoming_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Job>> active_;  // worker thread only

  std::mutex activityMutex_;
  std::condition_variable activity_;
  std::uint64_t activityCount_ = 0;
};

// ---------------------------------------------------------------------------------------------

Network::Network() : table_(std::make_shared<Table>()) {}

Network::~Network() {
  worker_.reset();  // joins the thread before the callbacks go
  table_.reset();
}

Network& Network::Of(engine::Host& host) {
  Network& network = host.Get<Network>();
  if (network.host_ == nullptr)
    network.host_ = &host;
  return network;
}

Network& Network::Current() {
  return Of(engine::Host::Current());
}

// Creates the thread at the first request that gets past the cancel and reachability checks in
// Start. Needs host_ to be set.
Network::Worker& Network::EnsureWorker() {
  if (!worker_)
    worker_ = std::make_shared<Worker>(*host_, table_);
  return *worker_;
}

void Network::GetText(std::string_view url, Completion onDone, CancellationToken token) {
  Start(Kind::Text, url, {}, nullptr, std::move(onDone), std::move(token));
}

void Network::GetTexture(std::string_view url, Completion onDone, CancellationToken token) {
  Start(Kind::Texture, url, {}, nullptr, std::move(onDone), std::move(token));
}

void Network::Download(std::string_view url, std::filesystem::path filePath, Progress onProgress,
                       Completion onDone, CancellationToken token) {
  if (filePath.empty())
    throw std::invalid_argument("download of '" + WithoutQuery(url) + "' has no file path");
  Start(Kind::File, url, std::move(filePath), std::move(onProgress), std::move(onDone),
        std::move(token));
}

std::size_t Network::InFlight() const {
  return table_->pending.size();
}

bool Network::WaitForActivity(std::chrono::milliseconds limit) {
  // With no worker there is nothing to wait for, so this returns at once instead of using up
  // `limit`.
  if (!worker_)
    return false;
  return worker_->WaitForActivity(seenActivity_, limit);
}

void Network::Start(Kind kind, std::string_view url, std::filesystem::path filePath,
                    Progress onProgress, Completion onDone, CancellationToken token) {
  // Checked before anything is recorded, so a throw leaves no entry behind in the table.
  RequireHttpsUrl(url);
  if (host_ == nullptr)
    host_ = &engine::Host::Current();
  const NetSettings& settings = host_->Get<NetSettings>();
  const std::uint64_t id = ++nextId_;
  auto flags = std::make_shared<Flags>();
  // A reference into a std::map stays valid when other entries are added.
  Pending& pending = table_->pending[id];
  pending.onProgress = std::move(onProgress);
  pending.onDone = std::move(onDone);
  pending.flags = flags;

  // Fails without the worker, yet through the Host's queue: the caller's completion does not run
  // inside its own call to Start.
  auto failSoon = [&](HttpResult result, std::string error) {
    HttpResponse response;
    response.result = result;
    response.error = ErrorPrefix(url) + std::move(error);
    host_->Post(
        [table = std::weak_ptr<Table>(table_), id, response = std::move(response)]() mutable {
          if (auto t = table.lock())
            t->Complete(id, std::move(response));
        });
  };
  // Comes before the reachability check, so a request cancelled beforehand reports Canceled even
  // when offline.
  if (token.IsCancelled())
    return failSoon(HttpResult::Canceled, "cancelled");
  if (settings.reachability == NetworkReachability::NotReachable) {
    return failSoon(HttpResult::ConnectionError, "the network is not reachable");
  }

  Worker& worker = EnsureWorker();
  if (token.CanBeCancelled()) {
    // Sets the flag first, then wakes the worker, which would otherwise notice only when its poll
    // returns, up to a second later. The weak pointer keeps a subscription from prolonging the
    // worker's life.
    pending.cancelSubscription =
        token.OnCancelled([flags, worker = std::weak_ptr<Worker>(worker_)] {
          flags->cancel = true;
          if (auto w = worker.lock())
            w->Wake();
        });
  }
  auto job = std::make_unique<Worker::Job>();
  job->id = id;
  job->kind = kind;
  job->url = std::string(url);
  job->target = std::move(filePath);
  job->settings = settings;
  job->flags = std::move(flags);
  worker.Submit(std::move(job));
}

}  // namespace zorrel::net
