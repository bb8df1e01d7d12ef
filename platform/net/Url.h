// Checks on the addresses the game sends requests to: only absolute https addresses go out, and
// logs show an address without its query (which may carry tokens).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorrel::net {

// Thrown when a request is started with an address that is not an absolute https address.
class InvalidUrl : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws InvalidUrl naming the address (without its query) and what is wrong with it.
void RequireHttpsUrl(std::string_view url);
bool IsHttpsUrl(std::string_view url);

// The address up to its query or fragment.
std::string WithoutQuery(std::string_view url);

}  // namespace zorrel::net
