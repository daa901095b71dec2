#include "platform/settings/settings_key_path.h"

#include <algorithm>

namespace platform {

namespace {

char FoldByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
    return static_cast<char>(byte - 0x20);
  }
  switch (byte) {
    case 0x9A:  // s caron
    case 0x9C:  // oe
    case 0x9E:  // z caron
      return static_cast<char>(byte - 0x10);
    case 0xFF:  // y diaeresis
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

}  // namespace

std::string SettingsKeyPath::FoldedPrefix(std::size_t count) const {
  return count == 0 ? std::string() : folded.substr(0, ends[count - 1]);
}

std::optional<SettingsKeyPath> ParseKeyPath(std::string_view path) {
  if (!path.empty() && path.back() == kKeySeparator) {
    path.remove_suffix(1);
  }
  if (path.empty() || path.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  SettingsKeyPath parsed;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(path.find(kKeySeparator, start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name.size() > kMaxKeyNameLength) {
      return std::nullopt;
    }
    if (!parsed.names.empty()) {
      parsed.folded.push_back(kKeySeparator);
    }
    parsed.names.emplace_back(name);
    parsed.folded += FoldCase(name);
    parsed.ends.push_back(parsed.folded.size());
    if (end == path.size()) {
      return parsed;
    }
    start = end + 1;
  }
}

bool IsValidValueName(std::string_view name) {
  return name.size() <= kMaxValueNameLength && name.find('\0') == std::string_view::npos;
}

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldByte);
  return folded;
}

}  // namespace platform
