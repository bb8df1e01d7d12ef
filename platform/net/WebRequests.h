// The web requests as tasks, for coroutines of the game: `co_await net::GetTextAsync(url)`. Each
// yields the response whatever the server said (check Succeeded(), IsConnectionError(),
// IsHttpError()); a cancelled request ends the awaiting coroutine with async::Canceled, and an
// address that is not absolute https fails the task with net::InvalidUrl.
#pragma once

#include <filesystem>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/Network.h"

namespace zorrel::net {

async::Task<HttpResponse> GetTextAsync(std::string url, CancellationToken token = {});
async::Task<HttpResponse> GetTextureAsync(std::string url, CancellationToken token = {});
async::Task<HttpResponse> DownloadAsync(std::string url, std::filesystem::path filePath,
                                        Network::Progress onProgress = nullptr,
                                        CancellationToken token = {});

}  // namespace zorrel::net
