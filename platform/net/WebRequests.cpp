#include "platform/net/WebRequests.h"

#include <memory>
#include <utility>

#include "platform/async/CompletionSource.h"

namespace zorrel::net {
namespace {

using Source = std::shared_ptr<async::CompletionSource<HttpResponse>>;

Network::Completion Settle(const Source& source) {
  return [source](HttpResponse response) {
    if (response.result == HttpResult::Canceled) {
      source->TrySetCanceled();
    } else {
      source->TrySetResult(std::move(response));
    }
  };
}

// Waits without keeping the source alive itself: when the Host goes with the request in flight,
// the dropped callback drops the last source and the awaiting coroutine ends with Canceled
// instead of waiting for ever.
async::Task<HttpResponse> Await(Source source) {
  auto awaiter = source->operator co_await();
  source.reset();
  co_return co_await awaiter;
}

}  // namespace

async::Task<HttpResponse> GetTextAsync(std::string url, CancellationToken token) {
  auto source = std::make_shared<async::CompletionSource<HttpResponse>>();
  Network::Current().GetText(url, Settle(source), std::move(token));
  co_return co_await Await(std::move(source));
}

async::Task<HttpResponse> GetTextureAsync(std::string url, CancellationToken token) {
  auto source = std::make_shared<async::CompletionSource<HttpResponse>>();
  Network::Current().GetTexture(url, Settle(source), std::move(token));
  co_return co_await Await(std::move(source));
}

async::Task<HttpResponse> DownloadAsync(std::string url, std::filesystem::path filePath,
                                        Network::Progress onProgress, CancellationToken token) {
  auto source = std::make_shared<async::CompletionSource<HttpResponse>>();
  Network::Current().Download(url, std::move(filePath), std::move(onProgress), Settle(source),
                              std::move(token));
  co_return co_await Await(std::move(source));
}

}  // namespace zorrel::net
