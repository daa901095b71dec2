// A simulated keyboard for Velmora's tests, with its report lines read as they come.
//
// It is kbdsim on port PORT of a port folder of its own, which CORVANTA_PORT_DIR names while the
// object lives, or of another keyboard's folder.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace velmora::testing {

class KbdsimKeyboard {
 public:
  // Starts kbdsim with the options and waits for its "ready" line.
  KbdsimKeyboard(int port, const std::vector<std::string>& options);
  // The same on another port of the folder of BESIDE, which must outlive this one.
  KbdsimKeyboard(const KbdsimKeyboard& beside, int port, const std::vector<std::string>& options);

  // The next report line; nothing when kbdsim ended or the wait is over.
  std::optional<std::string> Report(std::chrono::milliseconds wait = std::chrono::seconds(5));

  // Every report line until kbdsim ends: its input closes, so it ends after its keys and linger.
  std::vector<std::string> ReportsUntilEnd();
  int Wait() { return kbdsim_.Wait(); }

  const std::string& PortDir() const { return port_dir_; }

 private:
  KbdsimKeyboard(std::string port_dir, int port, const std::vector<std::string>& options);

  std::optional<quorvant::testing::ScratchFolder> folder_;
  std::string port_dir_;
  std::optional<quorvant::testing::ScopedEnvironment> port_dir_variable_;
  quorvant::testing::ChildProcess kbdsim_;
};

}  // namespace velmora::testing
