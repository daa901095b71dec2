// The keyboard's end of a serial line: a pseudo-terminal whose other end is linked as COMn in a
// port folder, where Corvanta finds port n. The link goes when the object does.
#pragma once

#include <string>

namespace kbdsim {

class SimulatedLine {
 public:
  // Exits the program with a message when the line or the link cannot be made.
  SimulatedLine(const std::string& port_dir, int port);
  ~SimulatedLine();
  SimulatedLine(const SimulatedLine&) = delete;
  SimulatedLine& operator=(const SimulatedLine&) = delete;

  // The keyboard's side: what is written here arrives at the port, and what the port writes is
  // read here.
  int master() const { return master_; }
  const std::string& slave_path() const { return slave_path_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  std::string link_;
};

}  // namespace kbdsim
