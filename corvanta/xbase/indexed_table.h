// A table of the look-ups: "<base>.dbf" with its compound index "<base>.cdx", both opened
// read-only with their names matched without case, searched through one tag.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "corvanta/xbase/cdx_index.h"
#include "corvanta/xbase/dbf_table.h"

namespace corvanta::xbase {

class IndexedTable {
 public:
  // Nothing when the table or its index is missing, unreadable or not of its kind.
  static std::optional<IndexedTable> Open(const std::string& base_path);
  static std::optional<IndexedTable> Open(std::unique_ptr<PageSource> table,
                                          std::unique_ptr<PageSource> index);

  const DbfTable& Table() const { return table_; }

  // Calls visit(key, record) for each key of the tag, in tag order, that begins with prefix, until
  // visit returns false. The record is null when it is marked deleted or its number lies past the
  // records: such keys are visited too, so that a caller can end the walk by the keys alone. A
  // missing tag gives no call.
  void ForEachMatch(std::string_view tag, std::string_view prefix,
                    const std::function<bool(std::string_view, const DbfRecord*)>& visit) const;

 private:
  IndexedTable(DbfTable table, CdxIndex index)
      : table_(std::move(table)), index_(std::move(index)) {}

  DbfTable table_;
  CdxIndex index_;
};

}  // namespace corvanta::xbase
