#include <cstdio>
#include <fstream>
#include <string>

#include "keyboards/key_map_file/key_map_file.h"

namespace keyboards {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}

}  // namespace

int KeyMapFileReader::Next() {
  return in_.sbumpc();
}

int KeyMapFileReader::Peek() {
  return in_.sgetc();
}

// A line end is one unit, whether it is CR LF, CR or LF.
void KeyMapFileReader::SkipLineEndRest(int line_end) {
  if (line_end == '\r' && Peek() == '\n') {
    Next();
  }
}

void KeyMapFileReader::SkipPastSeparator() {
  for (int c = Next(); c != kEnd; c = Next()) {
    if (c == ',') {
      return;
    }
    if (IsLineEnd(c)) {
      SkipLineEndRest(c);
      return;
    }
  }
}

std::optional<std::string> KeyMapFileReader::ReadEntry() {
  while (Peek() == ' ') {
    Next();
  }
  if (Peek() == kEnd) {
    return std::nullopt;
  }
  std::string entry;
  auto append = [&entry](int c) {
    if (entry.size() < kMaxKeyMapEntryLength) {
      entry.push_back(static_cast<char>(c));
    }
  };
  if (Peek() == '"') {
    Next();
    int c = Next();
    for (; c != kEnd && c != '"'; c = Next()) {
      append(c);
    }
    if (c == '"') {
      SkipPastSeparator();
    }
    return entry;
  }
  for (int c = Next(); c != kEnd; c = Next()) {
    if (c == ',') {
      break;
    }
    if (IsLineEnd(c)) {
      SkipLineEndRest(c);
      break;
    }
    append(c);
  }
  return entry;
}

std::size_t ReadKeyMapFile(const std::filesystem::path& path, std::span<std::string> entries) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return 0;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxKeyMapFileSize) {
    std::fprintf(stderr, "key map %s is not read: at %ju bytes it is larger than any key map\n",
                 path.c_str(), size);
    return 0;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return 0;
  }
  KeyMapFileReader reader(in);
  std::size_t count = 0;
  for (; count < entries.size(); ++count) {
    std::optional<std::string> entry = reader.ReadEntry();
    if (!entry) {
      break;
    }
    entries[count] = std::move(*entry);
  }
  return count;
}

}  // namespace keyboards
