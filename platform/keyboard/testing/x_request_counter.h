// Counts the X requests that the other clients of the X server at $DISPLAY make, through the
// server's RECORD extension, so that a test or a benchmark can tell what a backend asks of the
// server: whether an idle query makes a request at all, how many round trips typing takes.
//
//   auto counter = platform::XRequestCounter::Start(error);
//   ... let the backend work ...
//   std::vector<platform::XRequest> made = counter->Take();
//
// Like XFocusWindow, this header includes no X header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct XRequest {
  uint8_t major = 0;         // the request's opcode, or the extension's for an extension request
  uint8_t minor = 0;         // an extension request's own opcode
  unsigned long client = 0;  // the client's resource-id base, which tells clients apart
  bool fake_input = false;   // an XTest FakeInput: one synthesised key event, no reply
};

class XRequestCounter {
 public:
  // Nothing, with the reason in error, when the server has no RECORD extension.
  static std::unique_ptr<XRequestCounter> Start(std::string& error);
  ~XRequestCounter();
  XRequestCounter(const XRequestCounter&) = delete;
  XRequestCounter& operator=(const XRequestCounter&) = delete;

  // Every request that other clients made since Start or the last Take and that the server had
  // handled when Take was called, in the order the server handled them.
  std::vector<XRequest> Take();

 private:
  struct Connections;
  explicit XRequestCounter(std::unique_ptr<Connections> connections);

  std::unique_ptr<Connections> connections_;
};

}  // namespace platform
