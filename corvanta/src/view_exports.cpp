// The exports of the host views: the texts, which of them names the slot, and the kind texts.
#include <array>

#include "corvanta/corvanta.h"
#include "corvanta/src/export_arguments.h"
#include "corvanta/src/host_views.h"

namespace {

using corvanta::Guarded;

}  // namespace

extern "C" {

int32_t SendDptSaleView(const char* t1, const char* t2, const char* t3, const char* t4,
                        const char* t5, const char* t6, const char* t7) {
  return Guarded([&] {
    return corvanta::ShowView(std::array{t1, t2, t3, t4, t5, t6, t7}, 5, {"DPT1", "DPT2"});
  });
}

int32_t SendPluSaleView(const char* t1, const char* t2, const char* t3, const char* t4,
                        const char* t5, const char* t6, const char* t7) {
  return Guarded([&] {
    return corvanta::ShowView(std::array{t1, t2, t3, t4, t5, t6, t7}, 5, {"PLU1", "PLU2"});
  });
}

int32_t DMView(const char* t1, const char* t2, const char* t3, const char* t4, const char* t5,
               const char* t6, const char* t7) {
  return Guarded([&] {
    return corvanta::ShowView(std::array{t1, t2, t3, t4, t5, t6, t7}, 3, {"DMT1", "DMT2"});
  });
}

int32_t PaymentView(const char* t1, const char* t2, const char* t3, const char* t4) {
  return Guarded([&] {
    return corvanta::ShowView(std::array{t1, t2, t3, t4}, 3, {"PAY1", "PAY2"});
  });
}

int32_t TransCloseView(const char* t1, const char* t2, const char* t3, const char* t4,
                       const char* t5) {
  return Guarded([&] {
    return corvanta::ShowView(std::array{t1, t2, t3, t4, t5}, 3, {"CLS1", "CLS2"});
  });
}

}  // extern "C"
