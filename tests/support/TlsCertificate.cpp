/*
 * Builds a fresh key and a certificate signed by that same key, then returns both as PEM text. The
 * signature comes last because it covers the names, validity, public key and extensions set before
 * it. Smart pointers free the key, the certificate and the memory buffers when a failed check
 * throws part way.
 */
#include "tests/support/TlsCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace zorrel::testing {
namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Check(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// Names one certificate as both issuer and subject, which fits a self-signed one. Its public key
// must already be set, since the "hash" value is computed from it.
void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Check(extension != nullptr, "making an extension");
  // X509_add_ext stores a copy, so the extension is still freed here; -1 appends it.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

std::string Drain(BIO* bio) {
  char* data = nullptr;
  // The BIO keeps ownership of these bytes, so they are copied out before it is freed.
  const long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

TlsCertificate TlsCertificate::SelfSigned() {
  KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  Check(key != nullptr, "key generation");

  CertPtr certificate(X509_new());
  Check(certificate != nullptr, "X509_new");
  // Versions count from zero: 2 means X.509 v3, which extensions need.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[16];
  Check(RAND_bytes(serial, sizeof serial) == 1, "serial number");
  // Keeps the encoded serial within 16 bytes: a first byte of 0xFF becomes 0x7F, where DER would
  // otherwise add a zero byte in front.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
  BN_free(number);
  // Validity is checked by TLS against the machine's clock, so it is set from it too.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
  X509_set_pubkey(certificate.get(), key.get());

  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);

  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
  // Clients match an address against the IP entries and a host name against the DNS ones.
  AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing");

  TlsCertificate result;
  BioPtr certOut(BIO_new(BIO_s_mem()));
  Check(PEM_write_bio_X509(certOut.get(), certificate.get()) == 1, "writing the certificate");
  result.certificatePem = Drain(certOut.get());
  BioPtr keyOut(BIO_new(BIO_s_mem()));
  Check(
      PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
      "writing the key");
  result.privateKeyPem = Drain(keyOut.get());
  return result;
}

}  // namespace zorrel::testing
