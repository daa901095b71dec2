// The register's eight bitmap stores, as far as a test needs them: the rows of both upload forms
// gathered, and each finished bitmap written as a one-bit image file (PBM).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ecrsim {

class BitmapStore {
 public:
  // Finished bitmaps go to folder/bitmap-N.pbm; nothing is written without a folder.
  explicit BitmapStore(std::string folder) : folder_(std::move(folder)) {}

  struct Taken {
    // The row's number counted from 1 in its bitmap, 0 for the header and end commands.
    uint32_t row = 0;
    // The file a finished bitmap went to.
    std::optional<std::string> written;
  };

  // Takes a command of the two upload forms: "$/number/width/height/row/HEX/" (row by row), or
  // "B/number/width/height/mode/", "$/HEX/" for each row and "E/". Nothing for any other command,
  // or for one that does not fit the bitmap being uploaded.
  std::optional<Taken> Take(std::string_view command);

 private:
  struct Upload {
    uint32_t number = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::string> rows;
  };

  std::optional<Taken> AddRow(Upload& upload, std::string_view hex);
  std::optional<std::string> Write(const Upload& upload);

  std::string folder_;
  // The bitmap that the header form opened; the row-by-row form keeps one per number.
  std::optional<Upload> open_;
  std::map<uint32_t, Upload> by_number_;
};

}  // namespace ecrsim
