// How the run reaches the network: whether the platform reports the internet as reachable, and
// which certificate authorities it trusts besides the system's. A per-Host setting
// (`host.Get<net::NetSettings>()`); the `zorrel` host and the tests set it before the first
// request.
#pragma once

#include <cstdint>
#include <string>

namespace zorrel::engine {
class Host;
}

namespace zorrel::net {

enum class NetworkReachability { NotReachable, Reachable };

struct NetSettings {
  // What the platform reports. Not reachable: every request fails at once with a connection
  // error, and nothing is contacted.
  NetworkReachability reachability = NetworkReachability::Reachable;
  // PEM certificates trusted in addition to the system store (a test's own authority).
  std::string extraTrustedCertificatesPem;
  // Seconds to connect; a transfer that moves no byte for `stallSeconds` fails.
  long connectTimeoutSeconds = 15;
  long stallSeconds = 30;
  // A text or texture answer larger than this fails instead of filling memory.
  std::uint64_t maxBodyBytes = 64ull * 1024 * 1024;
};

// The reachability the platform reports for the current Host.
NetworkReachability InternetReachability();
NetworkReachability InternetReachability(engine::Host& host);

}  // namespace zorrel::net
