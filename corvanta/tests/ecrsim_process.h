// A simulated cash register for the tests, and a host that records what the library shows.
//
// The register is tools/ecrsim on its own pseudo-terminal, linked as COMn in the test's port
// folder, with the port opened through the library. The host records the window texts and message
// boxes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "corvanta/corvanta_host.h"
#include "testing/child_process.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace corvanta::testing {

using quorvant::testing::ChildProcess;

// A port folder for the test, named by CORVANTA_PORT_DIR while it lives.
class PortFolder {
 public:
  const std::string& Path() const { return path_; }

 private:
  quorvant::testing::ScratchFolder folder_;
  std::string path_ = folder_.Path();
  quorvant::testing::ScopedEnvironment variable_{"CORVANTA_PORT_DIR", path_.c_str()};
};

class Ecrsim {
 public:
  // Starts ecrsim on port with the arguments, waits until its link is in place and opens the port
  // at 9600 baud; the port is closed and ecrsim stopped when the object goes.
  Ecrsim(const PortFolder& folder, int16_t port, std::vector<std::string> arguments = {});
  ~Ecrsim();
  Ecrsim(const Ecrsim&) = delete;
  Ecrsim& operator=(const Ecrsim&) = delete;

  int16_t Port() const { return port_; }
  // Every byte that ecrsim received, once the line has been quiet for a moment.
  std::string Received() const;
  // Its report lines that start with prefix, without the prefix, once the line has been quiet for
  // a moment.
  std::vector<std::string> Reported(const std::string& prefix) const;
  // The number of report lines that start with prefix: once there are expected of them (or five
  // seconds passed) and the line has been quiet for a moment.
  size_t ReportCount(const std::string& prefix, size_t expected);
  // Waits until a report line starts with prefix; false after the wait.
  bool WaitForReport(const std::string& prefix,
                     std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

 private:
  void ReadReports();
  // Waits until neither the received bytes nor the reports have changed for a moment. Nothing
  // marks the end of what the library sent ecrsim, so a quiet line is the only sign of it.
  void Settle() const;
  size_t DumpSize() const;

  int16_t port_;
  std::string dump_;
  ChildProcess process_;
  mutable std::mutex mutex_;
  std::condition_variable reported_;
  std::vector<std::string> lines_;
  std::thread reader_;
};

// Registers window-text and message-box sinks that record what they get, while it lives.
class RecordingHost {
 public:
  struct WindowText {
    CorvantaWindow window;
    std::string text;
    friend bool operator==(const WindowText&, const WindowText&) = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowText& text) {
      return out << text.window << ": \"" << text.text << '"';
    }
  };
  struct Box {
    std::string text;
    std::string caption;
    uint32_t code_page;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& box) {
      return out << '"' << box.text << "\" / \"" << box.caption << "\" (" << box.code_page << ')';
    }
  };

  RecordingHost();
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::vector<WindowText> Texts() const;
  // The texts of one window, in order.
  std::vector<std::string> TextsOf(CorvantaWindow window) const;
  std::vector<Box> Boxes() const;
  void Clear();

 private:
  static void OnWindowText(void* context, CorvantaWindow window, const char* text);
  static void OnMessageBox(void* context, const char* text, const char* caption,
                           uint32_t code_page);

  mutable std::mutex mutex_;
  std::vector<WindowText> texts_;
  std::vector<Box> boxes_;
};

}  // namespace corvanta::testing
