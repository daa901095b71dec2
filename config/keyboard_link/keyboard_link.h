// Velmora's side of the serial line to the keyboard while an editor is open: choosing and opening
// the port, the receive loop that collects the keyboard's key-code frames, the lines written to the
// keyboard's display, and the echo that shows each pressed key in the editor and on the display, so
// that keys can be tested while they are set up.
//
// The receive loop is the outermost activity while the editor is open: every handler of the
// editor, a download of key texts included, runs nested inside its passes. It ends at the end of
// the pass that sees QuitFlag, and reads nothing from the port while PortBusy is 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/keyboard_link/echo_decision.h"
#include "config/module_state/module_state.h"
#include "config/service_control/keyboard_service_control.h"
#include "corvanta/client/corvanta_library.h"
#include "platform/message_box/message_box.h"

namespace velmora {

// The echo's display lines.
inline constexpr std::string_view kEchoTopLine = "<-------------->";
inline constexpr std::string_view kEchoKeyPrefix = "KEY -";

class KeyboardLink {
 public:
  KeyboardLink(ModuleState& state, corvanta::CorvantaLibrary& corvanta,
               platform::MessageBox& message_box, KeyboardServiceControl& service);

  // Closes COM1 to COM9, makes PORT (0 to 9) the port in use and opens it; a port that does not
  // open is told in the message box "Error Open COM" and its number.
  void SelectComPort(int16_t port);

  // Closes ComPort, which Velmora then no longer holds.
  void ClosePort();

  // True while the keyboard service keeps PORT: a process of the service runs and the port cannot
  // be held. A process of the service's name that leaves the port free (another program of that
  // name, a service on other ports) is no reason to leave the keyboard alone. A port that Velmora
  // holds is not the service's.
  bool ServiceKeepsPort(int16_t port);

  // Returns at once while the service keeps ComPort. Else opens ComPort unless it is open, and
  // collects frames and echoes keys until QuitFlag is 1.
  void RunReceiveLoop();

  // Writes TEXT (Windows-1252) onto display line 0 (top) or 1 (bottom) of the keyboard on ComPort;
  // any other line sends nothing.
  void SendDisplayLine(uint8_t line, std::string_view text);

  // The echo of a frame's text: a key number, or a key code that the Orinda table names.
  void EchoKeyPress(std::string_view frame);
  void EchoOrindaKeyPress(std::string_view frame);

 private:
  // Opens ComPort with the keyboards' line settings; true when it opened. A failure is told.
  bool OpenComPort();
  void SetPortOpen(int16_t port, int16_t open);
  void Echo(const EchoDecision& decision, std::string_view frame);
  // Sets display box LINE to TEXT, and the line goes out as the box's change sends it, also when
  // the box shows TEXT already.
  void SetDisplayBox(uint8_t line, std::string_view text);

  ModuleState& state_;
  corvanta::CorvantaLibrary& corvanta_;
  platform::MessageBox& message_box_;
  KeyboardServiceControl& service_;
};

}  // namespace velmora
