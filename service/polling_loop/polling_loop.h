// The service's main loop, run one tick of the 1 ms polling timer at a time.
//
// A tick watches the display-typing key sequence and lets every second press of the Insert key
// toggle the service window. It reads at most one byte from the port of each enabled keyboard model
// and dispatches every complete key-code frame. The service window drives PollTick from its timer;
// tests drive it tick by tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "keyboards/frames/key_code_frame.h"
#include "platform/keyboard/keyboard_input.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/polling_loop/service_window_control.h"

namespace dravost {

// Steps of the display-typing key sequence L, C, D, Enter, then 1 (top line) or 2 (bottom line).
inline constexpr uint8_t kTypingIdle = 0;
inline constexpr uint8_t kTypingAfterL = 1;
inline constexpr uint8_t kTypingAfterC = 2;
inline constexpr uint8_t kTypingAfterD = 3;
inline constexpr uint8_t kTypingAfterEnter = 4;
inline constexpr uint8_t kTypingTopLine = 11;
inline constexpr uint8_t kTypingBottomLine = 12;

// Steps of the Insert key's toggle.
inline constexpr uint8_t kInsertIdle = 0;
inline constexpr uint8_t kInsertOn = 1;
inline constexpr uint8_t kInsertOffAgain = 2;

class PollingLoop {
 public:
  PollingLoop(KeyboardPorts& ports, KeyDispatch& dispatch, platform::KeyboardInput& input,
              ServiceWindowControl& window);

  // One tick. Never blocks: the ports are asked what waits before a byte is taken.
  void PollTick();

  uint8_t TypingState() const { return typing_state_; }
  uint8_t TypingLine() const { return typing_line_; }
  // The text typed so far on line index - 1; index 1 or 2, anything else gives the empty text.
  const std::string& TypingText(int index) const;
  uint8_t InsertState() const { return insert_state_; }
  bool WindowShown() const { return window_shown_; }

  // The frame collection of a model; a number that names none reads as no frame.
  bool InFrame(int model) const;
  const std::string& FrameBuffer(int model) const;

  // Drops the frames collected from the port's models: its line went away, and the rest of a
  // frame cut off there never comes.
  void ForgetFramesOn(int16_t port);

 private:
  void WatchTypingSequence();
  void ToggleWindowOnInsert();
  void ReadKeyFrames();
  // Whether the key is down now and was pressed since its previous query.
  bool PressedNow(uint8_t virtual_key);

  KeyboardPorts& ports_;
  KeyDispatch& dispatch_;
  platform::KeyboardInput& input_;
  ServiceWindowControl& window_;

  uint8_t typing_state_ = kTypingIdle;
  uint8_t typing_line_ = 0;
  std::array<std::string, 2> typing_text_;
  uint8_t insert_state_ = kInsertIdle;
  bool window_shown_ = false;
  std::array<keyboards::KeyCodeFrameCollector, keyboards::kModelCount + 1> frames_;
  bool in_tick_ = false;
};

}  // namespace dravost
