// A cash register's side of the frame protocol, with the ways it can misbehave on request. It
// answers ENQ with ACK, a frame with good check digits with ACK (bad ones with NAK) and then a
// response: the status query "?/" with the status, flags and third field it was given, bitmap
// commands with status 0 (they go to the bitmap store), scripted commands with their scripted
// replies, and any other command with 00/00/00. A NAK from the PC makes it send the response again.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cash_register/frames/ecr_frame.h"
#include "tools/ecrsim/bitmap_store.h"
#include "tools/ecrsim/paced_line.h"
#include "tools/ecrsim/reply_script.h"

namespace ecrsim {

struct Behaviour {
  uint8_t status = 0;
  uint8_t flags = 0;
  uint8_t third_field = 0;
  // The byte sent in answer to each ENQ, or nothing at all.
  std::optional<uint8_t> enq_answer = cash_register::kAck;
  // The byte sent in answer to each good frame, or nothing; anything but ACK sends no response.
  std::optional<uint8_t> frame_answer = cash_register::kAck;
  // Acknowledges frames and never responds.
  bool silent = false;
  // Bytes of noise before each response's STX; with noise_forever, noise instead of a response
  // until the PC sends CAN.
  long noise = 0;
  bool noise_forever = false;
  // The first this many responses carry wrong check digits.
  long bad_check = 0;
  // The first response stops this long after its first half.
  std::chrono::milliseconds gap{0};
  // The first this many responses hold 301 bytes between STX and ETX.
  long long_responses = 0;
  // Each response is STX and then bytes without end, until the PC sends CAN.
  bool no_etx = false;
  // Bitmap row status_row (counted from 1) is answered with row_status.
  std::optional<uint32_t> status_row;
  uint8_t row_status = 0;
};

class SimulatedRegister {
 public:
  // report gets one line for each event worth telling (a command, a bitmap stored, ACK or NAK
  // from the PC, a frame refused).
  SimulatedRegister(Behaviour behaviour, const ReplyScript& script, BitmapStore& bitmaps,
                    std::function<void(const std::string&)> report);

  // One byte from the PC; what the register answers goes onto the line.
  void Take(uint8_t byte, PacedLine& line);

  // Keeps an endless stream (noise for ever, a response without ETX) going.
  void KeepStreaming(PacedLine& line);

 private:
  void TakeFrame(PacedLine& line);
  std::string ReplyTo(const std::string& command);
  void SendResponse(PacedLine& line);

  Behaviour behaviour_;
  const ReplyScript& script_;
  BitmapStore& bitmaps_;
  std::function<void(const std::string&)> report_;
  bool in_frame_ = false;
  std::string frame_;
  std::string reply_;
  bool awaiting_answer_ = false;
  bool streaming_ = false;
  long responses_sent_ = 0;
};

}  // namespace ecrsim
