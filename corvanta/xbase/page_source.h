// Where the xBase reader gets its bytes: a table or index file read a piece at a time, never the
// whole file, and never past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::xbase {

class PageSource {
 public:
  virtual ~PageSource() = default;

  virtual uint64_t Size() const = 0;
  // Reads exactly size bytes at offset; false when the source cannot give them. The reader asks
  // only for bytes within Size().
  virtual bool Read(uint64_t offset, void* out, size_t size) const = 0;

  // Reads size bytes at offset when they lie within the source; false otherwise.
  bool ReadWithin(uint64_t offset, void* out, size_t size) const {
    return offset <= Size() && size <= Size() - offset && Read(offset, out, size);
  }
};

// Opens a regular file read-only; nothing when it is missing, unreadable or not a regular file
// (a pipe or a device would make the reader wait, or read for ever).
std::unique_ptr<PageSource> OpenReadOnlyFile(const std::string& path);

// Opens base_path + extension with the last part of the name matched without case: the exact
// name first, then the extension in the other case, then any name in the folder that equals it
// without case. "/data/PLUS" + ".dbf" finds /data/PLUS.dbf, /data/PLUS.DBF or /data/plus.Dbf.
std::unique_ptr<PageSource> OpenReadOnlyWithoutCase(const std::string& base_path,
                                                    std::string_view extension);

}  // namespace corvanta::xbase
