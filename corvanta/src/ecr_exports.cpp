// The cash-register exports: each reads its 32-bit arguments as the serial exports do, holds the
// port for its whole call and lets nothing thrown past it.
#include <string>
#include <string_view>

#include "corvanta/corvanta.h"
#include "corvanta/src/automation_string.h"
#include "corvanta/src/bitmap_upload.h"
#include "corvanta/src/ecr_link_state.h"
#include "corvanta/src/ecr_status.h"
#include "corvanta/src/ecr_transact.h"
#include "corvanta/src/export_arguments.h"

namespace {

using corvanta::EcrPortHold;
using corvanta::Guarded;
using corvanta::Low16;

// The result of a call that could not run at all (out of memory): no response.
constexpr int16_t kCallFailed = corvanta::kEcrNoResponse;

// A null text reads as the empty one.
std::string_view Text(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// The transaction of ZeltEcrProgNewTpz and GetPacket: the variable ends up holding the response's
// data, or the empty string when the transaction failed. Its old string goes only after the
// command was sent, in case the command is that very string.
int16_t TransactIntoString(int32_t port, const char* command, CorvantaString* response) {
  std::string data;
  int16_t code = Guarded(
      [&] {
        EcrPortHold hold(Low16(port));
        return corvanta::EcrTransactData(hold, Text(command), data);
      },
      kCallFailed);
  corvanta::ReplaceAutomationString(response, data);
  return code;
}

}  // namespace

extern "C" {

int16_t ZeltEcrProg(int32_t port, const char* command) {
  return Guarded(
      [&] {
        EcrPortHold hold(Low16(port));
        return corvanta::EcrTransact(hold, Text(command));
      },
      kCallFailed);
}

int16_t ZeltEcrProgNew(int32_t port, const char* command) {
  return Guarded(
      [&] {
        EcrPortHold hold(Low16(port));
        std::string data;
        return corvanta::EcrTransactData(hold, Text(command), data);
      },
      kCallFailed);
}

int16_t ZeltEcrProgNewTpz(int32_t port, const char* command, CorvantaString* response) {
  return TransactIntoString(port, command, response);
}

int32_t GetPacket(int32_t port, const char* command, CorvantaString* response) {
  return TransactIntoString(port, command, response);
}

int16_t StatusEcr(int32_t port) {
  return Guarded([&] {
    EcrPortHold hold(Low16(port));
    return corvanta::EcrStatusFlags(hold);
  });
}

int32_t GetRefreshHandler(int32_t window) {
  corvanta::SetRefreshWindow(corvanta::WindowOf(window));
  return window;
}

int32_t PutBmp(int32_t port, int32_t number, const char* path, int32_t row_window,
               int32_t count_window, int32_t mode) {
  return Guarded(
      [&] {
        return corvanta::UploadBitmap(Low16(port), Low16(number), path,
                                      corvanta::WindowOf(row_window),
                                      corvanta::WindowOf(count_window), mode);
      },
      int32_t{kCallFailed});
}

}  // extern "C"
