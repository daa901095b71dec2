/*
 * Reads a compound index through a PageSource in 512-byte pages. Open only checks that the first
 * page reads. Tag finds a tag by walking the name tag, whose header sits at offset 0; the record
 * of each of its entries is the header offset of a tag. Seek descends from a tag's root through
 * interior pages to the first leaf key not below a prefix. The cursor then walks decoded leaf keys
 * rightwards from page to page. Each cursor may read one page more than the file holds, so a chain
 * of pages that loops still ends.
 */
#include "corvanta/xbase/cdx_index.h"

#include <strings.h>

#include <cstring>

#include "corvanta/xbase/little_endian.h"

namespace corvanta::xbase {

namespace {

constexpr uint32_t kPage = 512;
// Marks a missing right sibling; ReadPage refuses it.
constexpr uint32_t kNoPage = 0xFFFFFFFF;
constexpr uint32_t kLongestKey = 240;
constexpr uint16_t kLeaf = 2;
constexpr uint32_t kInteriorEntries = 12;
constexpr uint32_t kLeafEntries = 24;

// Interior child pointers are big-endian, unlike the fields read with Little.
uint32_t Big(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// memcmp of the first prefix.size() bytes of key against prefix; key holds at least as many.
int ComparePrefix(const uint8_t* key, std::string_view prefix) {
  // An empty prefix compares equal to every key, so Seek("") stops at the first key.
  return prefix.empty() ? 0 : std::memcmp(key, prefix.data(), prefix.size());
}

std::string_view Trimmed(std::string_view name) {
  // Strips trailing blanks and NULs; a name of only these gives an empty view.
  size_t end = name.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

}  // namespace

std::string_view CdxCursor::Key() const {
  // Keys lie back to back; with a key length of 15, the key at at_ 2 is bytes 30 to 44.
  return std::string_view(keys_).substr(at_ * key_length_, key_length_);
}

bool CdxCursor::ReadPage(uint32_t offset) {
  // Each read spends one unit of budget, and none is read at zero.
  if (offset == kNoPage || budget_ == 0) {
    return false;
  }
  --budget_;
  page_.resize(kPage);
  return source_->ReadWithin(offset, page_.data(), kPage);
}

bool CdxCursor::DecodeLeaf() {
  at_ = count_ = 0;
  keys_.clear();
  records_.clear();
  const uint8_t* page = page_.data();
  // The leaf header holds the entry count at 2, the right sibling at 8, and the masks and bit
  // widths at 14 to 23.
  uint32_t count = Little(page + 2, 2);
  right_ = Little(page + 8, 4);
  uint32_t record_mask = Little(page + 14, 4);
  uint32_t duplicate_mask = page[18];
  uint32_t trail_mask = page[19];
  uint32_t record_bits = page[20];
  uint32_t duplicate_bits = page[21];
  uint32_t entry_bytes = page[23];
  if (count == 0) {
    return true;
  }
  // The checks keep an entry within 8 bytes and its shifts below 64 bits, and keep every entry
  // inside the page.
  if (entry_bytes == 0 || entry_bytes > 8 || record_bits + duplicate_bits >= 64 ||
      kLeafEntries + count * entry_bytes > kPage) {
    return false;
  }
  // Entries grow forward from offset 24 and key bytes backward from the page's end; the two must
  // not cross.
  uint32_t key_end = kPage;
  uint32_t entries_end = kLeafEntries + count * entry_bytes;
  std::string previous(key_length_, ' ');
  keys_.reserve(size_t{count} * key_length_);
  records_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t entry = Little(page + kLeafEntries + i * entry_bytes, entry_bytes);
    // From the low bits up, each entry holds the record number, the count of bytes shared with the
    // previous key, and the count of trailing blanks.
    uint32_t duplicates = static_cast<uint32_t>(entry >> record_bits) & duplicate_mask;
    uint32_t trail = static_cast<uint32_t>(entry >> (record_bits + duplicate_bits)) & trail_mask;
    if (duplicates + trail > key_length_) {
      return false;
    }
    uint32_t stored = key_length_ - duplicates - trail;
    if (key_end < entries_end + stored) {
      return false;
    }
    key_end -= stored;
    // With key length 6, previous "ABCD  ", 2 shared bytes, 2 trailing blanks and stored "XY", the
    // key becomes "ABXY  ".
    previous.replace(duplicates, stored, reinterpret_cast<const char*>(page + key_end), stored);
    previous.replace(duplicates + stored, trail, trail, ' ');
    keys_ += previous;
    records_.push_back(static_cast<uint32_t>(entry) & record_mask);
  }
  count_ = count;
  return true;
}

void CdxCursor::Next() {
  if (!Valid()) {
    return;
  }
  if (++at_ < count_) {
    return;
  }
  // Empty leaves are passed; a page that cannot be read or decoded ends the walk.
  while (ReadPage(right_) && DecodeLeaf() && count_ == 0) {
  }
}

CdxCursor CdxTag::Seek(std::string_view prefix) const {
  CdxCursor cursor(*source_, key_length_, source_->Size() / kPage + 1);
  if (prefix.size() > key_length_) {
    return cursor;
  }
  uint32_t page_offset = root_;
  while (cursor.ReadPage(page_offset)) {
    const uint8_t* page = cursor.page_.data();
    if ((Little(page, 2) & kLeaf) == 0) {
      uint32_t count = Little(page + 2, 2);
      uint32_t entry = key_length_ + 8;
      // Interior entries are the key plus 8 bytes, starting at 12; the 64-bit product cannot
      // overflow.
      if (kInteriorEntries + uint64_t{count} * entry > kPage) {
        return cursor;
      }
      // The first child whose last key is not below the prefix holds the first key that is not.
      uint32_t i = 0;
      while (i < count && ComparePrefix(page + kInteriorEntries + i * entry, prefix) < 0) {
        ++i;
      }
      if (i == count) {
        return cursor;
      }
      // The child pointer is the last 4 bytes of the entry.
      page_offset = Big(page + kInteriorEntries + i * entry + key_length_ + 4);
      continue;
    }
    if (!cursor.DecodeLeaf()) {
      return cursor;
    }
    while (cursor.at_ < cursor.count_ &&
           ComparePrefix(reinterpret_cast<const uint8_t*>(cursor.Key().data()), prefix) < 0) {
      ++cursor.at_;
    }
    if (cursor.at_ < cursor.count_) {
      return cursor;
    }
    // Past this leaf's keys: the first one not below lies further right.
    page_offset = cursor.right_;
  }
  // A failed read leaves the cursor with no keys.
  cursor.at_ = cursor.count_ = 0;
  return cursor;
}

std::optional<CdxIndex> CdxIndex::Open(std::unique_ptr<PageSource> source) {
  uint8_t header[kPage];
  if (source == nullptr || !source->ReadWithin(0, header, sizeof header)) {
    return std::nullopt;
  }
  CdxIndex index;
  index.source_ = std::move(source);
  return index;
}

std::optional<CdxTag> CdxIndex::TagAt(uint32_t header_offset) const {
  uint8_t header[kPage];
  if (!source_->ReadWithin(header_offset, header, sizeof header)) {
    return std::nullopt;
  }
  uint32_t key_length = Little(header + 12, 2);
  // Only ascending tags with a key length of 1 to 240 are served.
  bool descending = Little(header + 502, 2) != 0;
  if (key_length == 0 || key_length > kLongestKey || descending) {
    return std::nullopt;
  }
  // The root page offset is the first field of the tag header.
  return CdxTag(*source_, Little(header, 4), key_length);
}

std::optional<CdxTag> CdxIndex::Tag(std::string_view name) const {
  std::optional<CdxTag> names = TagAt(0);
  if (!names) {
    return std::nullopt;
  }
  for (CdxCursor cursor = names->Seek(""); cursor.Valid(); cursor.Next()) {
    std::string_view tag = Trimmed(cursor.Key());
    // Names must match in length once trimmed and match regardless of case; the first match wins.
    if (tag.size() == name.size() && strncasecmp(tag.data(), name.data(), name.size()) == 0) {
      return TagAt(cursor.Record());
    }
  }
  return std::nullopt;
}

}  // namespace corvanta::xbase
