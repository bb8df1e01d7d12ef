/*
 * Computes MD5 digests with OpenSSL's EVP interface and prints them as hexadecimal. Bytes and
 * files both go through an Md5Stream: construct, Update any number of times, then Finish once.
 * Files are fed in blocks, so their size does not affect memory use.
 */
#include "platform/archive/Md5.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/archive/ArchiveError.h"

namespace zorrel::archive {
namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

class Md5Stream {
 public:
  Md5Stream() : context_(EVP_MD_CTX_new()) {
    // When this throws, context_ is already a complete member, so its deleter still frees the
    // context.
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1) {
      throw ArchiveError("MD5 is not available from OpenSSL");
    }
  }
  void Update(const void* data, std::size_t size) {
    // An empty span may have a null data pointer, and a file's last read may bring nothing.
    if (size > 0)
      EVP_DigestUpdate(context_.get(), data, size);
  }
  Md5Digest Finish() {
    Md5Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context_;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Md5Digest Md5OfBytes(std::span<const std::uint8_t> bytes) {
  Md5Stream stream;
  stream.Update(bytes.data(), bytes.size());
  return stream.Finish();
}

Md5Digest Md5OfBytes(std::string_view bytes) {
  // The span of uint8_t selects the other overload, so this does not call itself.
  return Md5OfBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Md5Digest Md5OfFile(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    throw ArchiveError("cannot open '" + path.string() +
                       "' for its digest: " + std::strerror(errno));
  }
  Md5Stream stream;
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (;;) {
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
    stream.Update(buffer.data(), read);
    // A short block means the end or an error. A file of 150000 bytes arrives as 65536, 65536 and
    // 18928; one of exactly 65536 takes a second read of 0 bytes.
    if (read < buffer.size())
      break;
  }
  // Tells a read error from the end of the file, so the digest of a partly read file is not
  // returned.
  if (std::ferror(file.get())) {
    throw ArchiveError("cannot read '" + path.string() + "' for its digest");
  }
  return stream.Finish();
}

std::string ToHex(const Md5Digest& digest, HexCase letters) {
  const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High half first: 0xA7 becomes "a7", or "A7" in upper case.
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

}  // namespace zorrel::archive
