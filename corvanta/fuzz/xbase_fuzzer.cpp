// Any table and index bytes: the reader asks for no byte outside either file, every key a walk
// gives begins with the text sought and leads to a live record of the table or to none, and a
// walk ends (pages that link in a cycle included). The input is a 4-byte little-endian table
// length, the table's bytes, then the index's bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "corvanta/xbase/indexed_table.h"

namespace {

using corvanta::xbase::DbfRecord;
using corvanta::xbase::IndexedTable;
using corvanta::xbase::PageSource;

class MemorySource : public PageSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Read(uint64_t offset, void* out, size_t size) const override {
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
      std::abort();
    }
    std::memcpy(out, bytes_.data() + offset, size);
    return true;
  }

 private:
  std::string bytes_;
};

void Walk(const IndexedTable& table, std::string_view prefix) {
  table.ForEachMatch("TAGCODE", prefix, [&](std::string_view key, const DbfRecord* record) {
    if (!key.starts_with(prefix) || (record != nullptr && record->Deleted())) {
      std::abort();
    }
    if (record == nullptr) {
      return true;
    }
    for (const auto& field : table.Table().Fields()) {
      if (record->Text(&field).size() != field.length) {
        std::abort();
      }
      record->Integer(&field);
    }
    return true;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) {
    return 0;
  }
  uint32_t table_size = 0;
  std::memcpy(&table_size, data, 4);
  std::string bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
  table_size = std::min<uint32_t>(table_size, static_cast<uint32_t>(bytes.size()));
  std::optional<IndexedTable> table =
      IndexedTable::Open(std::make_unique<MemorySource>(bytes.substr(0, table_size)),
                         std::make_unique<MemorySource>(bytes.substr(table_size)));
  if (!table) {
    return 0;
  }
  Walk(*table, "");
  Walk(*table, "1");
  Walk(*table, bytes.substr(0, std::min<size_t>(bytes.size(), 3)));
  return 0;
}
