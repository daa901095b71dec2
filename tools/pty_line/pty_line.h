// A serial line made of a pseudo-terminal, for the simulated keyboard, the tests and the
// benchmarks.
//
// The slave end is the device that a port opens, linked as COMn in a port folder where Corvanta
// finds port n; the master end is the keyboard's. The links go when the object does.
#pragma once

#include <string>
#include <vector>

namespace tools {

class PtyLine {
 public:
  // Opens the pair; throws std::runtime_error when it cannot. The slave is held open, so that the
  // master never sees the line hang up while a port closes and opens, and raw, so that nothing
  // echoes before a port sets the line up.
  PtyLine();
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  // The keyboard's side: what is written here arrives at the port, and what the port writes is
  // read here; -1 after HangUp.
  int Master() const { return master_; }
  // The descriptor of the slave that the line holds.
  int Slave() const { return slave_; }
  const std::string& SlavePath() const { return slave_path_; }

  // Links the slave as COMn in port_dir, which is made when missing; a link left there by an
  // earlier run is replaced in one step. Throws std::runtime_error when COMn is there and is no
  // link, or when the link cannot be made.
  void Link(const std::string& port_dir, int port);

  // Closes the keyboard's end of the line, as when a cable is pulled.
  void HangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  std::vector<std::string> links_;
};

}  // namespace tools
