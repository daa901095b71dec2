#include "corvanta/xbase/indexed_table.h"

namespace corvanta::xbase {

std::optional<IndexedTable> IndexedTable::Open(const std::string& base_path) {
  std::unique_ptr<PageSource> table = OpenReadOnlyWithoutCase(base_path, ".dbf");
  return table != nullptr ? Open(std::move(table), OpenReadOnlyWithoutCase(base_path, ".cdx"))
                          : std::nullopt;
}

std::optional<IndexedTable> IndexedTable::Open(std::unique_ptr<PageSource> table_source,
                                               std::unique_ptr<PageSource> index_source) {
  std::optional<DbfTable> table = DbfTable::Open(std::move(table_source));
  if (!table) {
    return std::nullopt;
  }
  std::optional<CdxIndex> index = CdxIndex::Open(std::move(index_source));
  if (!index) {
    return std::nullopt;
  }
  return IndexedTable(std::move(*table), std::move(*index));
}

void IndexedTable::ForEachMatch(
    std::string_view tag_name, std::string_view prefix,
    const std::function<bool(std::string_view, const DbfRecord*)>& visit) const {
  std::optional<CdxTag> tag = index_.Tag(tag_name);
  if (!tag) {
    return;
  }
  for (CdxCursor cursor = tag->Seek(prefix); cursor.Valid() && BeginsWith(cursor.Key(), prefix);
       cursor.Next()) {
    std::optional<DbfRecord> record = table_.Record(cursor.Record());
    if (!visit(cursor.Key(), record && !record->Deleted() ? &*record : nullptr)) {
      return;
    }
  }
}

}  // namespace corvanta::xbase
