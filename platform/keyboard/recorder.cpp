#include "platform/keyboard/recorder.h"

#include <cstdio>

#include "platform/keyboard/virtual_key_table.h"

namespace platform {
namespace {

constexpr uint8_t kCapsLock = 20;

}  // namespace

std::string DescribeKeyEvent(const KeyEvent& event) {
  const char* direction = (event.flags & kKeyEventKeyUp) != 0 ? "up" : "down";
  char line[96];
  if ((event.flags & kKeyEventCharacter) != 0) {
    std::snprintf(line, sizeof line, "char 0x%02x %s", event.character, direction);
    return line;
  }
  const VirtualKeyRow* row = FindVirtualKey(event.virtual_key);
  std::snprintf(line, sizeof line, "key 0x%02x %s scan 0x%02x %s%s", event.virtual_key,
                row == nullptr ? "-" : row->name, event.scan_code, direction,
                (event.flags & kKeyEventExtended) != 0 ? " ext" : "");
  return line;
}

Recorder::Recorder(KeepEvents keep, std::ostream* echo) : keep_(keep), echo_(echo) {}

void Recorder::SendKeyEvent(const KeyEvent& event) {
  if (keep_ == KeepEvents::kYes) {
    events_.push_back(event);
  }
  if (event.virtual_key == kCapsLock && (event.flags & kKeyEventKeyUp) == 0) {
    key_states_[kCapsLock] ^= kKeyStateToggled;
  }
  if (echo_ != nullptr) {
    *echo_ << DescribeKeyEvent(event) << '\n';
  }
  Notify();
}

void Recorder::Flush() {
  ++flushes_;
  if (echo_ != nullptr) {
    echo_->flush();
  }
}

uint16_t Recorder::KeyState(uint8_t virtual_key) {
  return key_states_[virtual_key];
}

uint16_t Recorder::AsyncKeyState(uint8_t virtual_key) {
  auto queue = async_key_states_.find(virtual_key);
  if (queue == async_key_states_.end() || queue->second.empty()) {
    return key_states_[virtual_key] & kKeyStateDown;
  }
  uint16_t state = queue->second.front();
  queue->second.pop_front();
  return state;
}

bool Recorder::NotifyKeyStateChanges(std::function<void()> on_change) {
  on_change_ = std::move(on_change);
  return true;
}

void Recorder::SetKeyState(uint8_t virtual_key, uint16_t state) {
  key_states_[virtual_key] = state;
  Notify();
}

void Recorder::QueueAsyncKeyState(uint8_t virtual_key, uint16_t state) {
  async_key_states_[virtual_key].push_back(state);
  Notify();
}

void Recorder::Notify() {
  if (on_change_) {
    on_change_();
  }
}

}  // namespace platform
