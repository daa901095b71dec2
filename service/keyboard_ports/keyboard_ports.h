// The keyboards' ports as the service holds them: the port of each keyboard model, which models
// are enabled, which ports the service opened and the one it opened last; the greeting of each
// keyboard when its port opens, the lines written to the keyboards' displays, and the ports whose
// line hung up, closed until their keyboard is back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "corvanta/client/corvanta_library.h"
#include "keyboards/models/keyboard_models.h"
#include "platform/message_box/message_box.h"

namespace dravost {

// The service's numbers of the models, for the places that mean one model; a model added to the
// table needs none.
inline constexpr int kRmx128 = keyboards::ServiceModelNumber(keyboards::ModelRow("RMX-128"));
inline constexpr int kRmx98 = keyboards::ServiceModelNumber(keyboards::ModelRow("RMX-98"));
inline constexpr int kRmx30 = keyboards::ServiceModelNumber(keyboards::ModelRow("RMX-30"));
inline constexpr int kOrinda450 = keyboards::ServiceModelNumber(keyboards::ModelRow("Orinda 450"));

// Lets the window events that are waiting run: the service passes Qt's processEvents.
using HandleWindowEvents = std::function<void()>;

// Told the port whose line was found hung up, once the port is closed.
using HangUpNotice = std::function<void(int16_t port)>;

class KeyboardPorts {
 public:
  KeyboardPorts(
      corvanta::CorvantaLibrary& corvanta, platform::MessageBox& message_box,
      HandleWindowEvents handle_window_events = [] {});

  // Models that name no row and ports outside 0 to 20 read as 0 and are not set.
  int16_t PortOfModel(int model) const;
  void SetPortOfModel(int model, int16_t port);
  bool ModelEnabled(int model) const;
  void EnableModel(int model);
  bool PortOpen(int16_t port) const;
  int16_t LastPort() const { return last_port_; }

  // Writes the text on line 0 (top) or 1 (bottom) of the display at port; any other line sends
  // nothing, and so does a port that is not open. When the writes to an opened port start or stop
  // failing, a log line says so; a write that fails because the line hung up closes the port, as
  // TakeByte does.
  void SendDisplayLine(int16_t port, uint8_t line, std::string_view text);

  // Opens and greets the port of every enabled model, once for models that share a port; a port
  // that cannot open, or one opened already, is reported in a message box and the next model
  // follows. STOPPING, when given, is asked before each model: once the service is stopping
  // (a stop request came while a box was open), no further port is opened.
  void OpenKeyboardPorts(const std::function<bool()>& stopping = nullptr);

  // The byte that waits first on the port; nothing when none waits, as on a port that is not open.
  // Never waits itself. A port whose line has hung up is closed, logged once and told to the
  // hang-up notice, and waits for ReopenGonePorts.
  std::optional<uint8_t> TakeByte(int16_t port);

  // Closes the port of every model that the service opened, in model order, and notes it closed;
  // no port waits to be opened again after it.
  void CloseKeyboardPorts();

  // Whether TakeByte has something to do on a port that it is asked about now, the open port of an
  // enabled model or one closed when its line hung up: a byte waits, or the line hung up. The
  // check keeps a list of its own of those ports, made now, so that another thread may call it
  // while this object goes on (Corvanta's calls may come from any thread); make it again when the
  // models' ports change. It never waits, and is only good while the ports stay open or wait to be
  // opened again.
  std::function<bool()> ByteWaitingCheck() const;

  // Who is told of each hang-up; nobody when null.
  void NotifyHangUps(HangUpNotice notice) { hang_up_notice_ = std::move(notice); }
  // Whether a port closed when its line hung up waits to be opened again.
  bool AnyPortGone() const;
  // Tries to open each port closed when its line hung up, and greets the keyboard on each one
  // that opens, as at the start; the others wait for the next try. Shows no message.
  void ReopenGonePorts();

 private:
  static constexpr int kMaxPort = 20;

  void NoteDisplayWrite(int16_t port, bool written);
  // The timeout for reads and the greeting on a port just opened.
  void GreetKeyboard(int16_t port);
  // True when the open port's line has hung up and the port is closed now.
  bool CloseIfHungUp(int16_t port);

  corvanta::CorvantaLibrary& corvanta_;
  platform::MessageBox& message_box_;
  HandleWindowEvents handle_window_events_;
  std::array<int16_t, keyboards::kModelCount + 1> port_of_model_{};
  std::array<bool, keyboards::kModelCount + 1> model_enabled_{};
  std::array<bool, kMaxPort + 1> port_open_{};
  std::array<bool, kMaxPort + 1> display_write_failed_{};
  std::array<bool, kMaxPort + 1> port_gone_{};
  int16_t last_port_ = 0;
  HangUpNotice hang_up_notice_;
};

}  // namespace dravost
