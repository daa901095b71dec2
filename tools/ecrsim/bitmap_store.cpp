#include "tools/ecrsim/bitmap_store.h"

#include <charconv>
#include <fstream>

namespace ecrsim {

namespace {

constexpr uint32_t kLargestSide = 512;
constexpr uint32_t kStores = 8;

// The fields of a command that ends in "/", each the text before one of its slashes.
std::optional<std::vector<std::string_view>> Fields(std::string_view command) {
  if (!command.ends_with('/')) {
    return std::nullopt;
  }
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t slash; (slash = command.find('/', start)) != std::string_view::npos;
       start = slash + 1) {
    fields.push_back(command.substr(start, slash - start));
  }
  return fields;
}

std::optional<uint32_t> Number(std::string_view text) {
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> RowBytes(std::string_view hex, uint32_t width) {
  if (hex.size() != width / 4) {
    return std::nullopt;
  }
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    uint8_t byte = 0;
    auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
    if (error != std::errc() || end != hex.data() + i + 2) {
      return std::nullopt;
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace

std::optional<BitmapStore::Taken> BitmapStore::Take(std::string_view command) {
  std::optional<std::vector<std::string_view>> fields = Fields(command);
  if (!fields) {
    return std::nullopt;
  }
  const std::vector<std::string_view>& f = *fields;
  if (f.size() == 1 && f[0] == "E") {
    std::optional<std::string> written;
    if (open_ && open_->rows.size() == open_->height) {
      written = Write(*open_);
    }
    open_.reset();
    return Taken{0, written};
  }
  if (f.size() == 5 && f[0] == "B") {
    std::optional<uint32_t> number = Number(f[1]), width = Number(f[2]), height = Number(f[3]);
    if (!number || !width || !height || *number >= kStores || *width % 8 != 0 ||
        *width > kLargestSide || *height > kLargestSide) {
      return std::nullopt;
    }
    open_ = Upload{*number, *width, *height, {}};
    return Taken{};
  }
  if (f.size() == 2 && f[0] == "$" && open_) {
    return AddRow(*open_, f[1]);
  }
  if (f.size() == 6 && f[0] == "$") {
    std::optional<uint32_t> number = Number(f[1]), width = Number(f[2]), height = Number(f[3]),
                            row = Number(f[4]);
    if (!number || !width || !height || !row || *number >= kStores || *width % 8 != 0 ||
        *width > kLargestSide || *height > kLargestSide) {
      return std::nullopt;
    }
    Upload& upload = by_number_[*number];
    // Row 1 starts the bitmap afresh.
    if (*row == 1 || upload.width != *width || upload.height != *height) {
      upload = Upload{*number, *width, *height, {}};
    }
    if (*row != upload.rows.size() + 1) {
      return std::nullopt;
    }
    std::optional<Taken> taken = AddRow(upload, f[5]);
    if (taken && upload.rows.size() == upload.height) {
      taken->written = Write(upload);
    }
    return taken;
  }
  return std::nullopt;
}

std::optional<BitmapStore::Taken> BitmapStore::AddRow(Upload& upload, std::string_view hex) {
  std::optional<std::string> bytes = RowBytes(hex, upload.width);
  if (!bytes || upload.rows.size() >= upload.height) {
    return std::nullopt;
  }
  upload.rows.push_back(*bytes);
  return Taken{static_cast<uint32_t>(upload.rows.size()), std::nullopt};
}

// The register reads its bits as a standard monochrome bitmap does, 0 black and 1 white; PBM
// writes black as 1, so each byte goes in inverted.
std::optional<std::string> BitmapStore::Write(const Upload& upload) {
  if (folder_.empty()) {
    return std::nullopt;
  }
  std::string path = folder_ + "/bitmap-" + std::to_string(upload.number) + ".pbm";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << "P4\n" << upload.width << ' ' << upload.height << '\n';
  for (const std::string& row : upload.rows) {
    for (char byte : row) {
      file.put(static_cast<char>(~static_cast<unsigned char>(byte)));
    }
  }
  file.close();
  if (!file) {
    return std::nullopt;
  }
  return path;
}

}  // namespace ecrsim
