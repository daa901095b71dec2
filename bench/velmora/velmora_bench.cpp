// Velmora's cost on the keyboard's line, each beside its floor in the same run, against kbdsim on
// a pseudo-terminal through the real libcorvanta.so:
//   - a download of 128 texts of 16 characters (2,048 memory-write frames) with kbdsim answering
//     at once, beside the bare round trip of the same frames to the same kbdsim (each byte written
//     on its own, as the frame goes on the line, then the answer awaited in poll); the difference
//     per frame is what Velmora adds to the wire's 7.3 ms a frame at 9600 baud;
//   - the idle receive loop's processor use beside a 1 ms timer doing one FIONREAD on the line.
// Run by hand, best in a desktop session or under Xvfb: build/bin/bench_velmora.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/keyboard_link/keyboard_link.h"
#include "config/memory_writer/keyboard_memory_writer.h"
#include "keyboards/frames/memory_write_frame.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "platform/process_list/testing/fake_process_list.h"
#include "platform/service_manager/testing/fake_service_manager_client.h"
#include "testing/child_process.h"
#include "testing/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int16_t kPort = 1;
constexpr int kKeys = 128;
constexpr int kFrames = kKeys * 16;
constexpr int kRuns = 3;
constexpr std::chrono::seconds kIdleTime(5);
// 9600 baud, 10 bits a byte: the six bytes of a frame and the one of its answer.
constexpr double kWireMsPerFrame = 7 * 10 * 1000.0 / 9600;

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "bench_velmora: %s\n", text.c_str());
  std::exit(1);
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// kbdsim as COM1 of a port folder of its own, which CORVANTA_PORT_DIR names.
class Keyboard {
 public:
  explicit Keyboard(const std::string& port_dir)
      : kbdsim_(quorvant::testing::BuiltProgram("bin", "kbdsim"),
                {"--port-dir", port_dir, "--port", std::to_string(kPort), "--linger", "0"}) {
    const std::optional<std::string> ready = kbdsim_.ReadLine();
    if (!ready || !ready->starts_with("ready: COM")) {
      Fail("kbdsim did not start");
    }
    device_ = ready->substr(ready->find("/dev/"));
  }

  // The line's device, as Velmora's port opens it.
  const std::string& Device() const { return device_; }

  // Reads kbdsim's reports of COUNT memory writes, so that its output never fills up.
  void Drain(int count) {
    for (int i = 0; i < count; ++i) {
      if (!kbdsim_.ReadLine()) {
        Fail("kbdsim stopped reporting");
      }
    }
  }

 private:
  quorvant::testing::ChildProcess kbdsim_;
  std::string device_;
};

// The floor of a download: each frame written straight to the device a byte at a time, as the
// keyboard receives it, and the answer awaited in poll.
double FloorDownloadMs(Keyboard& keyboard) {
  const int fd = open(keyboard.Device().c_str(), O_RDWR | O_NOCTTY);
  termios tio{};
  if (fd < 0 || tcgetattr(fd, &tio) != 0) {
    Fail("cannot open " + keyboard.Device());
  }
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    const int address = 1000 + i;
    const auto frame = keyboards::MemoryWriteFrame(static_cast<uint8_t>(address >> 8),
                                                   static_cast<uint8_t>(address), 'x');
    for (unsigned char byte : frame) {
      if (write(fd, &byte, 1) != 1) {
        Fail("the floor cannot write");
      }
    }
    unsigned char answer = 0;
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 2000) != 1 || read(fd, &answer, 1) != 1) {
      Fail("the floor's round trip failed");
    }
  }
  const double elapsed = Milliseconds(Clock::now() - start);
  close(fd);
  keyboard.Drain(kFrames);
  return elapsed;
}

double VelmoraDownloadMs(Keyboard& keyboard, corvanta::CorvantaLibrary& corvanta) {
  velmora::ModuleState state;
  platform::ScriptedMessageBox boxes;
  velmora::KeyboardMemoryWriter writer(state, corvanta, boxes);
  QProgressBar progress;
  for (int key = 0; key < kKeys; ++key) {
    state.AsciiText[static_cast<std::size_t>(key)] = "Sixteen chars #" + std::to_string(key % 10);
  }
  if (corvanta.OpenPort(kPort, 9600, 'n', 8, 1) != 1) {
    Fail("cannot open COM1");
  }
  corvanta.SetTimeout(kPort, 1);
  state.ComPort = kPort;
  state.PortOpen[kPort] = 1;
  const auto start = Clock::now();
  writer.DownloadKeys(kKeys, progress);
  const double elapsed = Milliseconds(Clock::now() - start);
  corvanta.ClosePort(kPort);
  if (!boxes.Shown().empty()) {
    Fail("the download failed: " + boxes.Shown().front());
  }
  keyboard.Drain(kFrames);
  return elapsed;
}

// The processor time of the receive loop on the idle line, for kIdleTime.
double VelmoraIdleCpu(corvanta::CorvantaLibrary& corvanta) {
  velmora::ModuleState state;
  platform::ScriptedMessageBox boxes;
  platform::FakeProcessList processes;
  platform::FakeServiceManagerClient manager;
  velmora::KeyboardServiceControl service(processes, manager);
  velmora::KeyboardLink link(state, corvanta, boxes, service);
  link.SelectComPort(kPort);
  QTimer::singleShot(kIdleTime, [&] { state.QuitFlag = 1; });
  const double start = ProcessCpuSeconds();
  link.RunReceiveLoop();
  const double used = ProcessCpuSeconds() - start;
  corvanta.ClosePort(kPort);
  return used;
}

// The floor of the idle loop: a 1 ms timer whose every tick asks the line how much has arrived.
double FloorIdleCpu(const Keyboard& keyboard) {
  const int fd = open(keyboard.Device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    Fail("cannot open " + keyboard.Device());
  }
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [fd] {
    int waiting = 0;
    ioctl(fd, FIONREAD, &waiting);
  });
  QEventLoop loop;
  QTimer::singleShot(kIdleTime, &loop, &QEventLoop::quit);
  const double start = ProcessCpuSeconds();
  tick.start(1);
  loop.exec();
  const double used = ProcessCpuSeconds() - start;
  close(fd);
  return used;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QApplication application(argc, argv);
  quorvant::testing::ScratchFolder folder;
  const std::string port_dir = (folder.Path() / "ports").string();
  setenv("CORVANTA_PORT_DIR", port_dir.c_str(), 1);
  Keyboard keyboard(port_dir);
  corvanta::CorvantaLibrary corvanta;

  std::vector<double> floors;
  std::vector<double> downloads;
  for (int run = 0; run < kRuns; ++run) {
    floors.push_back(FloorDownloadMs(keyboard));
    downloads.push_back(VelmoraDownloadMs(keyboard, corvanta));
  }
  const double floor = Median(floors) / kFrames;
  const double velmora = Median(downloads) / kFrames;
  std::printf("Download of %d frames (platform %s), median of %d runs, per frame:\n", kFrames,
              QGuiApplication::platformName().toLocal8Bit().constData(), kRuns);
  std::printf("  floor (bare round trip to kbdsim)  %.3f ms\n", floor);
  std::printf("  Velmora's DownloadKeys             %.3f ms\n", velmora);
  std::printf("  Velmora adds                       %.3f ms (target: under 1.4 ms)\n",
              velmora - floor);
  std::printf(
      "  at 9600 baud: %.2f ms a frame, with Velmora's part %.2f times the wire"
      " (target: within 1.2)\n",
      kWireMsPerFrame, (kWireMsPerFrame + velmora - floor) / kWireMsPerFrame);

  const double floor_cpu = FloorIdleCpu(keyboard);
  const double loop_cpu = VelmoraIdleCpu(corvanta);
  const double seconds = std::chrono::duration<double>(kIdleTime).count();
  std::printf("Idle line, processor time over %.0f s:\n", seconds);
  std::printf("  floor (1 ms timer, one FIONREAD)   %.1f ms (%.2f%% of a processor)\n",
              floor_cpu * 1000, floor_cpu * 100 / seconds);
  std::printf("  Velmora's receive loop             %.1f ms (%.2f%% of a processor)\n",
              loop_cpu * 1000, loop_cpu * 100 / seconds);
  std::printf("  ratio %.2f (target: within 1.5)\n", loop_cpu / floor_cpu);
  return 0;
}
