// Any bytes on a keyboard's line: the first byte picks the model, the rest goes through the frame
// collector, and every frame is dispatched against maps that hold every key name and some texts.
// No port is open, so the echoes go nowhere; no entry starts a program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "keyboards/frames/key_code_frame.h"
#include "platform/keyboard/recorder.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_dispatch/key_dispatch.h"

namespace {

struct Engine {
  Engine() {
    const auto names = keyboards::KeyNameTable();
    const char* texts[] = {"3.5 Euro", "CAPKey A", "CAPTION", "a\x01\xff", "Key Shift"};
    for (int model = 1; model <= keyboards::kModelCount; ++model) {
      dravost::KeyMap& map = dispatch.MapOf(model);
      for (std::size_t key = 1; key < map.size(); ++key) {
        map[key] = key % 7 == 0 ? texts[key % std::size(texts)] : names[key % names.size()].name;
      }
    }
  }

  platform::Recorder recorder{platform::KeepEvents::kNo};
  corvanta::CorvantaLibrary corvanta;
  platform::ScriptedMessageBox boxes;
  dravost::KeyboardPorts ports{corvanta, boxes};
  dravost::KeyEngine engine{recorder};
  dravost::KeyDispatch dispatch{engine, ports};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine;
  if (size == 0) {
    return 0;
  }
  // Each input starts from the same state, so that a failure replays from its input alone.
  engine.engine.SetPendingShift(false);
  engine.engine.SetPendingControl(false);
  engine.engine.SetPendingAlt(false);
  engine.recorder.SetKeyState(keyboards::kVkCapital, 0);
  const int model = data[0] % (keyboards::kModelCount + 2);
  keyboards::KeyCodeFrameCollector collector;
  for (size_t i = 1; i < size; ++i) {
    if (std::optional<std::string> frame = collector.Add(data[i])) {
      engine.dispatch.DispatchKeyCode(*frame, model);
    }
    if (collector.FrameBuffer().size() > keyboards::kMaxKeyCodeFrameLength) {
      std::abort();
    }
  }
  engine.recorder.ClearEvents();
  return 0;
}
