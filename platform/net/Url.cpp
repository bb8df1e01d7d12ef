/*
 * Judges an address by letting curl's URL parser take it apart; Problem returns the reason for a
 * refusal, and the two public checks turn that into a bool or an exception.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace zorrel::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Empty when the address is acceptable, else the reason.
std::string Problem(std::string_view url) {
  if (url.empty())
    return "the address is empty";
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  const std::string text(url);
  // With no flags set, curl guesses no scheme, so a bare host and path is refused here.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return "not an absolute address";
  }
  char* scheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    return "not an absolute address";
  }
  // curl allocates the strings it hands out; copying first lets curl_free come before the early
  // return.
  const std::string schemeText = scheme;
  curl_free(scheme);
  if (schemeText != "https")
    return "only https addresses are allowed";
  char* host = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
    return "no host";
  const bool emptyHost = host[0] == '\0';
  curl_free(host);
  return emptyHost ? "no host" : "";
}

}  // namespace

std::string WithoutQuery(std::string_view url) {
  // Without a match the position is npos and substr keeps the whole text.
  return std::string(url.substr(0, url.find_first_of("?#")));
}

bool IsHttpsUrl(std::string_view url) {
  return Problem(url).empty();
}

void RequireHttpsUrl(std::string_view url) {
  const std::string problem = Problem(url);
  if (!problem.empty()) {
    throw InvalidUrl("refused address '" + WithoutQuery(url) + "': " + problem);
  }
}

}  // namespace zorrel::net
