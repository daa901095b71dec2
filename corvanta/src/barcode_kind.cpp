#include "corvanta/src/barcode_kind.h"

#include <array>
#include <atomic>
#include <cctype>

namespace corvanta {

namespace {

// Entries are atomic: the host may set them while poll threads look items up.
struct PrefixTable {
  PrefixTable() {
    for (std::atomic<int16_t>& entry : entries) {
      entry = kNoPrefix;
    }
  }
  std::array<std::atomic<int16_t>, kPrefixEntries> entries;
};

PrefixTable price_prefix_table;
PrefixTable weight_prefix_table;
std::atomic<int16_t> include_chk_digit{0};
std::atomic<int16_t> include_id{0};

void SetPrefix(PrefixTable& table, int16_t index, const char* prefix) {
  if (index < 0 || index >= kPrefixEntries) {
    return;
  }
  int32_t value = LeadingInteger(prefix != nullptr ? prefix : "");
  table.entries[index] = value >= 10 && value <= 99 ? static_cast<int16_t>(value) : kNoPrefix;
}

// Entries hold 10 to 99 or kNoPrefix, which no barcode's prefix matches.
bool Holds(const PrefixTable& table, int32_t prefix) {
  if (prefix < 10) {
    return false;
  }
  for (const std::atomic<int16_t>& entry : table.entries) {
    if (entry.load() == prefix) {
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t LeadingInteger(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    ++at;
  }
  int32_t value = 0;
  for (int digits = 0;
       at < text.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(text[at]));
       ++at, ++digits) {
    value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

void SetPricePrefix(int16_t index, const char* prefix) {
  SetPrefix(price_prefix_table, index, prefix);
}

void SetWeightPrefix(int16_t index, const char* prefix) {
  SetPrefix(weight_prefix_table, index, prefix);
}

void SetIncludeChkDigit(int16_t flag) {
  include_chk_digit = flag;
}

void SetIncludeId(int16_t flag) {
  include_id = flag;
}

int BarcodeKind(std::string_view barcode) {
  int32_t prefix = LeadingInteger(barcode.substr(0, 2));
  int kind = Holds(price_prefix_table, prefix) ? 1 : Holds(weight_prefix_table, prefix) ? 2 : 0;
  if (include_id != 0) {
    kind += 100;
  }
  if (include_chk_digit != 0) {
    kind += 4;
  }
  return kind;
}

}  // namespace corvanta
