// A certificate and key made on the spot for a test server on 127.0.0.1, so tests reach a real
// TLS endpoint without any file or authority from outside. The certificate signs itself; a test
// trusts it by adding its PEM to the Host's network settings.
#pragma once

#include <string>

namespace zorrel::testing {

struct TlsCertificate {
  std::string certificatePem;
  std::string privateKeyPem;

  // A fresh P-256 key and a certificate for "127.0.0.1" and "localhost", valid from an hour ago
  // for a day. Throws std::runtime_error when OpenSSL fails.
  static TlsCertificate SelfSigned();
};

}  // namespace zorrel::testing
