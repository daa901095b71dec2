#include "keyboards/key_map_file/key_map_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/file_size_limit.h"
#include "testing/scratch_folder.h"

namespace keyboards {
namespace {

// The three-key map of "Key F1", nothing, and a program start, as the configuration program writes
// it and the service reads it.
const std::string kGoldenBytes =
    "\x22\x4B\x65\x79\x20\x46\x31\x22\x0D\x0A\x22\x22\x0D\x0A\x22\x52\x55\x4E\x6E\x6F\x74\x65\x70"
    "\x61\x64\x2E\x65\x78\x65\x22\x0D\x0A";
const std::vector<std::string> kGoldenEntries = {"Key F1", "", "RUNnotepad.exe"};

std::vector<std::string> ReadAll(const std::string& bytes) {
  std::istringstream in(bytes);
  KeyMapFileReader reader(in);
  std::vector<std::string> entries;
  while (std::optional<std::string> entry = reader.ReadEntry()) {
    entries.push_back(*entry);
  }
  return entries;
}

class KeyMapFileOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  quorvant::testing::ScratchFolder scratch_;
  const std::filesystem::path& dir_ = scratch_.Path();
};

TEST(KeyMapFileFormat, GoldenExampleBothWays) {
  EXPECT_EQ(FormatKeyMapFile(kGoldenEntries), kGoldenBytes);
  EXPECT_EQ(ReadAll(kGoldenBytes), kGoldenEntries);
}

TEST(KeyMapFileFormat, ThirtyKeyMapWithOneEntry) {
  std::vector<std::string> entries(30);
  entries[1] = "Key F1";
  std::string expected = "\"\"\r\n\"Key F1\"\r\n";
  for (int i = 0; i < 28; ++i) {
    expected += "\"\"\r\n";
  }
  EXPECT_EQ(FormatKeyMapFile(entries), expected);
}

TEST(KeyMapFileFormat, ReadingRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"line ends of every kind", "\"a\"\r\n\"b\"\n\"c\"\r\"d\"", {"a", "b", "c", "d"}},
      {"a quoted entry keeps its line ends", "\"x\ry\"\r\n\"z\"\r\n", {"x\ry", "z"}},
      {"blanks before an entry are skipped", "   \"a b\"\r\n  c d\r\n", {"a b", "c d"}},
      {"the rest of a quoted line is skipped", "\"a\" junk, \"b\"\r\n\"c\" x\r\n", {"a", "b", "c"}},
      {"a comma splits an unquoted entry", "Key A,Key B\r\n", {"Key A", "Key B"}},
      {"an empty line is an empty entry", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"an unquoted entry keeps trailing blanks", "Key F5 \r\n", {"Key F5 "}},
      {"the last line needs no line end", "\"a\"\r\nb", {"a", "b"}},
      {"an unterminated quote runs to the end", "\"a\r\nb", {"a\r\nb"}},
      {"blanks at the end are no entry", "\"a\"\r\n   ", {"a"}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes), c.entries) << c.what;
  }
}

TEST(KeyMapFileFormat, TextsWithControlCharactersRoundTrip) {
  const std::vector<std::string> entries = {"a\rb", "\x01\t\x1f", "caf\xe9", "last"};
  EXPECT_EQ(ReadAll(FormatKeyMapFile(entries)), entries);
}

TEST(KeyMapFileFormat, DoubleQuoteIsWrittenAsApostropheAndLaterKeysStayInStep) {
  const std::vector<std::string> entries = {"say \"hi\"", "next"};
  EXPECT_EQ(KeyMapFileLine(entries[0]), "\"say 'hi'\"\r\n");
  EXPECT_EQ(ReadAll(FormatKeyMapFile(entries)), (std::vector<std::string>{"say 'hi'", "next"}));
}

TEST(KeyMapFileFormat, HugeEntryIsCutAndTheNextOneStillReads) {
  const std::string huge(kMaxKeyMapEntryLength * 3, 'x');
  const std::vector<std::string> read = ReadAll("\"" + huge + "\"\r\n\"after\"\r\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], huge.substr(0, kMaxKeyMapEntryLength));
  EXPECT_EQ(read[1], "after");
}

TEST_F(KeyMapFileOnDisk, WriteThenReadKeepsEveryEntry) {
  std::vector<std::string> written(128);
  for (std::size_t i = 0; i < written.size(); ++i) {
    written[i] = "Key " + std::to_string(i);
  }
  const auto path = dir_ / "Keyb1.kcf";
  ASSERT_TRUE(WriteKeyMapFile(path, written));
  std::vector<std::string> read(128);
  EXPECT_EQ(ReadKeyMapFile(path, read), 128u);
  EXPECT_EQ(read, written);
}

TEST_F(KeyMapFileOnDisk, WriteReplacesAnOlderLongerFile) {
  const auto path = Write("old.kcf", std::string(1000, 'z'));
  ASSERT_TRUE(WriteKeyMapFile(path, kGoldenEntries));
  EXPECT_EQ(Slurp(path), kGoldenBytes);
}

TEST_F(KeyMapFileOnDisk, WriteToAnImpossiblePathFails) {
  EXPECT_FALSE(WriteKeyMapFile(dir_ / "missing" / "x.kcf", kGoldenEntries));
  EXPECT_FALSE(WriteKeyMapFile(dir_, kGoldenEntries));
  ASSERT_EQ(mkfifo((dir_ / "pipe.kcf").c_str(), 0600), 0);
  EXPECT_FALSE(WriteKeyMapFile(dir_ / "pipe.kcf", kGoldenEntries));
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "pipe.kcf"));
}

// The new map takes the old one's place as the old one was: its permissions, and the link that
// leads to it. Nothing else is left in the folder.
TEST_F(KeyMapFileOnDisk, ReplacingKeepsTheOldFilesPermissionsAndTheLinkToIt) {
  const auto path = Write("old.kcf", "\"old\"\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::filesystem::create_symlink(path, dir_ / "link.kcf");
  ASSERT_TRUE(WriteKeyMapFile(dir_ / "link.kcf", kGoldenEntries));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.kcf"));
  EXPECT_EQ(Slurp(path), kGoldenBytes);
  struct stat written {};
  ASSERT_EQ(stat(path.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

// A write that the system stops halfway (here a file-size limit; a full disk alike) leaves the old
// map byte for byte, and no half-written file beside it.
TEST_F(KeyMapFileOnDisk, AWriteThatFailsMidwayLeavesTheOldMap) {
  const auto path = Write("old.kcf", kGoldenBytes);
  const std::vector<std::string> long_entries(128, std::string(100, 'x'));
  {
    quorvant::testing::FileSizeLimit limit(4096);
    EXPECT_FALSE(WriteKeyMapFile(path, long_entries));
  }
  EXPECT_EQ(Slurp(path), kGoldenBytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// A write killed midway leaves its temporary file beside the map. The next write of that map
// removes those older than a minute; a fresh one (a write under way), a folder, another map's and
// any other file stay.
TEST_F(KeyMapFileOnDisk, TheNextWriteRemovesTemporaryFilesThatKilledWritesLeft) {
  const auto path = Write("Keyb1.kcf", "\"old\"\r\n");
  struct Case {
    const char* name;
    const char* file;
    bool folder = false;
    bool stale = true;
    bool removed = false;
  };
  const Case cases[] = {
      {.name = "a killed write's", .file = ".Keyb1.kcf.123456", .removed = true},
      {.name = "one with a short number", .file = ".Keyb1.kcf.7", .removed = true},
      {.name = "a write under way", .file = ".Keyb1.kcf.42", .stale = false},
      {.name = "a folder", .file = ".Keyb1.kcf.99", .folder = true},
      {.name = "another map's", .file = ".Keyb2.kcf.123456"},
      {.name = "no number", .file = ".Keyb1.kcf.12a"},
      {.name = "a longer number", .file = ".Keyb1.kcf.1234567"},
      {.name = "no leading dot", .file = "Keyb1.kcf.123456"},
  };
  const timespec two_minutes_ago{.tv_sec = time(nullptr) - 120, .tv_nsec = 0};
  for (const Case& c : cases) {
    const auto file = dir_ / c.file;
    if (c.folder) {
      std::filesystem::create_directory(file);
    } else {
      Write(c.file, "\"half");
    }
    if (c.stale) {
      const timespec times[2] = {two_minutes_ago, two_minutes_ago};
      ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << c.name;
    }
  }
  ASSERT_TRUE(WriteKeyMapFile(path, kGoldenEntries));
  EXPECT_EQ(Slurp(path), kGoldenBytes);
  for (const Case& c : cases) {
    EXPECT_EQ(std::filesystem::exists(dir_ / c.file), !c.removed) << c.name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 7)
      << "the map, the six that stay, and nothing of this write";
}

TEST_F(KeyMapFileOnDisk, ShortMissingAndOddFilesKeepEarlierEntries) {
  const std::array<std::string, 4> before = {"old 1", "old 2", "old 3", "old 4"};
  auto entries = before;
  EXPECT_EQ(ReadKeyMapFile(Write("short.kcf", "\"new 1\"\r\n\"\"\r\n"), entries), 2u);
  EXPECT_EQ(entries, (std::array<std::string, 4>{"new 1", "", "old 3", "old 4"}));

  entries = before;
  EXPECT_EQ(ReadKeyMapFile(dir_ / "nowhere.kcf", entries), 0u);
  EXPECT_EQ(ReadKeyMapFile(dir_, entries), 0u);
  EXPECT_EQ(ReadKeyMapFile(Write("empty.kcf", ""), entries), 0u);
  EXPECT_EQ(entries, before);
}

// A map padded (sparsely) to the size limit still reads; one byte more and the file is refused
// whole, with one log line, before any of it is read.
TEST_F(KeyMapFileOnDisk, AFileLargerThanAnyKeyMapIsNotRead) {
  for (const std::uintmax_t size : {kMaxKeyMapFileSize, kMaxKeyMapFileSize + 1}) {
    SCOPED_TRACE(size);
    const auto path = Write("padded.kcf", kGoldenBytes);
    std::filesystem::resize_file(path, size);
    std::array<std::string, 3> entries = {"old 1", "old 2", "old 3"};
    ::testing::internal::CaptureStderr();
    const std::size_t read = ReadKeyMapFile(path, entries);
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (size == kMaxKeyMapFileSize) {
      EXPECT_EQ(read, 3u);
      EXPECT_EQ(log, "");
    } else {
      EXPECT_EQ(read, 0u);
      EXPECT_EQ(entries, (std::array<std::string, 3>{"old 1", "old 2", "old 3"}));
      EXPECT_EQ(log, "key map " + path.string() + " is not read: at 16777217 bytes it is larger " +
                         "than any key map\n");
    }
  }
}

TEST_F(KeyMapFileOnDisk, ReadsNoMoreThanThereIsRoomFor) {
  std::vector<std::string> written(130, "x");
  written[127] = "key 128";
  const auto path = dir_ / "long.kcf";
  ASSERT_TRUE(WriteKeyMapFile(path, written));
  std::vector<std::string> read(128);
  EXPECT_EQ(ReadKeyMapFile(path, read), 128u);
  EXPECT_EQ(read.back(), "key 128");
}

}  // namespace
}  // namespace keyboards
