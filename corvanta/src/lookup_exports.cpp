// The exports of the item and customer look-ups: each reads its 32-bit arguments as the serial
// exports do and lets nothing thrown past it.
#include <cstring>

#include "corvanta/corvanta.h"
#include "corvanta/src/barcode_kind.h"
#include "corvanta/src/export_arguments.h"
#include "corvanta/src/item_lookup.h"

namespace {

using corvanta::Guarded;
using corvanta::Low16;

}  // namespace

extern "C" {

int16_t GetPLU(const char* barcode, char* plu_code, char* descr, int16_t* vat, double* price,
               double* disc, int32_t slot) {
  return Guarded([&] {
    return corvanta::LookUpItem(barcode, plu_code, descr, vat, price, disc, Low16(slot));
  });
}

int16_t GetCLIENT(const char* code, char* name, char* comments, double* disc, int32_t* bonus,
                  int32_t* bonus_max, int32_t slot) {
  return Guarded([&] {
    return corvanta::LookUpCustomer(code, name, comments, disc, bonus, bonus_max, Low16(slot));
  });
}

void ReceiveBarcodePrc(const char* prefix, int32_t index) {
  Guarded([&] { corvanta::SetPricePrefix(Low16(index), prefix); });
}

void ReceiveBarcodeZyg(const char* prefix, int32_t index) {
  Guarded([&] { corvanta::SetWeightPrefix(Low16(index), prefix); });
}

int16_t IncludeChkDigit(int32_t flag) {
  corvanta::SetIncludeChkDigit(Low16(flag));
  return Low16(flag);
}

int16_t IncludeID(int32_t flag) {
  corvanta::SetIncludeId(Low16(flag));
  return Low16(flag);
}

int32_t ChangeClient(const char* text) {
  return static_cast<int32_t>(text != nullptr ? std::strlen(text) : 0) + 1;
}

}  // extern "C"
