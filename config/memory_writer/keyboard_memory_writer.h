// The keyboard-memory writer behind "Download Keys" of the RMX editors.
//
// The ASCII-mode text of each key goes into its slot of the keyboard's memory, one byte per
// MemoryWriteFrame. Each frame goes out only after the keyboard has answered the one before.
//
// The waits for the answers let the window events run, so the editor stays usable during a
// download; QuitFlag (the editor closing) ends the wait and the download, and PortBusy keeps the
// receive loop off the port while an answer is awaited. While a download runs, a second one does
// nothing, and the editors make no mode or handshake change (Downloading()).
#pragma once

#include <chrono>
#include <cstdint>

#include "config/module_state/module_state.h"
#include "corvanta/client/corvanta_library.h"
#include "platform/message_box/message_box.h"

class QProgressBar;

namespace velmora {

class MessagePump;

class KeyboardMemoryWriter {
 public:
  // How long WriteKeyboardByte waits for the keyboard's answer.
  static constexpr std::chrono::seconds kAnswerWait{2};

  KeyboardMemoryWriter(ModuleState& state, corvanta::CorvantaLibrary& corvanta,
                       platform::MessageBox& message_box);

  // Writes the texts of keys 1 to KEY_COUNT, the model's keys, in key order, showing the notice
  // Dialog over PROGRESS's window and the key written last in PROGRESS (0 to KEY_COUNT - 1). A text
  // longer than its slot is written as its first 16 characters. A keyboard that does not answer
  // ends the download with a message box that names the key and the address; a port that is not
  // open is told before anything is sent.
  void DownloadKeys(int key_count, QProgressBar& progress);

  // Writes VALUE at ADDRESS of the keyboard's memory and waits for the answer, a byte other than
  // 0x00, at most kAnswerWait; true when it came. False at once when the frame cannot be sent (the
  // port is not open), and when QuitFlag ends the wait.
  bool WriteKeyboardByte(int16_t address, uint8_t value);

  bool Downloading() const { return downloading_; }

 private:
  bool SendFrame(int16_t address, uint8_t value);
  bool AwaitAnswer();

  ModuleState& state_;
  corvanta::CorvantaLibrary& corvanta_;
  platform::MessageBox& message_box_;
  bool downloading_ = false;
  // The tick of the running download: its waits share one that runs on, so that an answer is
  // looked for half a tick after it came on average, not a whole tick.
  MessagePump* download_pump_ = nullptr;
};

}  // namespace velmora
