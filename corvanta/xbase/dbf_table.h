// An xBase table (.dbf) as dBase III, FoxPro and Visual FoxPro write it.
//
// The file holds a header with the record count, the header and record lengths and one 32-byte
// descriptor a field, then fixed-length records, each led by its deletion mark ("*" deleted).
// Fields are read by name, the name matched without case, as text or as a number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvanta/xbase/page_source.h"

namespace corvanta::xbase {

struct DbfField {
  std::string name;
  char type = 'C';
  // The field's place in a record; the deletion mark is byte 0.
  uint32_t offset = 0;
  uint32_t length = 0;
};

// One record's bytes, as long as the table's records.
class DbfRecord {
 public:
  DbfRecord(std::string bytes) : bytes_(std::move(bytes)) {}

  bool Deleted() const { return !bytes_.empty() && bytes_[0] == '*'; }

  // The field's bytes as they stand, trailing blanks kept; empty for no field.
  std::string_view Text(const DbfField* field) const;
  // The field as a number: binary I (32-bit integer), B (double) and Y (currency, in ten
  // thousandths) as stored; any other type read as a decimal text (leading blanks and a sign
  // allowed), 0 when it holds none. 0 for no field.
  double Number(const DbfField* field) const;
  // Number(field) without its fraction, kept within the range of the result.
  int64_t Integer(const DbfField* field) const;

 private:
  std::string bytes_;
};

class DbfTable {
 public:
  // Reads the header and the field descriptors; nothing when the source is not a table. A
  // character field is as long as its length byte and 256 times its decimal-count byte when the
  // record has room for that, else as its length byte. The first field that would reach beyond
  // the record length, and every field after it, are left out.
  static std::optional<DbfTable> Open(std::unique_ptr<PageSource> source);

  uint32_t RecordCount() const { return record_count_; }
  const std::vector<DbfField>& Fields() const { return fields_; }
  // The field of that name, matched without case; null when the table has none.
  const DbfField* Field(std::string_view name) const;
  // Record number (from 1); nothing when the table has no such record or it cannot be read.
  std::optional<DbfRecord> Record(uint32_t number) const;

 private:
  DbfTable() = default;

  std::unique_ptr<PageSource> source_;
  uint32_t record_count_ = 0;
  uint32_t header_length_ = 0;
  uint32_t record_length_ = 0;
  std::vector<DbfField> fields_;
};

// The value of the decimal number that text begins with (after blanks, with a sign), 0 when it
// begins with none: "  12.5" is 12.5, "01250" 1250, "7x" 7, "x" 0.
double LeadingNumber(std::string_view text);

}  // namespace corvanta::xbase
