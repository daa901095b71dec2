// The serial-device layer on Linux: a tty driven through termios, opened in raw mode and held by
// this process alone (an flock that another process fails to get and, on a real tty, TIOCEXCL).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corvanta/corvanta_host.h"
#include "corvanta/src/serial_device.h"

namespace corvanta {

// The folder of the COMn links when CORVANTA_PORT_DIR is not set.
inline constexpr const char* kDefaultPortDir = CORVANTA_DEFAULT_PORT_DIR;

// Port n's device: the link COMn in the port folder (CORVANTA_PORT_DIR, else kDefaultPortDir)
// when it exists, else /dev/ttyS(n-1).
std::string PortDevicePath(int16_t port);

// Opens PortDevicePath(port); the port table's opener.
std::unique_ptr<SerialDevice> OpenTermiosDevice(int16_t port);

// Opens the tty at path; null when it is missing, cannot be opened or is held elsewhere.
std::unique_ptr<SerialDevice> OpenTermiosDevicePath(const std::string& path);

}  // namespace corvanta
