#include <fstream>

#include "keyboards/key_map_file/key_map_file.h"

namespace keyboards {

std::string KeyMapFileLine(std::string_view entry) {
  std::string line;
  line.reserve(entry.size() + 4);
  line.push_back('"');
  for (char c : entry) {
    line.push_back(c == '"' ? '\'' : c);
  }
  line.append("\"\r\n");
  return line;
}

std::string FormatKeyMapFile(std::span<const std::string> entries) {
  std::string file;
  for (const std::string& entry : entries) {
    file += KeyMapFileLine(entry);
  }
  return file;
}

bool WriteKeyMapFile(const std::filesystem::path& path, std::span<const std::string> entries) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return false;
  }
  const std::string file = FormatKeyMapFile(entries);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  return !out.fail();
}

}  // namespace keyboards
