// The key-path parser on any bytes (key paths come from settings and programs alike): a path is
// refused exactly when, less one "\" at its end, it is empty, holds a zero byte or has a name that
// is empty or longer than 255 bytes; an accepted path keeps its names, files them folded, and
// parses the same once folded or built again from its names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/settings_key_path.h"

namespace {

bool Refusable(std::string_view path) {
  if (!path.empty() && path.back() == platform::kKeySeparator) {
    path.remove_suffix(1);
  }
  if (path.empty() || path.find('\0') != std::string_view::npos) {
    return true;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(platform::kKeySeparator, start);
    const std::size_t length = (end == std::string_view::npos ? path.size() : end) - start;
    if (length == 0 || length > platform::kMaxKeyNameLength) {
      return true;
    }
    if (end == std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::optional<platform::SettingsKeyPath> parsed = platform::ParseKeyPath(path);
  if (parsed.has_value() == Refusable(path)) {
    std::abort();
  }
  if (!parsed) {
    return 0;
  }
  std::string joined;
  std::string folded;
  for (std::size_t i = 0; i < parsed->names.size(); ++i) {
    const std::string& name = parsed->names[i];
    if (i > 0) {
      joined += platform::kKeySeparator;
      folded += platform::kKeySeparator;
    }
    joined += name;
    folded += platform::FoldCase(name);
    if (parsed->ends[i] != folded.size() || parsed->FoldedPrefix(i + 1) != folded) {
      std::abort();
    }
  }
  if (parsed->folded != folded || platform::FoldCase(folded) != folded) {
    std::abort();
  }
  const std::optional<platform::SettingsKeyPath> rebuilt = platform::ParseKeyPath(joined);
  const std::optional<platform::SettingsKeyPath> refolded =
      platform::ParseKeyPath(platform::FoldCase(path));
  if (!rebuilt || rebuilt->names != parsed->names || !refolded || refolded->folded != folded) {
    std::abort();
  }
  return 0;
}
