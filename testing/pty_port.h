// A pseudo-terminal standing in for a serial device.
//
// Its slave is linked as COMn in a temporary port folder, which CORVANTA_PORT_DIR names while the
// object lives. The test talks through the master as the keyboard would.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace quorvant::testing {

class PtyPort {
 public:
  explicit PtyPort(int16_t port = 1);

  const std::string& PortDir() const { return port_dir_; }
  const std::string& SlavePath() const { return line_.SlavePath(); }
  // A descriptor of the slave that the test keeps open (in raw mode), for looking at its settings.
  int Slave() const { return line_.Slave(); }

  // Links this pseudo-terminal as COMn too.
  void Link(int16_t port);

  // Puts bytes on the line towards the port and, unless told not to, waits until they are in the
  // port's input queue.
  void Send(std::string_view bytes, bool until_queued = true) const;

  // The bytes that arrive from the port until count have come or the wait is over.
  std::string Receive(size_t count,
                      std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) const;

  // Closes the keyboard's end of the line, as when a cable is pulled.
  void HangUp() { line_.HangUp(); }

  // Fills the line towards the keyboard until it takes no more, as a keyboard that stopped
  // reading leaves it.
  void Clog() const;

  // Everything that arrives from the port until the line stays quiet for quiet.
  std::string ReceiveAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) const;

  // Everything the port has sent up to now. An end marker is written on the port's own side of the
  // line, after whatever the port wrote before; what arrives ahead of it is given, so that
  // "nothing was sent" is known when the marker comes, not when a time has passed. When the marker
  // does not come, what arrived is given with " (no end marker)" after it.
  std::string SentUntilNow() const;

 private:
  ScratchFolder folder_;
  std::string port_dir_ = folder_.Path();
  ScopedEnvironment port_dir_variable_{"CORVANTA_PORT_DIR", port_dir_.c_str()};
  tools::PtyLine line_;
};

}  // namespace quorvant::testing
