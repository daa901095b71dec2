#include "config/testing/kbdsim_keyboard.h"

#include <stdexcept>

namespace velmora::testing {
namespace {

std::vector<std::string> Arguments(const std::string& port_dir, int port,
                                   const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {"--port-dir", port_dir, "--port", std::to_string(port)};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return arguments;
}

}  // namespace

KbdsimKeyboard::KbdsimKeyboard(int port, const std::vector<std::string>& options)
    : KbdsimKeyboard("", port, options) {}

KbdsimKeyboard::KbdsimKeyboard(const KbdsimKeyboard& beside, int port,
                               const std::vector<std::string>& options)
    : KbdsimKeyboard(beside.port_dir_, port, options) {}

KbdsimKeyboard::KbdsimKeyboard(std::string port_dir, int port,
                               const std::vector<std::string>& options)
    : folder_(port_dir.empty() ? std::make_optional<quorvant::testing::ScratchFolder>()
                               : std::nullopt),
      port_dir_(folder_ ? (folder_->Path() / "ports").string() : std::move(port_dir)),
      port_dir_variable_(folder_ ? std::make_optional<quorvant::testing::ScopedEnvironment>(
                                       "CORVANTA_PORT_DIR", port_dir_.c_str())
                                 : std::nullopt),
      kbdsim_(quorvant::testing::BuiltProgram("bin", "kbdsim"),
              Arguments(port_dir_, port, options)) {
  const std::optional<std::string> ready = kbdsim_.ReadLine();
  if (!ready || !ready->starts_with("ready: COM")) {
    throw std::runtime_error("kbdsim did not start: " + ready.value_or("(nothing)"));
  }
}

std::optional<std::string> KbdsimKeyboard::Report(std::chrono::milliseconds wait) {
  return kbdsim_.ReadLine(wait);
}

std::vector<std::string> KbdsimKeyboard::ReportsUntilEnd() {
  kbdsim_.CloseInput();
  std::vector<std::string> reports;
  while (std::optional<std::string> report = kbdsim_.ReadLine()) {
    reports.push_back(*report);
  }
  return reports;
}

}  // namespace velmora::testing
