/*
 * Hashes byte strings and files with MD5 and compares the hex form with known digests, with empty
 * input as one of the cases. A larger file has no written digest: its result must equal that of
 * hashing the same bytes in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/archive/ArchiveError.h"
#include "platform/archive/Md5.h"
#include "tests/support/TempFolder.h"

namespace zorrel::archive {
namespace {

namespace fs = std::filesystem;

TEST(Md5, MatchesTheKnownDigestsOfBytesAndFiles) {
  const zorrel::testing::TempFolder folder("md5");
  const std::string fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(ToHex(Md5OfBytes(std::string_view())), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ToHex(Md5OfBytes(fox)), "9e107d9d372bb6826bd81d3542a419d6");

  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // file is hashed.
  std::ofstream(folder / "fox.txt", std::ios::binary) << fox;
  std::ofstream(folder / "empty.txt", std::ios::binary).flush();
  EXPECT_EQ(ToHex(Md5OfFile(folder / "fox.txt"), HexCase::Upper),
            "9E107D9D372BB6826BD81D3542A419D6");
  EXPECT_EQ(ToHex(Md5OfFile(folder / "empty.txt")), "d41d8cd98f00b204e9800998ecf8427e");
  // Larger than one read buffer, so the digest spans several updates.
  const std::string big(200000, 'z');
  std::ofstream(folder / "big.txt", std::ios::binary) << big;
  EXPECT_EQ(Md5OfFile(folder / "big.txt"), Md5OfBytes(big));
  EXPECT_THROW(Md5OfFile(folder / "missing.zip"), ArchiveError);
  // A folder exists but has no bytes to hash, so it must throw like a missing path.
  EXPECT_THROW(Md5OfFile(folder.path()), ArchiveError);
}

}  // namespace
}  // namespace zorrel::archive
