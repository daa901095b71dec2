#include "tools/ecrsim/simulated_register.h"

#include "cash_register/frames/ecr_frame.h"

namespace ecrsim {

namespace {

using cash_register::kAck;
using cash_register::kCan;
using cash_register::kEnq;
using cash_register::kEtx;
using cash_register::kNak;
using cash_register::kStx;

constexpr const char* kStatusQuery = "?/";
// A frame longer than this is not from a PC that follows the protocol; it is dropped.
constexpr size_t kLongestFrame = 1 << 20;
// 301 bytes between STX and ETX: "00/00/00/", 289 bytes of data, "/", two check digits.
constexpr size_t kLongResponseData = 289;
constexpr size_t kStreamChunk = 64;
constexpr std::chrono::milliseconds kStreamPause{1};

std::string Bytes(uint8_t byte) {
  return std::string(1, static_cast<char>(byte));
}

}  // namespace

SimulatedRegister::SimulatedRegister(Behaviour behaviour, const ReplyScript& script,
                                     BitmapStore& bitmaps,
                                     std::function<void(const std::string&)> report)
    : behaviour_(behaviour), script_(script), bitmaps_(bitmaps), report_(std::move(report)) {}

void SimulatedRegister::Take(uint8_t byte, PacedLine& line) {
  if (in_frame_) {
    if (byte == kEtx) {
      in_frame_ = false;
      TakeFrame(line);
    } else if (frame_.size() < kLongestFrame) {
      frame_ += static_cast<char>(byte);
    }
    return;
  }
  switch (byte) {
    case kCan:
      streaming_ = false;
      awaiting_answer_ = false;
      break;
    case kEnq:
      if (behaviour_.enq_answer) {
        line.Send(Bytes(*behaviour_.enq_answer));
      }
      break;
    case kStx:
      in_frame_ = true;
      frame_.clear();
      break;
    case kAck:
      if (awaiting_answer_) {
        awaiting_answer_ = false;
        report_("got ACK");
      }
      break;
    case kNak:
      if (awaiting_answer_) {
        report_("got NAK");
        SendResponse(line);
      }
      break;
    default:
      break;
  }
}

void SimulatedRegister::TakeFrame(PacedLine& line) {
  if (frame_.size() < 2) {
    line.Send(Bytes(kNak));
    report_("refused frame: " + Escape(frame_));
    return;
  }
  std::string command = frame_.substr(0, frame_.size() - 2);
  if (frame_.substr(frame_.size() - 2) !=
      cash_register::EcrCheckDigits(cash_register::EcrCheckValue(command))) {
    line.Send(Bytes(kNak));
    report_("refused frame: " + Escape(frame_));
    return;
  }
  report_("command: " + Escape(command));
  if (behaviour_.frame_answer) {
    line.Send(Bytes(*behaviour_.frame_answer));
  }
  if (behaviour_.frame_answer != kAck || behaviour_.silent) {
    return;
  }
  reply_ = ReplyTo(command);
  SendResponse(line);
}

std::string SimulatedRegister::ReplyTo(const std::string& command) {
  if (const std::string* scripted = script_.ReplyTo(command)) {
    return *scripted;
  }
  if (command == kStatusQuery) {
    return FieldsReply(behaviour_.status, behaviour_.flags, behaviour_.third_field);
  }
  if (std::optional<BitmapStore::Taken> taken = bitmaps_.Take(command)) {
    if (taken->written) {
      report_("stored bitmap: " + *taken->written);
    }
    bool refused = behaviour_.status_row && taken->row == *behaviour_.status_row;
    return FieldsReply(refused ? behaviour_.row_status : 0, 0, 0);
  }
  return FieldsReply(0, 0, 0);
}

void SimulatedRegister::SendResponse(PacedLine& line) {
  long n = responses_sent_++;
  awaiting_answer_ = true;
  if (behaviour_.noise_forever) {
    streaming_ = true;
    awaiting_answer_ = false;
    return;
  }
  line.Send(std::string(static_cast<size_t>(behaviour_.noise), 'N'));
  if (behaviour_.no_etx) {
    line.Send(Bytes(kStx));
    streaming_ = true;
    awaiting_answer_ = false;
    return;
  }
  std::string body = n < behaviour_.long_responses
                         ? FieldsReply(0, 0, 0, std::string(kLongResponseData, 'L'))
                         : reply_;
  if (n < behaviour_.bad_check) {
    char& last = body.back();
    last = static_cast<char>(last == '9' ? '0' : last + 1);
  }
  std::string frame = Bytes(kStx) + body + Bytes(kEtx);
  if (n == 0 && behaviour_.gap.count() > 0) {
    size_t half = frame.size() / 2;
    line.Send(frame.substr(0, half));
    line.Send(frame.substr(half), PacedLine::Clock::now() + behaviour_.gap);
    return;
  }
  line.Send(frame);
}

void SimulatedRegister::KeepStreaming(PacedLine& line) {
  if (streaming_ && !line.Sending()) {
    line.Send(std::string(kStreamChunk, 'N'), PacedLine::Clock::now() + kStreamPause);
  }
}

}  // namespace ecrsim
