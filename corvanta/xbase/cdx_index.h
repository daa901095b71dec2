// A FoxPro compound index (.cdx): B-trees on 512-byte pages, one per tag.
//
// One more B-tree holds the tag names as its keys. A tag's header gives its root page and key
// length. An interior page holds for each child the child's last key with the child's place
// (big-endian). A leaf page holds compressed keys (bytes shared with the key before, trailing
// blanks cut) with their record numbers, and links to its right sibling. Keys compare byte by
// byte (machine collation).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvanta/xbase/page_source.h"

namespace corvanta::xbase {

class CdxIndex;

// Walks a tag's keys in order from the first that a seek found. Every page it reads counts
// against a budget of the number of pages in the file, so that pages that link in a cycle end the
// walk instead of running it for ever.
class CdxCursor {
 public:
  bool Valid() const { return at_ < count_; }
  // The current key, key-length bytes, trailing blanks restored.
  std::string_view Key() const;
  uint32_t Record() const { return records_[at_]; }
  // Moves to the next key, into the right sibling when the leaf ends.
  void Next();

 private:
  friend class CdxTag;
  CdxCursor(const PageSource& source, uint32_t key_length, uint64_t budget)
      : source_(&source), key_length_(key_length), budget_(budget) {}

  // Reads a page into page_; false when it lies outside the file or the budget is spent.
  bool ReadPage(uint32_t offset);
  // Decodes the leaf in page_; false (and an empty cursor) when its layout does not hold.
  bool DecodeLeaf();

  const PageSource* source_;
  uint32_t key_length_;
  uint64_t budget_;
  std::vector<uint8_t> page_;
  std::string keys_;
  std::vector<uint32_t> records_;
  uint32_t right_ = 0;
  size_t at_ = 0;
  size_t count_ = 0;
};

class CdxTag {
 public:
  // A cursor on the first key, in tag order, whose first bytes are not below prefix, compared over
  // the prefix's length; invalid when there is none (a prefix longer than the key never matches).
  CdxCursor Seek(std::string_view prefix) const;

 private:
  friend class CdxIndex;
  CdxTag(const PageSource& source, uint32_t root, uint32_t key_length)
      : source_(&source), root_(root), key_length_(key_length) {}

  const PageSource* source_;
  uint32_t root_;
  uint32_t key_length_;
};

class CdxIndex {
 public:
  // Nothing when the source has no compound-index header.
  static std::optional<CdxIndex> Open(std::unique_ptr<PageSource> source);

  // The tag of that name, matched without case; nothing when there is none or its header cannot
  // be read or names a descending order. Valid while the index lives.
  std::optional<CdxTag> Tag(std::string_view name) const;

 private:
  CdxIndex() = default;
  std::optional<CdxTag> TagAt(uint32_t header) const;

  std::unique_ptr<PageSource> source_;
};

// True when key begins with prefix.
inline bool BeginsWith(std::string_view key, std::string_view prefix) {
  return key.substr(0, prefix.size()) == prefix;
}

}  // namespace corvanta::xbase
