#include "config/memory_writer/keyboard_memory_writer.h"

#include <QProgressBar>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "config/memory_writer/alpha2dec.h"
#include "config/memory_writer/dialog.h"
#include "config/memory_writer/keyboard_memory_map.h"
#include "config/message_pump/message_pump.h"
#include "keyboards/frames/memory_write_frame.h"

namespace velmora {
namespace {

// How long the first pass of a wait for an answer holds the program up.
constexpr std::chrono::microseconds kAnswerGlance(200);

}  // namespace

KeyboardMemoryWriter::KeyboardMemoryWriter(ModuleState& state, corvanta::CorvantaLibrary& corvanta,
                                           platform::MessageBox& message_box)
    : state_(state), corvanta_(corvanta), message_box_(message_box) {}

void KeyboardMemoryWriter::DownloadKeys(int key_count, QProgressBar& progress) {
  if (downloading_) {
    return;
  }
  // Without the port no frame can go out: that, not a silent keyboard, is what the user must fix.
  const int16_t port = state_.ComPort;
  if (port < 0 || port > kLastComPort || state_.PortOpen[port] != 1) {
    message_box_.Show(
        "The keyboard's port COM" + std::to_string(port) + " is not open. Nothing was downloaded.",
        platform::MessageBoxButtons::kOk);
    return;
  }
  downloading_ = true;
  MessagePump pump;
  download_pump_ = &pump;
  progress.setValue(0);
  progress.setMaximum(key_count - 1);
  Dialog notice(progress.window());
  notice.show();
  // The key and the address whose answer did not come.
  int failed_key = 0;
  int failed_address = 0;
  uint16_t slot = kFirstSlotAddress;
  for (int i = 0; i < key_count; ++i) {
    // The editor may change the key's text while this one waits for answers.
    const std::string text = state_.AsciiText[static_cast<std::size_t>(i)];
    const std::size_t length = std::min(text.size(), kKeySlotSize);
    uint16_t address = slot;
    bool answered = true;
    for (std::size_t j = 0; j < length && answered && state_.QuitFlag != 1; ++j) {
      answered = WriteKeyboardByte(static_cast<int16_t>(address), static_cast<uint8_t>(text[j]));
      ++address;
    }
    if (answered && length < kKeySlotSize && state_.QuitFlag != 1) {
      answered = WriteKeyboardByte(static_cast<int16_t>(address), 0);
      ++address;
    }
    if (state_.QuitFlag == 1) {
      break;
    }
    if (!answered) {
      failed_key = i + 1;
      failed_address = address - 1;
      break;
    }
    slot = static_cast<uint16_t>(slot + kKeySlotSize);
    progress.setValue(i);
  }
  notice.close();
  download_pump_ = nullptr;
  downloading_ = false;
  if (failed_key != 0) {
    std::fprintf(stderr, "velmora: no answer from the keyboard for key %d at address %d\n",
                 failed_key, failed_address);
    message_box_.Show("The keyboard did not answer for key " + std::to_string(failed_key) +
                          " at address " + std::to_string(failed_address) +
                          ". The download has stopped.",
                      platform::MessageBoxButtons::kOk);
  }
}

bool KeyboardMemoryWriter::WriteKeyboardByte(int16_t address, uint8_t value) {
  state_.PortBusy = 1;
  const bool answered = SendFrame(address, value) && AwaitAnswer();
  state_.PortBusy = 0;
  return answered;
}

bool KeyboardMemoryWriter::SendFrame(int16_t address, uint8_t value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<uint16_t>(address));
  const std::string_view digits(hex, 4);
  const auto high = static_cast<uint8_t>(Alpha2Dec(digits.substr(0, 2), 16, message_box_));
  const auto low = static_cast<uint8_t>(Alpha2Dec(digits.substr(2, 2), 16, message_box_));
  for (uint8_t byte : keyboards::MemoryWriteFrame(high, low, value)) {
    if (corvanta_.SputC(state_.ComPort, byte) == 0) {
      return false;
    }
  }
  return true;
}

bool KeyboardMemoryWriter::AwaitAnswer() {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  std::optional<MessagePump> own_pump;
  MessagePump& pump = download_pump_ != nullptr ? *download_pump_ : own_pump.emplace();
  bool first_pass = true;
  while (true) {
    // An answer that came while a nested dialog held the program up still counts.
    while (corvanta_.Sbuff(state_.ComPort) != 0) {
      if (corvanta_.SgetC(state_.ComPort) != 0) {
        return true;
      }
    }
    if (state_.QuitFlag == 1 || std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // A keyboard answers within a fraction of a millisecond: after the first round of window
    // events a short pause lets most answers in before a pass sleeps until the tick, which on a
    // busy machine comes late.
    if (first_pass) {
      pump.DoEvents();
      std::this_thread::sleep_for(kAnswerGlance);
      first_pass = false;
    } else {
      pump.WaitForEvents();
    }
  }
}

}  // namespace velmora
