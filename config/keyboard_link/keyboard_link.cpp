#include "config/keyboard_link/keyboard_link.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "config/message_pump/message_pump.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/key_code_frame.h"
#include "keyboards/frames/key_code_number.h"
#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

// 9600 baud, no parity, 8 data bits, 1 stop bit, as every keyboard talks.
constexpr uint32_t kBaud = 9600;
constexpr char kParity = 'n';
constexpr uint32_t kDataBits = 8;
constexpr uint32_t kStopBits = 1;

// How long a lit key stays lit; the whole program waits meanwhile.
constexpr std::chrono::milliseconds kEchoPause(80);

}  // namespace

KeyboardLink::KeyboardLink(ModuleState& state, corvanta::CorvantaLibrary& corvanta,
                           platform::MessageBox& message_box, KeyboardServiceControl& service)
    : state_(state), corvanta_(corvanta), message_box_(message_box), service_(service) {}

void KeyboardLink::SelectComPort(int16_t port) {
  for (int16_t p = 1; p <= kLastComPort; ++p) {
    corvanta_.ClosePort(p);
    state_.PortOpen[p] = 0;
  }
  state_.ComPort = port;
  if (OpenComPort()) {
    corvanta_.SetTimeout(state_.ComPort, 1);
  }
}

void KeyboardLink::ClosePort() {
  corvanta_.ClosePort(state_.ComPort);
  SetPortOpen(state_.ComPort, 0);
}

bool KeyboardLink::ServiceKeepsPort(int16_t port) {
  if (port >= 0 && port <= kLastComPort && state_.PortOpen[port] == 1) {
    return false;
  }
  if (!service_.IsProcessRunning(kServiceProcessName)) {
    return false;
  }
  // Holding the port for a moment is the one way to learn whether another process holds it.
  if (corvanta_.OpenPort(port, kBaud, kParity, kDataBits, kStopBits) != 1) {
    return true;
  }
  corvanta_.ClosePort(port);
  return false;
}

bool KeyboardLink::OpenComPort() {
  const int16_t port = state_.ComPort;
  if (corvanta_.OpenPort(port, kBaud, kParity, kDataBits, kStopBits) == 1) {
    SetPortOpen(port, 1);
    return true;
  }
  message_box_.Show("Error Open COM" + std::to_string(port), platform::MessageBoxButtons::kOk);
  SetPortOpen(port, 0);
  return false;
}

void KeyboardLink::SetPortOpen(int16_t port, int16_t open) {
  if (port >= 0 && port <= kLastComPort) {
    state_.PortOpen[port] = open;
  }
}

void KeyboardLink::RunReceiveLoop() {
  if (ServiceKeepsPort(state_.ComPort)) {
    return;
  }
  const int16_t port = state_.ComPort;
  if (port < 0 || port > kLastComPort || state_.PortOpen[port] == 0) {
    if (OpenComPort()) {
      corvanta_.SetTimeout(port, 0);
    }
  }
  // The frame being collected belongs to this loop; one that never ends is dropped at the
  // collector's limit.
  keyboards::KeyCodeFrameCollector collector;
  MessagePump pump;
  bool read = false;
  do {
    // The handlers run here, between two reads. After a byte the next one is looked for at once;
    // an idle pass sleeps until an event comes or the tick.
    if (read) {
      pump.DoEvents();
    } else {
      pump.WaitForEvents();
    }
    read = state_.PortBusy != 1 && corvanta_.Sbuff(state_.ComPort) != 0;
    if (read) {
      const std::optional<std::string> frame = collector.Add(corvanta_.SgetC(state_.ComPort));
      state_.InFrame = collector.InFrame() ? 1 : 0;
      if (frame) {
        if (FactsOf(static_cast<KeyboardModel>(state_.KeyboardType)).key_codes ==
            keyboards::KeyCodes::kAsSent) {
          EchoKeyPress(*frame);
        } else if (*frame != "EXI") {
          EchoOrindaKeyPress(*frame);
        }
      }
    }
  } while (state_.QuitFlag != 1);
}

void KeyboardLink::SendDisplayLine(uint8_t line, std::string_view text) {
  const std::optional<std::string> frame = keyboards::DisplayLineFrame(line, text);
  if (!frame) {
    return;
  }
  // STX and the line byte one by one, then the text with its ETX.
  corvanta_.SputC(state_.ComPort, static_cast<uint8_t>((*frame)[0]));
  corvanta_.SputC(state_.ComPort, static_cast<uint8_t>((*frame)[1]));
  corvanta_.SputS(state_.ComPort, frame->substr(2));
}

void KeyboardLink::EchoKeyPress(std::string_view frame) {
  Echo(RmxEchoDecision(frame), frame);
}

void KeyboardLink::EchoOrindaKeyPress(std::string_view frame) {
  Echo(OrindaEchoDecision(frame), frame);
}

void KeyboardLink::Echo(const EchoDecision& decision, std::string_view frame) {
  switch (decision.kind) {
    case EchoDecision::Kind::kIgnore:
      return;
    case EchoDecision::Kind::kStatus:
      if (state_.StatusLabel) {
        state_.StatusLabel->setText(platform::FromAnsi(frame));
      }
      return;
    case EchoDecision::Kind::kEcho:
      break;
  }
  const QPointer<KeyButtonControl> button =
      decision.key ? state_.KeyButton[*decision.key] : QPointer<KeyButtonControl>();
  const uint32_t color = button ? button->BackColor() : 0;
  if (button) {
    button->SetBackColor(kHighlightColor);
  }
  const std::string bottom =
      std::string(kEchoKeyPrefix) + std::string(keyboards::TrimBlanks(frame));
  // Setting a display box makes the editor send its line too, so each line goes out twice.
  SetDisplayBox(0, kEchoTopLine);
  SetDisplayBox(1, bottom);
  SendDisplayLine(0, kEchoTopLine);
  SendDisplayLine(1, bottom);
  MessagePump::DoEvents();
  std::this_thread::sleep_for(kEchoPause);
  if (button) {
    button->SetBackColor(color);
  }
  MessagePump::DoEvents();
}

void KeyboardLink::SetDisplayBox(uint8_t line, std::string_view text) {
  QLineEdit* box = state_.DisplayBox[line];
  if (box == nullptr) {
    return;
  }
  // A box that already shows the text reports no change, yet the keyboard gets the line all the
  // same: a key pressed twice is echoed twice.
  const QString before = box->text();
  box->setText(platform::FromAnsi(text));
  if (box->text() == before) {
    SendDisplayLine(line, platform::ToAnsi(before));
  }
}

}  // namespace velmora
