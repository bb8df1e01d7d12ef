// What a web request came back with. A connection error (no route, refused, broken TLS, a body cut
// short) is told apart from an HTTP error status, because the game treats "offline" and "the
// server said no" differently.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorrel::net {

enum class HttpResult {
  Success,
  ConnectionError,  // nothing usable arrived: unreachable, refused, TLS failure, transfer cut
  HttpError,        // the server answered with a status of 400 or more
  DataError,  // the answer arrived but could not be used (not an image, too large, unwritable)
  Canceled,
};

const char* ToString(HttpResult result);

// A downloaded picture, still encoded; decoding is the renderer's.
struct WebTexture {
  int width = 0;
  int height = 0;
  std::string format;  // "png" or "jpeg"
  std::vector<std::uint8_t> encoded;
};

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  long responseCode = 0;  // 0 when no answer arrived
  std::string error;      // empty on success; says what went wrong, the address without its query
  std::string text;       // the body of a text GET (kept for HTTP errors too)
  std::uint64_t downloadedBytes = 0;
  std::optional<WebTexture> texture;  // set by a successful texture GET

  bool Succeeded() const { return result == HttpResult::Success; }
  bool IsConnectionError() const { return result == HttpResult::ConnectionError; }
  bool IsHttpError() const { return result == HttpResult::HttpError; }
};

}  // namespace zorrel::net
