#include "corvanta/xbase/dbf_table.h"

#include <strings.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "corvanta/xbase/little_endian.h"

namespace corvanta::xbase {

namespace {

constexpr size_t kTableHeader = 32;
constexpr size_t kFieldDescriptor = 32;
constexpr uint8_t kFieldsEnd = 0x0D;

template <typename Value>
Value Stored(std::string_view bytes) {
  Value value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return 0;
  }
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return error == std::errc() && std::isfinite(value) ? value : 0;
}

std::string_view DbfRecord::Text(const DbfField* field) const {
  if (field == nullptr) {
    return {};
  }
  return std::string_view(bytes_).substr(field->offset, field->length);
}

double DbfRecord::Number(const DbfField* field) const {
  std::string_view bytes = Text(field);
  if (field == nullptr) {
    return 0;
  }
  if (field->type == 'I' && bytes.size() == 4) {
    return Stored<int32_t>(bytes);
  }
  if (field->type == 'B' && bytes.size() == 8) {
    double value = Stored<double>(bytes);
    return std::isfinite(value) ? value : 0;
  }
  if (field->type == 'Y' && bytes.size() == 8) {
    return static_cast<double>(Stored<int64_t>(bytes)) / 10000;
  }
  return LeadingNumber(bytes);
}

int64_t DbfRecord::Integer(const DbfField* field) const {
  if (field != nullptr && field->type == 'I' && field->length == 4) {
    return Stored<int32_t>(Text(field));
  }
  if (field != nullptr && field->type == 'Y' && field->length == 8) {
    return Stored<int64_t>(Text(field)) / 10000;
  }
  double value = std::trunc(Number(field));
  constexpr double kLimit = 9.2e18;
  return value > kLimit    ? static_cast<int64_t>(kLimit)
         : value < -kLimit ? static_cast<int64_t>(-kLimit)
                           : static_cast<int64_t>(value);
}

std::optional<DbfTable> DbfTable::Open(std::unique_ptr<PageSource> source) {
  uint8_t header[kTableHeader];
  if (source == nullptr || !source->ReadWithin(0, header, sizeof header)) {
    return std::nullopt;
  }
  DbfTable table;
  table.record_count_ = Little(header + 4, 4);
  table.header_length_ = Little(header + 8, 2);
  table.record_length_ = Little(header + 10, 2);
  if (table.header_length_ < kTableHeader + 1 || table.record_length_ == 0) {
    return std::nullopt;
  }
  std::string descriptors(table.header_length_ - kTableHeader, '\0');
  if (!source->ReadWithin(kTableHeader, descriptors.data(), descriptors.size())) {
    return std::nullopt;
  }
  // Byte 0 of a record is its deletion mark; the fields follow in the order of their descriptors.
  uint32_t offset = 1;
  for (size_t at = 0; at + kFieldDescriptor <= descriptors.size(); at += kFieldDescriptor) {
    const auto* descriptor = reinterpret_cast<const uint8_t*>(descriptors.data() + at);
    if (descriptor[0] == kFieldsEnd) {
      break;
    }
    DbfField field;
    field.name.assign(reinterpret_cast<const char*>(descriptor),
                      strnlen(reinterpret_cast<const char*>(descriptor), 11));
    field.type = static_cast<char>(descriptor[11]);
    field.offset = offset;
    field.length = descriptor[16];
    // Clipper and others keep a character field's length above 255 in its decimal-count byte;
    // taken only where the record has room for it, as another table may hold a stray count.
    uint32_t wide = field.length + 256u * descriptor[17];
    if (field.type == 'C' && offset + wide <= table.record_length_) {
      field.length = wide;
    }
    if (offset + field.length > table.record_length_) {
      break;
    }
    offset += field.length;
    table.fields_.push_back(std::move(field));
  }
  table.source_ = std::move(source);
  return table;
}

const DbfField* DbfTable::Field(std::string_view name) const {
  for (const DbfField& field : fields_) {
    if (field.name.size() == name.size() &&
        strncasecmp(field.name.data(), name.data(), name.size()) == 0) {
      return &field;
    }
  }
  return nullptr;
}

std::optional<DbfRecord> DbfTable::Record(uint32_t number) const {
  if (number == 0 || number > record_count_) {
    return std::nullopt;
  }
  std::string bytes(record_length_, '\0');
  uint64_t offset = header_length_ + uint64_t{number - 1} * record_length_;
  if (!source_->ReadWithin(offset, bytes.data(), bytes.size())) {
    return std::nullopt;
  }
  return DbfRecord(std::move(bytes));
}

}  // namespace corvanta::xbase
