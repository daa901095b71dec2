#include "service/keyboard_ports/keyboard_ports.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dravost {

namespace {

bool IsModel(int model) {
  return keyboards::ServiceModel(model) != nullptr;
}

}  // namespace

KeyboardPorts::KeyboardPorts(corvanta::CorvantaLibrary& corvanta, platform::MessageBox& message_box,
                             HandleWindowEvents handle_window_events)
    : corvanta_(corvanta),
      message_box_(message_box),
      handle_window_events_(std::move(handle_window_events)) {}

int16_t KeyboardPorts::PortOfModel(int model) const {
  return IsModel(model) ? port_of_model_[model] : 0;
}

void KeyboardPorts::SetPortOfModel(int model, int16_t port) {
  if (IsModel(model) && port >= 0 && port <= kMaxPort) {
    port_of_model_[model] = port;
  }
}

bool KeyboardPorts::ModelEnabled(int model) const {
  return IsModel(model) && model_enabled_[model];
}

void KeyboardPorts::EnableModel(int model) {
  if (IsModel(model)) {
    model_enabled_[model] = true;
  }
}

bool KeyboardPorts::PortOpen(int16_t port) const {
  return port >= 0 && port <= kMaxPort && port_open_[port];
}

void KeyboardPorts::OpenKeyboardPorts(const std::function<bool()>& stopping) {
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    if (stopping && stopping()) {
      return;
    }
    if (!model_enabled_[model]) {
      continue;
    }
    const int16_t port = port_of_model_[model];
    if (port_open_[port]) {
      message_box_.Show("Port COM#" + std::to_string(port) + " Allready Opened",
                        platform::MessageBoxButtons::kOk);
      continue;
    }
    if (corvanta_.OpenPort(port, 9600, 'n', 8, 1) != 1) {
      message_box_.Show("Error Open COM" + std::to_string(port), platform::MessageBoxButtons::kOk);
      continue;
    }
    port_open_[port] = true;
    last_port_ = port;
    GreetKeyboard(port);
  }
}

void KeyboardPorts::GreetKeyboard(int16_t port) {
  corvanta_.SetTimeout(port, 0);
  SendDisplayLine(port, 0, "RMX - Keyboard");
  SendDisplayLine(port, 1, "Initialized");
}

std::optional<uint8_t> KeyboardPorts::TakeByte(int16_t port) {
  if (corvanta_.Sbuff(port) == 0) {
    CloseIfHungUp(port);
    return std::nullopt;
  }
  return corvanta_.SgetC(port);
}

std::function<bool()> KeyboardPorts::ByteWaitingCheck() const {
  std::vector<int16_t> ports;
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    const int16_t port = port_of_model_[model];
    if (model_enabled_[model] && (port_open_[port] || port_gone_[port]) &&
        std::find(ports.begin(), ports.end(), port) == ports.end()) {
      ports.push_back(port);
    }
  }
  // The hang-up is asked only of a port where no byte waits, and asks the device nothing.
  return [&corvanta = corvanta_, ports] {
    return std::any_of(ports.begin(), ports.end(), [&](int16_t port) {
      return corvanta.Sbuff(port) != 0 || corvanta.PortHungUp(port) != 0;
    });
  };
}

void KeyboardPorts::CloseKeyboardPorts() {
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    const int16_t port = port_of_model_[model];
    if (port_open_[port]) {
      corvanta_.ClosePort(port);
      port_open_[port] = false;
    }
  }
  port_gone_.fill(false);
}

}  // namespace dravost
