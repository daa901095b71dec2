// Bytes on an open port: how many wait, one read without ever blocking, and writes of one byte, a
// counted buffer, a text or a block. On a port that is outside 1 to 20 or not open nothing goes
// out and reads give 0. A write ends, as a failure, when the line does not take its bytes within
// the time they need at the line's speed and a few seconds more.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace corvanta {

// The number of bytes in the input queue, at most the queue's 16384; 0 when the port is not open.
int16_t ComBytesWaiting(int16_t port);

// The next byte, 0 when none waits; reads only a byte known to wait, so it never blocks.
uint8_t ComGetByte(int16_t port);

// Blocks until a byte waits or the time-out passes, never longer; true when a byte waits. On a
// port that is not open it just lets the time-out pass. What the cash-register link's waits look
// and block with: a time-out of 0 just looks.
bool ComWaitForInput(int16_t port, std::chrono::milliseconds timeout);

// Blocks until a byte waits on any of the ports or the time-out passes, never longer; ports that
// are not open are waited out like quiet ones. What a poll thread blocks on between its turns.
void ComWaitForAnyInput(std::span<const int16_t> ports, std::chrono::milliseconds timeout);

// Writes one byte; non-zero when written.
int32_t ComPutByte(int16_t port, uint8_t ch);

// Sends one byte ahead of any output still queued; non-zero when queued.
int32_t ComPutPriority(int16_t port, uint8_t ch);

// Writes len bytes of data in one write, zero bytes included; nothing when len <= 0 or data is
// null.
void ComPutCount(int16_t port, const uint8_t* data, int16_t len);

// Writes the bytes of a zero-terminated text in one write, without the terminating zero.
void ComPutText(int16_t port, const char* text);

// Writes len bytes in one write; non-zero when written. A negative len or a null buffer with
// bytes to write is refused.
int32_t ComPutBlock(int16_t port, const uint8_t* buffer, int16_t len);

}  // namespace corvanta
