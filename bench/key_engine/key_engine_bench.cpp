// The time from the ETX of a key-code frame to the last key event leaving the keyboard-input
// backend, for a one-key entry and a 16-character typed text. The frame comes from an RMX-98 whose
// port is not open, so the echo is formatted and handed to Corvanta, which sends nothing; the
// window events are not run. Between two frames a polling tick queries a key, as the service's
// timer would, so that the XTest backend reads back what the server made of the entry.
//
// Beside the typed text through XTest, its floor: the same number of XTest key events on a bare
// Xlib connection, sent with one flush. And the memory of each backend over 100,000 key events
// (entries of 80 events, a tick after each): the resident size it grows by after a warm-up.
//
// Run by hand: build/bin/key_engine_bench. The XTest cases need an X server on DISPLAY; the uinput
// case needs write access to /dev/uinput.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/key_code_frame.h"
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_dispatch/key_dispatch.h"

namespace {

constexpr int kKeyF5 = 12;
constexpr int kTypedText = 13;
constexpr const char* kText = "Total: 3.50 EUR!";

// What a polling tick asks of the backend first.
void Tick(platform::KeyboardInput& input) {
  input.AsyncKeyState('L');
}

void PlayFrame(benchmark::State& state, platform::KeyboardInput& input, int key) {
  corvanta::CorvantaLibrary corvanta;
  platform::ScriptedMessageBox boxes;
  dravost::KeyboardPorts ports(corvanta, boxes);
  dravost::KeyEngine engine(input);
  dravost::KeyDispatch dispatch(engine, ports);
  dispatch.MapOf(dravost::kRmx98)[kKeyF5] = "Key F5";
  dispatch.MapOf(dravost::kRmx98)[kTypedText] = kText;
  const std::string frame = char(keyboards::kStx) + std::to_string(key);
  keyboards::KeyCodeFrameCollector collector;
  // Loads Corvanta before the clock runs.
  dispatch.DispatchKeyCode(std::to_string(key), dravost::kRmx98);
  for (auto _ : state) {
    state.PauseTiming();
    Tick(input);
    for (char c : frame) {
      collector.Add(static_cast<uint8_t>(c));
    }
    state.ResumeTiming();
    dispatch.DispatchKeyCode(*collector.Add(keyboards::kEtx), dravost::kRmx98);
  }
  Tick(input);
}

void BM_RecorderOneKey(benchmark::State& state) {
  platform::Recorder recorder(platform::KeepEvents::kNo);
  PlayFrame(state, recorder, kKeyF5);
}
BENCHMARK(BM_RecorderOneKey);

void BM_RecorderTypedText16(benchmark::State& state) {
  platform::Recorder recorder(platform::KeepEvents::kNo);
  PlayFrame(state, recorder, kTypedText);
}
BENCHMARK(BM_RecorderTypedText16);

// One connection to the X server for all runs.
platform::KeyboardInput* XTestInput(benchmark::State& state) {
  static std::string error;
  static const std::unique_ptr<platform::KeyboardInput> input =
      platform::OpenXTestKeyboardInput(error);
  if (!input) {
    state.SkipWithError(error.c_str());
  }
  return input.get();
}

void BM_XTestOneKey(benchmark::State& state) {
  if (auto input = XTestInput(state)) {
    PlayFrame(state, *input, kKeyF5);
  }
}
BENCHMARK(BM_XTestOneKey);

void BM_XTestTypedText16(benchmark::State& state) {
  if (auto input = XTestInput(state)) {
    PlayFrame(state, *input, kTypedText);
  }
}
BENCHMARK(BM_XTestTypedText16);

// The number of key events that typing the text takes, Caps Lock taps and Shift included.
size_t EventsOfText() {
  platform::Recorder recorder(platform::KeepEvents::kYes);
  dravost::KeyEngine engine(recorder);
  engine.PlayKeyAction(kText);
  return recorder.Events().size();
}

// The floor of the typed text: as many XTest key events, presses and releases of one letter, on a
// connection of its own, and one flush. Between two runs the server is let to catch up.
void BM_XTestTypedText16Floor(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X server");
    return;
  }
  const KeyCode key = XKeysymToKeycode(display, XK_a);
  const size_t events = EventsOfText();
  for (auto _ : state) {
    state.PauseTiming();
    XSync(display, False);
    state.ResumeTiming();
    for (size_t i = 0; i < events; ++i) {
      XTestFakeKeyEvent(display, key, i % 2 == 0 ? True : False, CurrentTime);
    }
    XFlush(display);
  }
  state.counters["events"] = static_cast<double>(events);
  XCloseDisplay(display);
}
BENCHMARK(BM_XTestTypedText16Floor);

// The resident memory of the process, in kibibytes.
long ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Entries of 40 lower-case characters, 80 key events each, a flush and a tick after each.
void PlayEvents(platform::KeyboardInput& input, size_t events) {
  dravost::KeyEngine engine(input);
  const std::string entry = "abcdefghijklmnopqrstuvwxyz0123456789 ,.-";
  for (size_t played = 0; played < events; played += 2 * entry.size()) {
    engine.PlayKeyAction(entry);
    input.Flush();
    Tick(input);
  }
}

void MeasureMemory(benchmark::State& state, platform::KeyboardInput& input) {
  for (auto _ : state) {
    PlayEvents(input, 10000);
    const long before = ResidentKib();
    PlayEvents(input, 100000);
    state.counters["rss_growth_kib"] = static_cast<double>(ResidentKib() - before);
  }
}

void BM_MemoryRecorder(benchmark::State& state) {
  std::ofstream null_device("/dev/null");
  platform::Recorder recorder(platform::KeepEvents::kNo, &null_device);
  MeasureMemory(state, recorder);
}
BENCHMARK(BM_MemoryRecorder)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryXTest(benchmark::State& state) {
  if (auto input = XTestInput(state)) {
    MeasureMemory(state, *input);
  }
}
BENCHMARK(BM_MemoryXTest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryUinput(benchmark::State& state) {
  std::string error;
  std::unique_ptr<platform::KeyboardInput> input = platform::OpenUinputKeyboardInput(error);
  if (!input) {
    state.SkipWithError(error.c_str());
    return;
  }
  MeasureMemory(state, *input);
}
BENCHMARK(BM_MemoryUinput)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
