// The time from the ETX of a key-code frame to the last key event leaving the keyboard-input
// backend, for a one-key entry and a 16-character typed text. The frame comes from an RMX-98 whose
// port is not open, so the echo is formatted and handed to Corvanta, which sends nothing; the
// window events are not run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "keyboards/frames/key_code_frame.h"
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "service/key_dispatch/key_dispatch.h"

namespace {

constexpr int kKeyF5 = 12;
constexpr int kTypedText = 13;

void PlayFrame(benchmark::State& state, platform::KeyboardInput& input, int key) {
  corvanta::CorvantaLibrary corvanta;
  platform::ScriptedMessageBox boxes;
  dravost::KeyboardPorts ports(corvanta, boxes);
  dravost::KeyEngine engine(input);
  dravost::KeyDispatch dispatch(engine, ports);
  dispatch.MapOf(dravost::kRmx98)[kKeyF5] = "Key F5";
  dispatch.MapOf(dravost::kRmx98)[kTypedText] = "Total: 3.50 EUR!";
  const std::string frame = "\x02" + std::to_string(key);
  keyboards::KeyCodeFrameCollector collector;
  // Loads Corvanta before the clock runs.
  dispatch.DispatchKeyCode(std::to_string(key), dravost::kRmx98);
  for (auto _ : state) {
    state.PauseTiming();
    for (char c : frame) {
      collector.Add(static_cast<uint8_t>(c));
    }
    state.ResumeTiming();
    dispatch.DispatchKeyCode(*collector.Add(keyboards::kEtx), dravost::kRmx98);
  }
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

}  // namespace

BENCHMARK_MAIN();
