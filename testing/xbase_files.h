// Writers of the xBase files that the look-ups read, for the tests and the benchmarks: a dBase III
// table, and a FoxPro compound index with one tag, which no Debian tool writes. The tests write
// their tables with Debian's python3-dbf as well, and check these writers' files with Debian's
// readers (python3-dbfread, index_dump).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvant::testing {

struct DbfColumn {
  std::string name;
  char type = 'C';
  uint8_t length = 10;
};

// Writes a dBase III table of count records; row(i, values) fills record i (from 0) with one text
// a column, each cut or blank-padded to its length (left-aligned for C, right-aligned otherwise).
void WriteDbf(const std::string& path, const std::vector<DbfColumn>& columns, uint32_t count,
              const std::function<void(uint32_t, std::vector<std::string>&)>& row);

// Writes a table with Debian's python3-dbf: kind "db3" or "vfp", spec its field list
// ("PLUCODE C(15); PRICE N(10,2)"), one row a record (the values as texts in field order) and
// the numbers (from 0) of the records to mark deleted.
void WriteDbfWithPython(const std::string& path, const std::string& kind, const std::string& spec,
                        const std::vector<std::vector<std::string>>& rows,
                        const std::vector<size_t>& deleted = {});

struct CdxKey {
  std::string key;  // blank-padded or cut to the key length by the writer
  uint32_t record;  // from 1
};

struct CdxShape {
  uint32_t levels = 0;  // leaf level included
  uint32_t leaf_pages = 0;
};

// Writes a compound index whose one tag, tag_name with the key expression expression, holds the
// keys (sorted here, byte by byte): leaves with their keys compressed as FoxPro does (bytes shared
// with the key before, trailing blanks cut), interior pages above them up to one root.
CdxShape WriteCdx(const std::string& path, const std::string& tag_name,
                  const std::string& expression, uint32_t key_length, std::vector<CdxKey> keys);

}  // namespace quorvant::testing
