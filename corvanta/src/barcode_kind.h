// How GetPLU reads a barcode: the prefix tables, the two flags and the kind they give.
//
// PricePrefixTable and WeightPrefixTable hold 16 two-digit prefixes each, set by ReceiveBarcodePrc
// and ReceiveBarcodeZyg. With the IncludeChkDigit and IncludeID flags they give the BarcodeKind: 0
// plain, 1 price prefix, 2 weight prefix, plus 4 with the check-digit flag and 100 with the
// identifier flag.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvanta {

inline constexpr int16_t kPrefixEntries = 16;

// The prefix tables' entries: a prefix 10 to 99, or kNoPrefix, which matches nothing. An entry
// never set matches nothing too, so that a plain barcode beginning with 00 is not read as a
// price barcode.
inline constexpr int16_t kNoPrefix = -1;

// Entry index of the table := the prefix text's value when it is 10 to 99, else kNoPrefix. An
// index outside 0 to 15 changes nothing.
void SetPricePrefix(int16_t index, const char* prefix);
void SetWeightPrefix(int16_t index, const char* prefix);
void SetIncludeChkDigit(int16_t flag);
void SetIncludeId(int16_t flag);

// The value of the decimal number that a text begins with (after white space, with a sign), 0
// when it begins with none; at most 9 digits are taken.
int32_t LeadingInteger(std::string_view text);

// The kind of a barcode, by the value of its first two characters.
int BarcodeKind(std::string_view barcode);

// The fields of a barcode, each ending early where the barcode does.
inline std::string_view BarcodeItem(std::string_view barcode) {
  return barcode.substr(std::min<size_t>(2, barcode.size()), 5);
}
inline std::string_view BarcodePrefixedItem(std::string_view barcode) {
  return barcode.substr(0, 7);
}
inline std::string_view BarcodeValue(std::string_view barcode) {
  return barcode.substr(std::min<size_t>(7, barcode.size()), 5);
}

}  // namespace corvanta
