#include "corvanta/src/ecr_transact.h"

#include <algorithm>

#include "cash_register/frames/ecr_frame.h"
#include "corvanta/src/ecr_link_state.h"
#include "corvanta/src/ecr_wait.h"
#include "corvanta/src/port_table.h"
#include "corvanta/src/serial_byte_io.h"

namespace corvanta {

namespace {

using cash_register::EcrFrame;
using cash_register::kAck;
using cash_register::kCan;
using cash_register::kEnq;
using cash_register::kNak;
using cash_register::kStx;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kTries = 3;
constexpr int kCancels = 3;
constexpr int kBadResponsesAllowed = 3;
// After a response outgrew the buffer, the wait for its ETX ends after this long.
constexpr milliseconds kOverflowLimit{2000};

// CAN three times, then the input purged (never the output: the CANs must still go out), then ENQ;
// up to three tries until the register answers ACK.
bool WakeRegister(int16_t port) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    for (int i = 0; i < kCancels; ++i) {
      ComPutByte(port, kCan);
    }
    ComPurgeInput(port);
    ComPutByte(port, kEnq);
    if (ExpectEcrByte(port, kAck)) {
      return true;
    }
  }
  return false;
}

// Reads up to the response's STX. False after 2000 ms without a byte, or once bytes other than STX
// have kept coming for longer than the noise limit.
bool AwaitResponseStart(int16_t port) {
  Clock::time_point noise_end = Clock::now() + kEcrNoiseLimit;
  while (true) {
    if (!WaitEcrByte(port, kEcrByteWait)) {
      return false;
    }
    if (ComGetByte(port) == kStx) {
      return true;
    }
    if (Clock::now() > noise_end) {
      return false;
    }
  }
}

// Collects the response after its STX and parses it; nothing for a bad one: 2000 ms of silence
// inside it, no ETX within 2000 ms of outgrowing the buffer, or a failed check.
std::optional<EcrResponse> CollectResponse(int16_t port) {
  EcrResponseCollector collector;
  std::optional<Clock::time_point> overflow_end;
  while (true) {
    milliseconds wait = kEcrByteWait;
    if (overflow_end) {
      auto left = std::chrono::ceil<milliseconds>(*overflow_end - Clock::now());
      if (left <= milliseconds(0)) {
        return std::nullopt;
      }
      wait = std::min(wait, left);
    }
    if (!WaitEcrByte(port, wait)) {
      return std::nullopt;
    }
    if (collector.Add(ComGetByte(port))) {
      break;
    }
    if (collector.Overflowed() && !overflow_end) {
      overflow_end = Clock::now() + kOverflowLimit;
    }
  }
  if (collector.Overflowed()) {
    return std::nullopt;
  }
  return ParseEcrResponse(collector.Body());
}

}  // namespace

bool SendEcrFrame(int16_t port, std::string_view command) {
  std::string frame = EcrFrame(command);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    for (char byte : frame) {
      ComPutByte(port, static_cast<uint8_t>(byte));
    }
    if (WaitEcrByte(port, kEcrByteWait) && ComGetByte(port) == kAck) {
      return true;
    }
  }
  return false;
}

EcrOutcome EcrTransaction(const EcrPortHold& hold, std::string_view command) {
  int16_t port = hold.Port();
  if (!WakeRegister(port)) {
    return {kEcrNoAckToEnq, std::nullopt};
  }
  if (!SendEcrFrame(port, command)) {
    return {kEcrFrameNotAcknowledged, std::nullopt};
  }
  for (int bad = 0; bad < kBadResponsesAllowed; ++bad) {
    if (!AwaitResponseStart(port)) {
      return {kEcrNoResponse, std::nullopt};
    }
    std::optional<EcrResponse> response = CollectResponse(port);
    if (response) {
      KeepAcceptedEcrFields(*response);
      ComPutByte(port, kAck);
      return {static_cast<int16_t>(static_cast<uint16_t>(response->status)), std::move(response)};
    }
    ComPutByte(port, kNak);
  }
  return {kEcrBadResponses, std::nullopt};
}

int16_t EcrTransact(const EcrPortHold& port, std::string_view command) {
  return EcrTransaction(port, command).code;
}

int16_t EcrTransactData(const EcrPortHold& port, std::string_view command, std::string& data) {
  EcrOutcome outcome = EcrTransaction(port, command);
  data = outcome.response ? std::move(outcome.response->data) : std::string();
  return outcome.code;
}

}  // namespace corvanta
