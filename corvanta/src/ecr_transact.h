// One cash-register transaction, from waking the register to its checked response.
//
// The register is woken first: CAN CAN CAN, a purge of the input, ENQ, and ACK expected, with three
// tries. The command's frame goes out (three sends), then the response comes in: bytes up to its
// STX are skipped, and it is collected to its ETX and checked. A good response is answered ACK; a
// bad one NAK, and the register sends it again (three bad responses end the transaction).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "corvanta/src/ecr_port_hold.h"
#include "corvanta/src/ecr_response.h"

namespace corvanta {

// The result of a transaction: 0 to 255 the register's status from an accepted response, or one
// of the link's own failures (a register status of 0x65 to 0x68 reads the same).
inline constexpr int16_t kEcrNoAckToEnq = 101;
inline constexpr int16_t kEcrFrameNotAcknowledged = 102;
inline constexpr int16_t kEcrNoResponse = 103;
inline constexpr int16_t kEcrBadResponses = 104;

// While bytes other than STX keep coming, the wait for a response's start ends after this long.
inline constexpr std::chrono::milliseconds kEcrNoiseLimit{5000};

struct EcrOutcome {
  // EcrResultCode: the low 16 bits of the accepted status, or 101 to 104.
  int16_t code = 0;
  // The accepted response; nothing when the transaction failed.
  std::optional<EcrResponse> response;
};

// Sends the frame of the command up to three times; true as soon as the register answers one with
// ACK. Any other byte, or 2000 ms of silence, sends it again.
bool SendEcrFrame(int16_t port, std::string_view command);

// Runs the transaction on the held port. An accepted response's fields also become the library's
// last accepted ones.
EcrOutcome EcrTransaction(const EcrPortHold& port, std::string_view command);

// The result code of the transaction.
int16_t EcrTransact(const EcrPortHold& port, std::string_view command);

// As EcrTransact; data receives the response's data, and is emptied when the transaction failed.
int16_t EcrTransactData(const EcrPortHold& port, std::string_view command, std::string& data);

}  // namespace corvanta
