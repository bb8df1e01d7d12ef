// MD5 digests of downloaded files and of bytes: the cloud tables compare the digest of their local
// archive with the one the server states, so a changed or damaged archive is fetched again.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zorrel::archive {

using Md5Digest = std::array<std::uint8_t, 16>;

enum class HexCase { Lower, Upper };

Md5Digest Md5OfBytes(std::span<const std::uint8_t> bytes);
Md5Digest Md5OfBytes(std::string_view bytes);
// Reads the whole file; throws ArchiveError naming the file when it cannot be opened or read.
Md5Digest Md5OfFile(const std::filesystem::path& path);

// Two hexadecimal digits per byte, in digest order (32 digits).
std::string ToHex(const Md5Digest& digest, HexCase letters = HexCase::Lower);

}  // namespace zorrel::archive
