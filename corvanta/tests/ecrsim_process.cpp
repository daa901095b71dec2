/*
 * Runs the ecrsim program as a child process on one port of the test's folder, and records what it
 * reports and what the library shows. The Ecrsim constructor starts the child, waits for its
 * "ready: " line, then starts a reader thread that appends each report line to lines_ under mutex_
 * and wakes waiters on reported_. Only after that is the port opened through the library. The
 * queries first wait in Settle until both the report count and the size of the dump file stop
 * changing. The destructor closes the port, then stops the child, which ends the reader's loop so
 * it can be joined. RecordingHost registers itself as context for both library sinks and keeps
 * what they deliver under its own mutex.
 */
#include "corvanta/tests/ecrsim_process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "corvanta/corvanta.h"

namespace corvanta::testing {

namespace {

// The test's own arguments come first, and the port folder, port number and dump path are appended
// after them.
std::vector<std::string> WithPort(const PortFolder& folder, int16_t port, const std::string& dump,
                                  std::vector<std::string> arguments) {
  arguments.insert(arguments.end(),
                   {"--port-dir", folder.Path(), "--port", std::to_string(port), "--dump", dump});
  return arguments;
}

}  // namespace

Ecrsim::Ecrsim(const PortFolder& folder, int16_t port, std::vector<std::string> arguments)
    : port_(port),
      dump_(folder.Path() + "/received" + std::to_string(port)),
      process_(quorvant::testing::BuiltProgram("bin", "ecrsim"),
               WithPort(folder, port, dump_, std::move(arguments))) {
  std::optional<std::string> ready = process_.ReadLine();
  // ecrsim is only usable once its first line starts with "ready: ". Anything else, or no output
  // at all, fails the test at construction.
  if (!ready || ready->rfind("ready: ", 0) != 0) {
    throw std::runtime_error("ecrsim did not start: " + ready.value_or("no output"));
  }
  reader_ = std::thread(&Ecrsim::ReadReports, this);
  // OpenPort must return 1 to count as success.
  if (OpenPort(port, 9600, 'n', 8, 1) != 1) {
    throw std::runtime_error("cannot open the port of ecrsim");
  }
}

Ecrsim::~Ecrsim() {
  ClosePort(port_);
  // Ending ecrsim ends its output, and so the reader.
  process_.Stop();
  reader_.join();
}

void Ecrsim::ReadReports() {
  // The loop ends only when ReadLine gives nothing back, which happens when the child's output
  // ends.
  while (std::optional<std::string> line = process_.ReadLine(std::chrono::hours(1))) {
    std::lock_guard lock(mutex_);
    lines_.push_back(*line);
    reported_.notify_all();
  }
}

size_t Ecrsim::DumpSize() const {
  std::error_code error;
  // The error_code overload does not throw. Before the dump file exists it returns the error
  // value, which still compares equal between snapshots.
  return std::filesystem::file_size(dump_, error);
}

void Ecrsim::Settle() const {
  auto snapshot = [this] {
    std::lock_guard lock(mutex_);
    return std::make_pair(lines_.size(), DumpSize());
  };
  // Sleeps 100 ms between snapshots and returns on the first pair that matches, so each call takes
  // at least 100 ms.
  for (auto before = snapshot();;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto after = snapshot();
    if (after == before) {
      return;
    }
    before = after;
  }
}

std::string Ecrsim::Received() const {
  Settle();
  std::ifstream file(dump_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> Ecrsim::Reported(const std::string& prefix) const {
  Settle();
  std::lock_guard lock(mutex_);
  std::vector<std::string> found;
  for (const std::string& line : lines_) {
    if (line.rfind(prefix, 0) == 0) {
      found.push_back(line.substr(prefix.size()));
    }
  }
  return found;
}

// count reads lines_ without locking, so it is only called while mutex_ is held.
size_t Ecrsim::ReportCount(const std::string& prefix, size_t expected) {
  auto count = [&] {
    size_t found = 0;
    for (const std::string& line : lines_) {
      found += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return found;
  };
  {
    std::unique_lock lock(mutex_);
    // Waits at most 5 s for expected lines. It then settles and counts again, so lines that arrive
    // after the expected ones are still counted.
    reported_.wait_for(lock, std::chrono::seconds(5), [&] { return count() >= expected; });
  }
  Settle();
  std::lock_guard lock(mutex_);
  return count();
}

// Unlike the other queries, this returns on the first matching line without waiting for the line
// to go quiet.
bool Ecrsim::WaitForReport(const std::string& prefix, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return reported_.wait_for(lock, wait, [&] {
    for (const std::string& line : lines_) {
      if (line.rfind(prefix, 0) == 0) {
        return true;
      }
    }
    return false;
  });
}

RecordingHost::RecordingHost() {
  // this is passed as the context that the static callbacks cast back.
  CorvantaSetWindowTextSink(&RecordingHost::OnWindowText, this);
  CorvantaSetMessageBoxSink(&RecordingHost::OnMessageBox, this);
}

RecordingHost::~RecordingHost() {
  // Clears both sinks so the library keeps no pointer to the destroyed host.
  CorvantaSetWindowTextSink(nullptr, nullptr);
  CorvantaSetMessageBoxSink(nullptr, nullptr);
}

void RecordingHost::OnWindowText(void* context, CorvantaWindow window, const char* text) {
  auto* host = static_cast<RecordingHost*>(context);
  // The library may call back from several threads at once, as in the two-thread tests.
  std::lock_guard lock(host->mutex_);
  host->texts_.push_back({window, text});
}

void RecordingHost::OnMessageBox(void* context, const char* text, const char* caption,
                                 uint32_t code_page) {
  auto* host = static_cast<RecordingHost*>(context);
  std::lock_guard lock(host->mutex_);
  host->boxes_.push_back({text, caption, code_page});
}

std::vector<RecordingHost::WindowText> RecordingHost::Texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

std::vector<std::string> RecordingHost::TextsOf(CorvantaWindow window) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const WindowText& text : texts_) {
    if (text.window == window) {
      texts.push_back(text.text);
    }
  }
  return texts;
}

std::vector<RecordingHost::Box> RecordingHost::Boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

void RecordingHost::Clear() {
  std::lock_guard lock(mutex_);
  texts_.clear();
  boxes_.clear();
}

}  // namespace corvanta::testing
