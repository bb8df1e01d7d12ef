/*
 * Builds small zip files with libzip in a temporary folder and runs them through ZipArchive:
 * opening, listing, reading with a size cap, decoding text and extracting. MakeZip writes whatever
 * names it is given, so the tests can hand the reader archives with hostile paths or clashing
 * entries. Failures must surface as ArchiveError, often with a message that names the entry or
 * file at fault. The extraction tests also list the folder afterwards, because a failed run must
 * change nothing on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipArchive.h"
#include "tests/support/TempFolder.h"

namespace zorrel::archive {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

class ZipArchiveTest : public ::testing::Test {
 protected:
  // Writes a zip with the entries as given (names are not checked here: that is the point).
  fs::path MakeZip(const std::string& file, const Entries& entries) {
    const fs::path path = folder / file;
    int code = 0;
    // ZIP_TRUNCATE lets a test reuse one file name in a loop: entries from the round before are
    // thrown away.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
      // A name ending in a slash becomes a folder entry and its content is ignored.
      if (!name.empty() && name.back() == '/') {
        zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
        continue;
      }
      // The last argument, 0, leaves the buffer owned by the caller. libzip reads it only in
      // zip_close, so the entries must stay alive until then; the reference to the caller's list
      // ensures that.
      zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
      EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The archive is written to disk here, so the path is of no use to a reader before this call.
    EXPECT_EQ(zip_close(zip), 0);
    return path;
  }

  static std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  }

  // Must stay declared before folder, which is bound to a path taken from it.
  const zorrel::testing::TempFolder temp{"archive"};
  const fs::path& folder = temp.path();
};

TEST_F(ZipArchiveTest, ListsEntriesAndReadsThemFromNestedFolders) {
  const auto path = MakeZip(
      "tables.zip",
      {{"Blueprints/", ""}, {"Blueprints/Store.csv", "Id,Price\nA,10\n"}, {"Readme.txt", "hello"}});
  const ZipArchive zip = ZipArchive::Open(path);
  ASSERT_EQ(zip.Entries().size(), 3u);
  EXPECT_TRUE(zip.Entries()[0].isDirectory);
  EXPECT_EQ(zip.Entries()[1].name, "Blueprints/Store.csv");
  // The size is that of the unpacked content: 9 bytes for the header line and 5 for the row, line
  // breaks included.
  EXPECT_EQ(zip.Entries()[1].size, 14u);
  EXPECT_EQ(Text(zip.Read("Blueprints/Store.csv")), "Id,Price\nA,10\n");
  EXPECT_EQ(zip.ReadText("Readme.txt"), "hello");
  EXPECT_THROW(zip.Read("Blueprints/"), ArchiveError);
  try {
    (void)zip.Read("Missing.csv");
    FAIL() << "a missing entry was read";
  } catch (const ArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing.csv"), std::string::npos) << e.what();
  }
}

TEST_F(ZipArchiveTest, AnEntryPointingOutsideItsFolderMakesTheArchiveUnreadable) {
  for (const std::string bad : {"../evil.csv", "tables/../../evil.csv", "/etc/evil.csv",
                                "C:\\evil.csv", "tables\\..\\..\\evil.csv", ".."}) {
    // The harmless first entry shows that one bad name is enough to refuse the whole archive. In
    // "tables/../../evil.csv" the path goes down one level and up two, so it ends one level above
    // the target.
    const auto path = MakeZip("bad.zip", {{"Store.csv", "ok"}, {bad, "x"}});
    try {
      (void)ZipArchive::Open(path);
      ADD_FAILURE() << "opened an archive holding " << bad;
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
  // Dots matter only when a whole path segment is "..": a longer name that contains them, a
  // segment of three dots or a leading "./" stays inside the folder.
  for (const std::string fine : {"..hidden.csv", "a..b/c.csv", "tables/.../x.csv", "./Store.csv"}) {
    EXPECT_TRUE(IsSafeEntryName(fine)) << fine;
  }
}

TEST_F(ZipArchiveTest, AnEntryLargerThanTheCapIsRefused) {
  const std::string zeros(4 * 1024 * 1024, '\0');  // squeezes to a few kilobytes
  const auto path = MakeZip("bomb.zip", {{"Store.csv", zeros}, {"Small.csv", "12345"}});
  const ZipArchive zip = ZipArchive::Open(path);
  try {
    (void)zip.Read("Store.csv", 1024 * 1024);
    FAIL() << "read past the cap";
  } catch (const ArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("cap"), std::string::npos) << e.what();
  }
  // The cap is inclusive: five bytes pass under a cap of 5 and fail under a cap of 4. Store.csv
  // being over its cap earlier does not spoil reads of other entries.
  EXPECT_EQ(Text(zip.Read("Small.csv", 5)), "12345");
  EXPECT_THROW(zip.Read("Small.csv", 4), ArchiveError);
  // The second argument caps each entry here too, and the 4 MiB entry is far over 1024 bytes.
  EXPECT_THROW(zip.ExtractTo(folder / "out", 1024), ArchiveError);
}

TEST_F(ZipArchiveTest, BrokenOrMissingArchivesAreErrorsNamingTheFile) {
  std::ofstream(folder / "not-a.zip") << "this is no zip at all";
  for (const fs::path& path : {folder / "not-a.zip", folder / "missing.zip"}) {
    try {
      (void)ZipArchive::Open(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(path.filename().string()), std::string::npos);
    }
  }
  EXPECT_THROW(ZipArchive::FromBytes({1, 2, 3}), ArchiveError);
}

TEST_F(ZipArchiveTest, TextWithAByteOrderMarkIsReadAsUtf8) {
  const std::string utf8Bom = "\xEF\xBB\xBFKey,Value";
  // The length is given because the text holds zero bytes, at which a plain C string would end: 2
  // bytes of mark and 5 characters of 2 bytes make 12.
  const std::string utf16le("\xFF\xFEK\0e\0y\0,\0\xE9\0", 12);  // "Key,é"
  const std::string utf16be("\xFE\xFF\0K\0e\0y\0,\0\xE9", 12);
  const auto path =
      MakeZip("text.zip", {{"a.csv", utf8Bom}, {"b.csv", utf16le}, {"c.csv", utf16be}});
  const ZipArchive zip = ZipArchive::Open(path);
  EXPECT_EQ(zip.ReadText("a.csv"), "Key,Value");
  // The mark is dropped and U+00E9 becomes the two UTF-8 bytes C3 A9, whichever byte order the
  // entry was stored in.
  EXPECT_EQ(zip.ReadText("b.csv"), "Key,\xC3\xA9");
  EXPECT_EQ(zip.ReadText("c.csv"), "Key,\xC3\xA9");
}

TEST_F(ZipArchiveTest, ExtractWritesEveryFileUnderTheFolder) {
  std::ifstream in(MakeZip("x.zip", {{"Blueprints/Store.csv", "s"}, {"Top.csv", "t"}}),
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  // Goes through memory instead of a path, so extraction is shown to work without an archive file
  // behind it.
  const ZipArchive zip = ZipArchive::FromBytes({data.begin(), data.end()}, "download");
  zip.ExtractTo(folder / "out");
  std::ifstream store(folder / "out" / "Blueprints" / "Store.csv");
  std::string text;
  store >> text;
  EXPECT_EQ(text, "s");
  EXPECT_TRUE(fs::exists(folder / "out" / "Top.csv"));
}

TEST_F(ZipArchiveTest, AFailedExtractionIsAnArchiveErrorAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    Entries entries;
    std::string error;
  };
  const std::string kilobyte(1024, 'k');
  // With 1024 bytes each, two entries make 2048 and fit under 2500; the third would make 3072, so
  // the message must name c.csv. The other two cases need one path to be both a file and a folder.
  const Case cases[] = {
      {"the entries together pass the total cap",
       {{"a.csv", kilobyte}, {"b.csv", kilobyte}, {"c.csv", kilobyte}},
       "pass the total cap of 2500 bytes at 'c.csv'"},
      {"an entry under a file entry",
       {{"a", "x"}, {"a/b", "y"}},
       "entry 'a' is a file and also holds other entries"},
      {"a folder entry of a file's name",
       {{"a", "x"}, {"a/", ""}},
       "entry 'a' is a file and also holds other entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZipArchive zip = ZipArchive::Open(MakeZip("hostile.zip", c.entries));
    // Each archive is tried with no target folder and then with one that holds a file, since
    // undoing a failure means something different in each.
    for (const bool existing : {false, true}) {
      const fs::path out = folder / "out";
      fs::remove_all(out);
      if (existing) {
        fs::create_directories(out);
        std::ofstream(out / "kept.txt") << "old";
      }
      try {
        // The per-entry cap of 2048 is above every entry here, so only the total cap of 2500 can
        // stop the first case.
        zip.ExtractTo(out, 2048, 2500);
        ADD_FAILURE() << "extracted";
      } catch (const ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      }
      // The folder is as it was, and nothing was left beside it.
      std::vector<std::string> left;
      // The walk starts at the parent of the target, so a leftover working folder next to it would
      // show up as well. It is sorted because directory order is unspecified.
      for (const auto& item : fs::recursive_directory_iterator(folder))
        left.push_back(fs::relative(item.path(), folder).string());
      std::sort(left.begin(), left.end());
      const std::vector<std::string> before =
          existing ? std::vector<std::string>{"hostile.zip", "out", "out/kept.txt"}
                   : std::vector<std::string>{"hostile.zip"};
      EXPECT_EQ(left, before);
    }
  }
}

TEST_F(ZipArchiveTest, ExtractingOverAFolderReplacesItsFilesAndKeepsTheOthers) {
  const fs::path out = folder / "out";
  fs::create_directories(out / "Blueprints");
  std::ofstream(out / "Blueprints" / "Store.csv") << "old";
  std::ofstream(out / "kept.txt") << "kept";
  ZipArchive::Open(MakeZip("x.zip", {{"Blueprints/Store.csv", "new"}, {"Top.csv", "t"}}))
      .ExtractTo(out);
  std::string store, kept;
  std::ifstream(out / "Blueprints" / "Store.csv") >> store;
  std::ifstream(out / "kept.txt") >> kept;
  EXPECT_EQ(store, "new");
  EXPECT_EQ(kept, "kept");
  EXPECT_TRUE(fs::exists(out / "Top.csv"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "only the archive and the folder";
}

}  // namespace
}  // namespace zorrel::archive
