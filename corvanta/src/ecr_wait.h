// How the cash-register link waits for the register without spinning a processor.
//
// It waits in turns of at most a millisecond. Each turn tells the refresh window "REF" once and
// blocks on the port until a byte waits, so that a wait ends as soon as a byte arrives.
#pragma once

#include <chrono>
#include <cstdint>

namespace corvanta {

inline constexpr std::chrono::milliseconds kEcrByteWait{2000};
inline constexpr std::chrono::milliseconds kEcrAckWait{4000};

// True as soon as a byte waits on the port, false once the wait has passed without one (measured
// on a monotonic clock).
bool WaitEcrByte(int16_t port, std::chrono::milliseconds wait);

// Waits up to 4000 ms for the next byte and reads it. True when it is the expected byte; false
// when none came, and false after the box "\n---->Expected: 06, Received: 15" (caption "error")
// when another one came.
bool ExpectEcrByte(int16_t port, uint8_t expected);

}  // namespace corvanta
