#include "testing/xbase_files.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <stdexcept>

#include "testing/child_process.h"

namespace quorvant::testing {

namespace {

constexpr uint32_t kPage = 512;
constexpr uint32_t kLeafRoom = kPage - 24;
constexpr uint32_t kInteriorRoom = kPage - 12;
constexpr uint32_t kNoPage = 0xFFFFFFFF;

void PutLittle(std::string& out, size_t at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    out[at + i] = static_cast<char>(value >> (8 * i));
  }
}

void PutBig(std::string& out, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) {
    out[at + i] = static_cast<char>(value >> (8 * (3 - i)));
  }
}

std::string Fitted(const std::string& text, uint32_t length, bool right_aligned) {
  std::string cut = text.substr(0, length);
  std::string padding(length - cut.size(), ' ');
  return right_aligned ? padding + cut : cut + padding;
}

uint32_t BitsFor(uint32_t value) {
  return std::max(1u, static_cast<uint32_t>(std::bit_width(value)));
}

// One page of the tree as it is built: its place in the file and its last key and record.
struct Built {
  uint32_t offset;
  std::string last_key;
  uint32_t last_record;
};

class CdxWriter {
 public:
  CdxWriter(uint32_t key_length, uint32_t largest_record)
      : key_length_(key_length),
        record_bits_(BitsFor(largest_record)),
        count_bits_(BitsFor(key_length)),
        entry_bytes_((record_bits_ + 2 * count_bits_ + 7) / 8) {}

  // Appends a tree over the sorted keys; gives its root's place and the shape.
  std::pair<uint32_t, CdxShape> Tree(const std::vector<CdxKey>& keys) {
    CdxShape shape;
    std::vector<Built> level = Leaves(keys);
    shape.leaf_pages = static_cast<uint32_t>(level.size());
    shape.levels = 1;
    while (level.size() > 1) {
      level = Interior(level);
      ++shape.levels;
    }
    // The root is marked as such.
    file_[level[0].offset] = static_cast<char>(file_[level[0].offset] | 1);
    return {level[0].offset, shape};
  }

  std::string& File() { return file_; }

  uint32_t NewPages(uint32_t count) {
    uint32_t offset = static_cast<uint32_t>(file_.size());
    file_.append(size_t{count} * kPage, '\0');
    return offset;
  }

 private:
  std::vector<Built> Leaves(const std::vector<CdxKey>& keys) {
    std::vector<Built> pages;
    size_t next = 0;
    do {
      uint32_t offset = NewPages(1);
      std::string stored;
      std::vector<uint64_t> entries;
      std::string previous;
      uint32_t used = 0;
      while (next < keys.size()) {
        const std::string& key = keys[next].key;
        // find_last_not_of gives npos, which is one below 0, for a blank key.
        uint32_t trail = static_cast<uint32_t>(key.size() - (key.find_last_not_of(' ') + 1));
        uint32_t duplicates = 0;
        if (!entries.empty()) {
          while (duplicates < key_length_ - trail && previous[duplicates] == key[duplicates]) {
            ++duplicates;
          }
        }
        uint32_t bytes = key_length_ - duplicates - trail;
        if (used + entry_bytes_ + bytes > kLeafRoom) {
          break;
        }
        used += entry_bytes_ + bytes;
        stored.insert(0, key.substr(duplicates, bytes));
        entries.push_back(uint64_t{keys[next].record} | uint64_t{duplicates} << record_bits_ |
                          uint64_t{trail} << (record_bits_ + count_bits_));
        previous = key;
        ++next;
      }
      std::string& page = file_;
      PutLittle(page, offset, 2, 2);
      PutLittle(page, offset + 2, entries.size(), 2);
      PutLittle(page, offset + 4, pages.empty() ? kNoPage : pages.back().offset, 4);
      PutLittle(page, offset + 8, kNoPage, 4);
      PutLittle(page, offset + 12, kLeafRoom - used, 2);
      PutLittle(page, offset + 14, (uint64_t{1} << record_bits_) - 1, 4);
      page[offset + 18] = static_cast<char>((1u << count_bits_) - 1);
      page[offset + 19] = static_cast<char>((1u << count_bits_) - 1);
      page[offset + 20] = static_cast<char>(record_bits_);
      page[offset + 21] = static_cast<char>(count_bits_);
      page[offset + 22] = static_cast<char>(count_bits_);
      page[offset + 23] = static_cast<char>(entry_bytes_);
      for (size_t i = 0; i < entries.size(); ++i) {
        PutLittle(page, offset + 24 + i * entry_bytes_, entries[i], entry_bytes_);
      }
      page.replace(offset + kPage - stored.size(), stored.size(), stored);
      if (!pages.empty()) {
        PutLittle(page, pages.back().offset + 8, offset, 4);
      }
      pages.push_back({offset, previous, entries.empty() ? 0 : keys[next - 1].record});
    } while (next < keys.size());
    return pages;
  }

  std::vector<Built> Interior(const std::vector<Built>& children) {
    uint32_t fits = kInteriorRoom / (key_length_ + 8);
    std::vector<Built> pages;
    for (size_t first = 0; first < children.size(); first += fits) {
      size_t count = std::min<size_t>(fits, children.size() - first);
      uint32_t offset = NewPages(1);
      PutLittle(file_, offset, 0, 2);
      PutLittle(file_, offset + 2, count, 2);
      PutLittle(file_, offset + 4, pages.empty() ? kNoPage : pages.back().offset, 4);
      PutLittle(file_, offset + 8, kNoPage, 4);
      for (size_t i = 0; i < count; ++i) {
        const Built& child = children[first + i];
        size_t at = offset + 12 + i * (key_length_ + 8);
        file_.replace(at, key_length_, child.last_key);
        PutBig(file_, at + key_length_, child.last_record);
        PutBig(file_, at + key_length_ + 4, child.offset);
      }
      if (!pages.empty()) {
        PutLittle(file_, pages.back().offset + 8, offset, 4);
      }
      const Built& last = children[first + count - 1];
      pages.push_back({offset, last.last_key, last.last_record});
    }
    return pages;
  }

  uint32_t key_length_;
  uint32_t record_bits_;
  uint32_t count_bits_;
  uint32_t entry_bytes_;
  std::string file_;
};

// A header of 1024 bytes: root, free list, key length, options, signature, order, expressions.
void WriteHeader(std::string& file, uint32_t at, uint32_t root, uint32_t key_length,
                 const std::string& expression) {
  PutLittle(file, at, root, 4);
  PutLittle(file, at + 4, kNoPage, 4);
  PutLittle(file, at + 12, key_length, 2);
  file[at + 14] = static_cast<char>(0x60);  // compact, compound
  file[at + 15] = 1;
  PutLittle(file, at + 502, 0, 2);  // ascending
  PutLittle(file, at + 504, expression.size() + 1, 2);
  PutLittle(file, at + 510, expression.size() + 1, 2);
  file.replace(at + 512, expression.size(), expression);
}

}  // namespace

void WriteDbf(const std::string& path, const std::vector<DbfColumn>& columns, uint32_t count,
              const std::function<void(uint32_t, std::vector<std::string>&)>& row) {
  uint32_t record_length = 1;
  for (const DbfColumn& column : columns) {
    record_length += column.length;
  }
  uint32_t header_length = 32 + 32 * static_cast<uint32_t>(columns.size()) + 1;
  std::string header(header_length, '\0');
  header[0] = 0x03;
  header[1] = 124;  // 2024-01-01
  header[2] = 1;
  header[3] = 1;
  PutLittle(header, 4, count, 4);
  PutLittle(header, 8, header_length, 2);
  PutLittle(header, 10, record_length, 2);
  for (size_t i = 0; i < columns.size(); ++i) {
    size_t at = 32 + 32 * i;
    header.replace(at, std::min<size_t>(columns[i].name.size(), 10), columns[i].name);
    header[at + 11] = columns[i].type;
    header[at + 16] = static_cast<char>(columns[i].length);
  }
  header[header_length - 1] = 0x0D;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << header;
  std::vector<std::string> values;
  std::string record;
  for (uint32_t i = 0; i < count; ++i) {
    values.assign(columns.size(), "");
    row(i, values);
    record.assign(1, ' ');
    for (size_t c = 0; c < columns.size(); ++c) {
      record += Fitted(values[c], columns[c].length, columns[c].type != 'C');
    }
    file << record;
  }
  file << '\x1A';
  if (!file.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
}

void WriteDbfWithPython(const std::string& path, const std::string& kind, const std::string& spec,
                        const std::vector<std::vector<std::string>>& rows,
                        const std::vector<size_t>& deleted) {
  ChildProcess writer("/usr/bin/python3", {QUORVANT_DBF_TABLE_WRITER, path, kind, spec});
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string line = std::find(deleted.begin(), deleted.end(), i) != deleted.end() ? "*" : " ";
    for (const std::string& value : rows[i]) {
      line += '\t' + value;
    }
    writer.Write(line + '\n');
  }
  if (writer.Wait() != 0) {
    throw std::runtime_error("python3-dbf could not write " + path);
  }
}

CdxShape WriteCdx(const std::string& path, const std::string& tag_name,
                  const std::string& expression, uint32_t key_length, std::vector<CdxKey> keys) {
  uint32_t largest_record = 1;
  for (CdxKey& key : keys) {
    key.key = Fitted(key.key, key_length, false);
    largest_record = std::max(largest_record, key.record);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CdxKey& a, const CdxKey& b) { return a.key < b.key; });
  // The tag names' header, their tree and the tag's header come first, the tag's tree after them.
  constexpr uint32_t kNameLength = 10;
  CdxWriter names(kNameLength, 0xFFFFFF);
  names.NewPages(2);
  uint32_t tag_header = 1024 + kPage;
  uint32_t names_root = names.Tree({{Fitted(tag_name, kNameLength, false), tag_header}}).first;
  names.NewPages(2);
  CdxWriter tag(key_length, largest_record);
  tag.File() = std::move(names.File());
  auto [tag_root, shape] = tag.Tree(keys);
  std::string& file = tag.File();
  WriteHeader(file, 0, names_root, kNameLength, "");
  WriteHeader(file, tag_header, tag_root, key_length, expression);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << file;
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
  return shape;
}

}  // namespace quorvant::testing
