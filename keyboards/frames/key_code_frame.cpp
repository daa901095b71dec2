#include "keyboards/frames/key_code_frame.h"

namespace keyboards {

std::string KeyCodeFrame(std::string_view text) {
  std::string frame(1, static_cast<char>(kStx));
  frame.append(text);
  frame.push_back(static_cast<char>(kEtx));
  return frame;
}

std::optional<std::string> KeyCodeFrameCollector::Add(uint8_t byte) {
  if (byte == kAck || byte == kNak) {
    return std::nullopt;
  }
  if (byte == kStx) {
    in_frame_ = true;
    return std::nullopt;
  }
  if (!in_frame_) {
    return std::nullopt;
  }
  if (byte == kEtx) {
    std::string text = std::move(frame_buffer_);
    frame_buffer_.clear();
    in_frame_ = false;
    return text;
  }
  if (frame_buffer_.size() == kMaxKeyCodeFrameLength) {
    frame_buffer_.clear();
    in_frame_ = false;
    return std::nullopt;
  }
  frame_buffer_.push_back(static_cast<char>(byte));
  return std::nullopt;
}

}  // namespace keyboards
