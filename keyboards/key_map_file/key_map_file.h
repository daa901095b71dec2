// The key-map file: one line per key, each the entry between two double quotes and CR LF, in
// Windows-1252 bytes, nothing escaped. The keyboard service and the configuration program both
// read and write it through these routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace keyboards {

// The keys a key-map file holds: 1 to 128, every key of the largest model.
inline constexpr std::size_t kKeyMapFileKeys = 128;

// An entry longer than this is cut here when read; the rest of it is still consumed, so that a
// huge or unterminated entry cannot grow without bound and later entries stay in step.
inline constexpr std::size_t kMaxKeyMapEntryLength = 64 * 1024;

// A file larger than this is far beyond any key map (128 entries of the longest length are 8 MiB)
// and is not read at all: reading a huge or sparse file through would stall its reader.
inline constexpr std::uintmax_t kMaxKeyMapFileSize = 16 * 1024 * 1024;

// Reads the entries of a key-map file one by one, by the rules with which both programs read it.
// A line end is CR LF, CR or LF, and blanks before an entry are skipped. A quoted entry runs to
// the next double quote (line ends included), and the rest of its line, up to the next comma or
// line end, is skipped. An unquoted entry runs to the next comma or line end.
class KeyMapFileReader {
 public:
  explicit KeyMapFileReader(std::istream& in) : in_(*in.rdbuf()) {}

  // The next entry; nothing when the file ends before an entry begins.
  std::optional<std::string> ReadEntry();

 private:
  int Next();
  int Peek();
  void SkipLineEndRest(int line_end);
  void SkipPastSeparator();

  std::streambuf& in_;
};

// The bytes of one line of a key-map file. The format has no escape for a double quote, so one
// inside the entry is written as an apostrophe; every other byte is written as it stands.
std::string KeyMapFileLine(std::string_view entry);

// The bytes of a whole key-map file holding the entries in key order.
std::string FormatKeyMapFile(std::span<const std::string> entries);

// Writes the entries as the file at path. The new map is written whole beside the old one and then
// takes its place with the old file's permissions, so that a write that fails (a full disk, a size
// limit) leaves the old map as it was. A link at path keeps leading to the map. Temporary files of
// the map that interrupted writes left beside it, older than a minute, are removed. False, with
// the map unchanged, when the file cannot be written or path names anything but a regular file.
bool WriteKeyMapFile(const std::filesystem::path& path, std::span<const std::string> entries);

// Reads the file's entries into entries[0], entries[1] and so on, as many as the file holds and
// entries has room for; those not read keep their values. Anything but a regular file reads
// nothing, and so does a file larger than kMaxKeyMapFileSize, with a log line that says so.
// Returns the number of entries read.
std::size_t ReadKeyMapFile(const std::filesystem::path& path, std::span<std::string> entries);

}  // namespace keyboards
