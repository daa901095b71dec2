#include "platform/keyboard/testing/x_request_counter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/keyboard/open_x_display.h"

namespace platform {
namespace {

// The name that the counter's first marker request carries; no other client asks for it. Xlib
// keeps the atom, so later markers are the GetInputFocus of an XSync by the client that asked for
// it. A marker has a reply: the server hands over what it recorded only when it sends a client
// something.
constexpr std::string_view kMarkName = "QUORVANT_REQUEST_COUNTER_MARK";

constexpr uint8_t kXTestFakeInput = 2;

}  // namespace

struct XRequestCounter::Connections {
  Display* control = nullptr;
  Display* data = nullptr;
  XRecordContext context = 0;
  int xtest_major = -1;
  // Filled by the callback while Take reads the recorded data; the requests up to the marker are
  // Take's, those after it the next Take's.
  std::vector<XRequest> recorded;
  std::optional<size_t> mark;
  std::optional<unsigned long> control_client;

  ~Connections() {
    if (control != nullptr && context != 0) {
      XRecordDisableContext(control, context);
      XRecordFreeContext(control, context);
      XSync(control, False);
    }
    if (data != nullptr) {
      XCloseDisplay(data);
    }
    if (control != nullptr) {
      XCloseDisplay(control);
    }
  }

  // The first marker is an InternAtom of kMarkName, which carries the name after 8 bytes.
  bool IsMark(const unsigned char* request, unsigned long length, unsigned long client) {
    if (control_client) {
      return client == *control_client && request[0] == X_GetInputFocus;
    }
    if (request[0] == X_InternAtom && length >= 8 + kMarkName.size() &&
        std::memcmp(request + 8, kMarkName.data(), kMarkName.size()) == 0) {
      control_client = client;
      return true;
    }
    return false;
  }

  void SendMark() {
    if (control_client) {
      XSync(control, False);
    } else {
      XInternAtom(control, std::string(kMarkName).c_str(), False);
    }
  }

  static void Intercepted(XPointer self, XRecordInterceptData* data) {
    auto* connections = reinterpret_cast<Connections*>(self);
    if (data->category == XRecordFromClient && data->data_len > 0) {
      const unsigned char* request = data->data;
      const unsigned long length = data->data_len * 4;
      if (connections->IsMark(request, length, data->id_base)) {
        connections->mark = connections->recorded.size();
      } else {
        const bool fake_input =
            request[0] == connections->xtest_major && request[1] == kXTestFakeInput;
        connections->recorded.push_back({request[0], request[1], data->id_base, fake_input});
      }
    }
    XRecordFreeData(data);
  }
};

std::unique_ptr<XRequestCounter> XRequestCounter::Start(std::string& error) {
  auto connections = std::make_unique<Connections>();
  connections->control = OpenXDisplay();
  connections->data = OpenXDisplay();
  if (connections->control == nullptr || connections->data == nullptr) {
    error = "no X server: DISPLAY is not set or the server cannot be reached";
    return nullptr;
  }
  int major = 0;
  int minor = 0;
  if (!XRecordQueryVersion(connections->control, &major, &minor)) {
    error = "the X server has no RECORD extension";
    return nullptr;
  }
  int event_base = 0;
  int error_base = 0;
  XQueryExtension(connections->control, "XTEST", &connections->xtest_major, &event_base,
                  &error_base);
  XRecordRange* range = XRecordAllocRange();
  range->core_requests.first = 1;
  range->core_requests.last = 127;
  range->ext_requests.ext_major.first = 128;
  range->ext_requests.ext_major.last = 255;
  range->ext_requests.ext_minor.first = 0;
  range->ext_requests.ext_minor.last = 0xFFFF;
  XRecordClientSpec clients = XRecordAllClients;
  connections->context = XRecordCreateContext(connections->control, 0, &clients, 1, &range, 1);
  XFree(range);
  // The data connection names the context: the server must have it first.
  XSync(connections->control, False);
  if (connections->context == 0 ||
      !XRecordEnableContextAsync(connections->data, connections->context, &Connections::Intercepted,
                                 reinterpret_cast<XPointer>(connections.get()))) {
    error = "the X server refuses to record requests";
    return nullptr;
  }
  auto counter = std::unique_ptr<XRequestCounter>(new XRequestCounter(std::move(connections)));
  counter->Take();
  return counter;
}

XRequestCounter::XRequestCounter(std::unique_ptr<Connections> connections)
    : connections_(std::move(connections)) {}

XRequestCounter::~XRequestCounter() = default;

std::vector<XRequest> XRequestCounter::Take() {
  Connections& connections = *connections_;
  connections.mark.reset();
  connections.SendMark();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!connections.mark && std::chrono::steady_clock::now() < deadline) {
    XRecordProcessReplies(connections.data);
    if (!connections.mark) {
      pollfd data{ConnectionNumber(connections.data), POLLIN, 0};
      poll(&data, 1, 10);
    }
  }
  const size_t mark = connections.mark.value_or(connections.recorded.size());
  std::vector<XRequest> taken(connections.recorded.begin(), connections.recorded.begin() + mark);
  connections.recorded.erase(connections.recorded.begin(), connections.recorded.begin() + mark);
  return taken;
}

}  // namespace platform
