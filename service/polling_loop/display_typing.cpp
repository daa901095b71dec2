#include "keyboards/key_names/virtual_keys.h"
#include "service/polling_loop/polling_loop.h"

namespace dravost {

namespace {

// What the asynchronous key state gives for a key that is down and was pressed since its previous
// query; a press that is already over does not count.
constexpr uint16_t kPressedAndDown = platform::kKeyStateDown | platform::kAsyncKeyStatePressed;

// Keys whose characters land on the display in typing mode.
constexpr int kFirstTypedKey = 32;
constexpr int kLastTypedKey = 176;

}  // namespace

bool PollingLoop::PressedNow(uint8_t virtual_key) {
  return input_.AsyncKeyState(virtual_key) == kPressedAndDown;
}

// Each step reads only the key it waits for, so other keys pressed in between neither advance nor
// reset the sequence; only Enter ends typing. The keys still reach the focused application.
void PollingLoop::WatchTypingSequence() {
  if (typing_state_ == kTypingIdle && PressedNow('L')) {
    typing_state_ = kTypingAfterL;
  }
  if (typing_state_ == kTypingAfterL && PressedNow('C')) {
    typing_state_ = kTypingAfterC;
  }
  if (typing_state_ == kTypingAfterC && PressedNow('D')) {
    typing_state_ = kTypingAfterD;
  }
  if (typing_state_ == kTypingAfterD && PressedNow(keyboards::kVkReturn)) {
    typing_state_ = kTypingAfterEnter;
  }
  if (typing_state_ == kTypingAfterEnter) {
    if (PressedNow('1')) {
      typing_line_ = 0;
      typing_state_ = kTypingTopLine;
    } else if (PressedNow('2')) {
      typing_line_ = 1;
      typing_state_ = kTypingBottomLine;
    }
  }
  // Enter is read in every tick, so that a press made before typing began does not end it.
  const bool enter = PressedNow(keyboards::kVkReturn);
  const bool typing = typing_state_ == kTypingTopLine || typing_state_ == kTypingBottomLine;
  if (typing && enter) {
    typing_state_ = kTypingIdle;
    typing_text_[typing_line_].clear();
    return;
  }
  if (!typing) {
    return;
  }
  // The character is the one whose code equals the virtual key: capitals for letters, digits for
  // digits, and "`" and "a" to "i" for the numeric block's digits.
  std::string& text = typing_text_[typing_line_];
  for (int key = kFirstTypedKey; key <= kLastTypedKey; ++key) {
    if (PressedNow(static_cast<uint8_t>(key))) {
      text.push_back(static_cast<char>(key));
      ports_.SendDisplayLine(ports_.LastPort(), typing_line_, text);
    }
  }
}

}  // namespace dravost
