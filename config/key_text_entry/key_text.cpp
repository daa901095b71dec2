#include "config/key_text_entry/key_text.h"

#include <algorithm>

namespace velmora {
namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20;
}

// "H" and two hexadecimal digits.
constexpr std::size_t kControlWidth = 3;

std::size_t Width(char c) {
  return IsControl(c) ? kControlWidth : 1;
}

}  // namespace

std::string ReadableForm(std::string_view raw) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string readable;
  for (char c : raw) {
    if (IsControl(c)) {
      const auto code = static_cast<unsigned char>(c);
      readable += 'H';
      readable += kDigits[code >> 4];
      readable += kDigits[code & 0x0F];
    } else {
      readable += c;
    }
  }
  return readable;
}

std::size_t ReadablePosition(std::string_view raw, std::size_t raw_position) {
  std::size_t readable = 0;
  for (std::size_t i = 0; i < raw_position && i < raw.size(); ++i) {
    readable += Width(raw[i]);
  }
  return readable;
}

std::size_t RawPosition(std::string_view raw, std::size_t readable_position, bool toward_end) {
  std::size_t readable = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::size_t next = readable + Width(raw[i]);
    if (readable_position <= readable) {
      return i;
    }
    if (readable_position < next) {
      return toward_end ? i + 1 : i;
    }
    readable = next;
  }
  return raw.size();
}

void KeyText::Select(std::size_t start, std::size_t end) {
  start_ = std::min(std::min(start, end), raw_.size());
  end_ = std::min(std::max(start, end), raw_.size());
}

bool KeyText::Insert(char code) {
  if (code == '\0' || raw_.size() - (end_ - start_) + 1 > kMaxTyped) {
    return false;
  }
  raw_.replace(start_, end_ - start_, 1, code);
  end_ = ++start_;
  return true;
}

void KeyText::DeleteBackward() {
  if (start_ == end_ && start_ > 0) {
    --start_;
  }
  RemoveSelection();
}

void KeyText::DeleteForward() {
  if (start_ == end_ && end_ < raw_.size()) {
    ++end_;
  }
  RemoveSelection();
}

void KeyText::RemoveSelection() {
  raw_.erase(start_, end_ - start_);
  end_ = start_;
}

}  // namespace velmora
