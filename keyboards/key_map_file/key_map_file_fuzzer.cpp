// Any bytes as a key-map file: the reader must end, keep every entry within its limit and never
// read past the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "keyboards/key_map_file/key_map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  keyboards::KeyMapFileReader reader(in);
  std::size_t bytes = 0;
  while (std::optional<std::string> entry = reader.ReadEntry()) {
    if (entry->size() > keyboards::kMaxKeyMapEntryLength) {
      std::abort();
    }
    bytes += entry->size();
    if (bytes > size) {
      std::abort();
    }
  }
  return 0;
}
