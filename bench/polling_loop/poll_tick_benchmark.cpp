// The polling timer fires every millisecond, so one tick with nothing arriving is the service's
// idle cost. PollTick with a keyboard of every model enabled, each on an idle pseudo-terminal of
// its own, beside its floor, the bare FIONREAD ioctls on the same devices that a tick cannot do
// without. Key states come from the recorder; with an X server at $DISPLAY the tick is measured
// once more with the key states read from it, idle and while the user types onto a display, when a
// tick reads the state of every key that types a character. The ticks come a millisecond apart, as
// the timer fires them, so that each one pays for looking at the X connection as it would in the
// service; the X variants also count the X requests that the ticks make. A key frame's four ticks,
// its bytes read and its key echoed on the display, are measured beside their floor too: a FIONREAD
// a line and a one-byte read a tick, and the six writes of the two display lines. Run by hand:
// build/bin/bench_polling_loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/key_code_frame.h"
#include "keyboards/models/keyboard_models.h"
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "platform/keyboard/testing/x_request_counter.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/polling_loop/polling_loop.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

// The floor's descriptors, one a model's line.
using FloorFdArray = std::array<int, keyboards::kModels.size()>;

// Key 12 of an RMX keyboard.
const std::string kKeyFrame = keyboards::KeyCodeFrame("12");

using Clock = std::chrono::steady_clock;

constexpr auto kTickInterval = std::chrono::milliseconds(1);
constexpr int kTicks = 3000;

// Runs one tick a millisecond, as the polling timer does, and times each tick alone.
template <typename Tick>
void PacedTicks(benchmark::State& state, Tick tick) {
  Clock::time_point next = Clock::now();
  for (auto _ : state) {
    next += kTickInterval;
    std::this_thread::sleep_until(next);
    const Clock::time_point start = Clock::now();
    tick();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

// The X requests that the ticks made, each tick's share.
class RequestCount {
 public:
  explicit RequestCount(platform::KeyboardInput* input) {
    if (dynamic_cast<platform::Recorder*>(input) == nullptr) {
      std::string error;
      counter_ = platform::XRequestCounter::Start(error);
    }
  }
  void Report(benchmark::State& state) {
    if (counter_ != nullptr) {
      state.counters["x_requests_per_tick"] = benchmark::Counter(
          static_cast<double>(counter_->Take().size()) / static_cast<double>(state.iterations()));
    }
  }

 private:
  std::unique_ptr<platform::XRequestCounter> counter_;
};

class NoWindow : public dravost::ServiceWindowControl {
 public:
  void Hide() override {}
  void ShowNormal() override {}
};

// An idle pseudo-terminal a model, as COM1 onwards, each also open a second time for the floor.
class IdlePorts {
 public:
  IdlePorts() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      lines_[i].Link(folder_.Path(), static_cast<int>(i + 1));
      // Drain reads the keyboards' ends until nothing is left.
      fcntl(lines_[i].Master(), F_SETFL, O_NONBLOCK);
      floor_fds_[i] = open(lines_[i].SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      // A floor measured on a descriptor that failed to open would time the EBADF path.
      if (floor_fds_[i] < 0) {
        std::abort();
      }
    }
    setenv("CORVANTA_PORT_DIR", folder_.Path().c_str(), 1);
  }
  ~IdlePorts() {
    for (int fd : floor_fds_) {
      close(fd);
    }
  }

  const FloorFdArray& FloorFds() const { return floor_fds_; }

  // Puts a key frame on the line of COM1 and waits until it is in the port's input queue.
  void SendKeyFrame() const {
    if (write(lines_[0].Master(), kKeyFrame.data(), kKeyFrame.size()) !=
        static_cast<ssize_t>(kKeyFrame.size())) {
      std::abort();
    }
    int waiting = 0;
    while (ioctl(floor_fds_[0], FIONREAD, &waiting) == 0 &&
           waiting < static_cast<int>(kKeyFrame.size())) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  }

  // Drops what the ports sent (the greetings), so that the keyboards' ends never fill up.
  void Drain() const {
    for (const tools::PtyLine& line : lines_) {
      char bytes[256];
      while (read(line.Master(), bytes, sizeof bytes) > 0) {
      }
    }
  }

 private:
  quorvant::testing::ScratchFolder folder_;
  std::array<tools::PtyLine, keyboards::kModels.size()> lines_;
  FloorFdArray floor_fds_{};
};

// The service's polling loop as its window holds it, every model enabled on its own port.
class Service {
 public:
  explicit Service(platform::KeyboardInput& input) : input_(input) {
    for (int model = 1; model <= keyboards::kModelCount; ++model) {
      ports_.SetPortOfModel(model, static_cast<int16_t>(model));
      ports_.EnableModel(model);
    }
    ports_.OpenKeyboardPorts();
    if (!boxes_.Shown().empty()) {
      std::abort();
    }
  }
  ~Service() {
    for (int16_t port = 1; port <= keyboards::kModelCount; ++port) {
      corvanta_.ClosePort(port);
    }
  }

  dravost::PollingLoop& Loop() { return loop_; }
  dravost::KeyDispatch& Dispatch() { return dispatch_; }

 private:
  platform::KeyboardInput& input_;
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  dravost::KeyboardPorts ports_{corvanta_, boxes_};
  dravost::KeyEngine engine_{input_};
  dravost::KeyDispatch dispatch_{engine_, ports_};
  NoWindow window_;
  dravost::PollingLoop loop_{ports_, dispatch_, input_, window_};
};

IdlePorts& Ports() {
  static IdlePorts ports;
  return ports;
}

void BM_FourFionreadFloor(benchmark::State& state) {
  const FloorFdArray& fds = Ports().FloorFds();
  PacedTicks(state, [&] {
    for (int fd : fds) {
      int waiting = 0;
      ioctl(fd, FIONREAD, &waiting);
      benchmark::DoNotOptimize(waiting);
    }
  });
}

void BM_PollTick(benchmark::State& state, platform::KeyboardInput* input) {
  Ports();
  Service service(*input);
  Ports().Drain();
  RequestCount requests(input);
  PacedTicks(state, [&] { service.Loop().PollTick(); });
  requests.Report(state);
}

// The keys are pressed through the backend itself, each held over one tick, as the typing-mode
// sequence asks.
void BM_PollTickTyping(benchmark::State& state, platform::KeyboardInput* input) {
  Ports();
  Service service(*input);
  Ports().Drain();
  for (char key : std::string_view("LCD\r1")) {
    const auto virtual_key = static_cast<uint8_t>(key);
    const uint8_t scan_code = platform::ScanCodeOf(virtual_key);
    input->SendKeyEvent({virtual_key, scan_code, 0});
    service.Loop().PollTick();
    input->SendKeyEvent({virtual_key, scan_code, platform::kKeyEventKeyUp});
  }
  input->Flush();
  if (service.Loop().TypingState() != dravost::kTypingTopLine) {
    state.SkipWithError("the typing-mode sequence was not taken");
    return;
  }
  RequestCount requests(input);
  PacedTicks(state, [&] { service.Loop().PollTick(); });
  requests.Report(state);
}

void BM_KeyFrameFloor(benchmark::State& state) {
  const FloorFdArray& fds = Ports().FloorFds();
  const std::string display_text = keyboards::DisplayLineText("KEY -12") + char(keyboards::kEtx);
  for (auto _ : state) {
    state.PauseTiming();
    Ports().SendKeyFrame();
    Ports().Drain();
    state.ResumeTiming();
    for (size_t tick = 0; tick < kKeyFrame.size(); ++tick) {
      for (int fd : fds) {
        int waiting = 0;
        ioctl(fd, FIONREAD, &waiting);
        benchmark::DoNotOptimize(waiting);
      }
      char byte = 0;
      benchmark::DoNotOptimize(read(fds[0], &byte, 1));
    }
    for (const char line : {0x00, 0x01}) {
      const char head[] = {char(keyboards::kStx), line};
      benchmark::DoNotOptimize(write(fds[0], &head[0], 1));
      benchmark::DoNotOptimize(write(fds[0], &head[1], 1));
      benchmark::DoNotOptimize(write(fds[0], display_text.data(), display_text.size()));
    }
  }
}

void BM_KeyFrame(benchmark::State& state, platform::KeyboardInput* input) {
  Ports();
  Service service(*input);
  service.Dispatch().MapOf(1)[12] = "Key F5";
  for (auto _ : state) {
    state.PauseTiming();
    Ports().SendKeyFrame();
    Ports().Drain();
    state.ResumeTiming();
    for (size_t tick = 0; tick < kKeyFrame.size(); ++tick) {
      service.Loop().PollTick();
    }
  }
  Ports().Drain();
}

}  // namespace

int main(int argc, char** argv) {
  platform::Recorder recorder(platform::KeepEvents::kNo);
  auto paced = [](benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
  };
  paced(benchmark::RegisterBenchmark("FourFionreadFloor", BM_FourFionreadFloor));
  paced(benchmark::RegisterBenchmark("PollTick/recorder", BM_PollTick, &recorder));
  benchmark::RegisterBenchmark("KeyFrameFloor", BM_KeyFrameFloor);
  benchmark::RegisterBenchmark("KeyFrame/recorder", BM_KeyFrame, &recorder);
  std::string error;
  std::unique_ptr<platform::KeyboardInput> x_server =
      std::getenv("DISPLAY") != nullptr ? platform::OpenXTestKeyboardInput(error) : nullptr;
  if (x_server != nullptr) {
    paced(benchmark::RegisterBenchmark("PollTick/x_server", BM_PollTick, x_server.get()));
    paced(
        benchmark::RegisterBenchmark("PollTickTyping/x_server", BM_PollTickTyping, x_server.get()));
    benchmark::RegisterBenchmark("KeyFrame/x_server", BM_KeyFrame, x_server.get());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
