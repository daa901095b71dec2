#include "corvanta/src/item_lookup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "corvanta/src/barcode_kind.h"
#include "corvanta/src/host_window_table.h"
#include "corvanta/src/lookup_tables.h"
#include "corvanta/src/lookup_text.h"
#include "corvanta/xbase/indexed_table.h"

namespace corvanta {

namespace {

using xbase::DbfRecord;
using xbase::DbfTable;
using xbase::IndexedTable;

constexpr size_t kLongestBarcode = 19;
constexpr size_t kItemCodeBuffer = 16;
constexpr size_t kDescriptionBuffer = 40;
constexpr size_t kNameBuffer = 80;
constexpr size_t kCommentsBuffer = 96;

// A field's text as it would fill a buffer of size bytes.
std::string AsBuffer(std::string_view text, size_t size) {
  std::string cut(text.substr(0, size - 1));
  return cut.substr(0, cut.find('\0'));
}

template <typename Value>
void Give(Value* out, Value value) {
  if (out != nullptr) {
    *out = value;
  }
}

int32_t Clamped32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void Report(int32_t slot, const std::string& text, const std::string& code) {
  if (std::optional<int16_t> set = ReportingSet(slot)) {
    SetSetWindowText(*set, kLookupTextWindow, text.c_str());
    SetSetWindowText(*set, kLookupCodeWindow, code.c_str());
  }
}

// True unless a byte above the blank follows the key's first length bytes: a key that is a text
// padded with white space is such a key, and keys sort byte by byte, so once a key that begins
// with the text is not, no later key is the text padded.
bool MayBePadded(std::string_view key, size_t length) {
  return key.size() <= length || static_cast<uint8_t>(key[length]) <= ' ';
}

std::string_view SearchKey(int kind, std::string_view barcode) {
  switch (kind % 100) {
    case 1:
    case 2:
    case 5:
    case 6:
      return kind >= 100 ? BarcodePrefixedItem(barcode) : BarcodeItem(barcode);
    default:
      return barcode;
  }
}

double Price(int kind, const DbfTable& table, const DbfRecord& record, std::string_view barcode) {
  double value = xbase::LeadingNumber(BarcodeValue(barcode));
  switch (kind % 100) {
    case 1:
      return value;
    case 5:
      return value * 0.01;
    case 2:
    case 6:
      return record.Number(table.Field("PRICE")) * value * 0.001;
    default: {
      double markup = record.Number(table.Field("MARKUP"));
      return markup > 0 ? markup : record.Number(table.Field("PRICE"));
    }
  }
}

}  // namespace

int16_t LookUpItem(const char* barcode, char* plu_code, char* descr, int16_t* vat, double* price,
                   double* disc, int32_t slot) {
  std::optional<IndexedTable> items = IndexedTable::Open(ItemTablePath());
  if (!items) {
    ShowTableNotOpenedBox();
    return 0;
  }
  std::string copy = barcode != nullptr ? barcode : "";
  const DbfTable& table = items->Table();
  const xbase::DbfField* code_field = table.Field("PLUCODE");
  if (copy.size() > kLongestBarcode || code_field == nullptr) {
    return 0;
  }
  std::string_view trimmed = TrimSpace(copy);
  int kind = BarcodeKind(trimmed);
  std::string_view key = SearchKey(kind, trimmed);
  if (key.empty()) {
    return 0;
  }
  bool whole_barcode = key.size() == trimmed.size();
  std::optional<std::string> first_candidate;
  bool found = false;
  items->ForEachMatch(kCodeTag, key, [&](std::string_view key_text, const DbfRecord* record) {
    if (record != nullptr) {
      std::string code = TrimmedEnd(AsBuffer(record->Text(code_field), kItemCodeBuffer));
      if (!first_candidate) {
        first_candidate = code;
      }
      if (TrimSpace(code).size() == trimmed.size()) {
        found = true;
        std::string description = AsBuffer(record->Text(table.Field("DESCR")), kDescriptionBuffer);
        SlashToDash(description);
        CopyToBuffer(code, plu_code, kItemCodeBuffer);
        CopyToBuffer(description, descr, kDescriptionBuffer);
        Give(vat, static_cast<int16_t>(record->Integer(table.Field("VAT"))));
        Give(disc, record->Number(table.Field("DISC")));
        Give(price, Price(kind, table, *record, trimmed));
        Report(slot, description, code);
        return false;
      }
    }
    // A key that is the whole barcode passes the length test only as the barcode padded.
    return !whole_barcode || MayBePadded(key_text, key.size());
  });
  if (!found && first_candidate) {
    CopyToBuffer(*first_candidate, plu_code, kItemCodeBuffer);
  }
  return found ? 1 : 0;
}

int16_t LookUpCustomer(const char* code, char* name, char* comments, double* disc, int32_t* bonus,
                       int32_t* bonus_max, int32_t slot) {
  std::optional<IndexedTable> customers = IndexedTable::Open(CustomerTablePath());
  if (!customers) {
    ShowTableNotOpenedBox();
    return 0;
  }
  std::string given = code != nullptr ? code : "";
  std::string wanted = TrimmedEnd(given);
  const DbfTable& table = customers->Table();
  bool found = false;
  if (!wanted.empty()) {
    customers->ForEachMatch(kCodeTag, wanted, [&](std::string_view key, const DbfRecord* record) {
      if (record == nullptr || TrimmedEnd(key) != wanted) {
        return MayBePadded(key, wanted.size());
      }
      found = true;
      CopyToBuffer(AsBuffer(record->Text(table.Field("DESCR")), kNameBuffer), name, kNameBuffer);
      CopyToBuffer(AsBuffer(record->Text(table.Field("COMMENTS")), kCommentsBuffer), comments,
                   kCommentsBuffer);
      Give(disc, record->Number(table.Field("DISC")));
      Give(bonus, Clamped32(record->Integer(table.Field("BONUS"))));
      Give(bonus_max, Clamped32(record->Integer(table.Field("BONUSMAX"))));
      return false;
    });
  }
  Report(slot, std::to_string(static_cast<int16_t>(slot)), given);
  return found ? 1 : 0;
}

}  // namespace corvanta
