// The owner-drawn button's drawing against budgets a user would feel, each beside a floor of plain
// Qt drawing in the same run:
// - one new face of a 200 by 80 button with a caption, in each of the eight looks, without and
//   with a gradient (GradientMode 1): within 1 ms; floor, QPainter::fillRect of the same area;
// - the on-screen keyboard's 74 keys each given a new face and the window painted on the screen:
//   within one frame at 60 Hz, 16.7 ms; floor, the window painted with the faces it has.
// Run it under an X server (an Xvfb started with `. scripts/lib/xvfb.sh; start_xvfb`), as users
// see the keyboard.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard/recorder.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/key_engine/key_engine.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/onscreen_keyboard/keyb_sf.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 80;
constexpr double kFaceBudgetMs = 1.0;
constexpr double kFrameBudgetMs = 1000.0 / 60;

// Two back colours that faces take in turn, so that each face differs from the one before.
constexpr std::array<uint32_t, 2> kBackColors = {0x00E0E0E0, 0x00C8D0D8};

void QPainterFill(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  int shade = 0;
  for (auto _ : state) {
    painter.fillRect(0, 0, kWidth, kHeight, QColor(shade, 128, 64));
    shade = (shade + 1) & 0xFF;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(QPainterFill);

// A new face of a shown 200 by 80 button with a caption in look `state.range(0)`, with a gradient
// when `state.range(1)` is 1.
void ButtonNewFace(benchmark::State& state) {
  QWidget form;
  form.resize(kWidth + 40, kHeight + 40);
  auto* button = new dravost::kxButtons_H(&form);
  button->setGeometry(20, 20, kWidth, kHeight);
  button->InitProperties();
  button->SetCaption("New face");
  button->SetButtonStyle(static_cast<qint32>(state.range(0)));
  if (state.range(1) == 1) {
    button->SetGradientColor(0x00C08040);
    button->SetGradientMode(1);
  }
  form.show();
  size_t next = 0;
  for (auto _ : state) {
    button->SetBackColor(kBackColors[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ButtonNewFace)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}});

// The on-screen keyboard on the screen, its keys tapping through the recorder.
class ShownKeyboard {
 public:
  ShownKeyboard() : engine_(recorder_), keyboard_(engine_, *windows_) {
    keyboard_.show();
    QApplication::processEvents();
  }

  dravost::KeybSf& Keyboard() { return keyboard_; }

 private:
  platform::Recorder recorder_{platform::KeepEvents::kNo};
  dravost::KeyEngine engine_;
  std::unique_ptr<platform::TopLevelWindows> windows_ = platform::NoTopLevelWindows();
  dravost::KeybSf keyboard_;
};

// The keyboard's window painted on the screen with the faces its keys have.
void KeyboardPaint(benchmark::State& state) {
  ShownKeyboard shown;
  for (auto _ : state) {
    shown.Keyboard().repaint();
  }
}
BENCHMARK(KeyboardPaint)->Unit(benchmark::kMillisecond);

// Every key of the keyboard given a new face, and the window painted on the screen.
void KeyboardNewFaces(benchmark::State& state) {
  ShownKeyboard shown;
  size_t next = 0;
  for (auto _ : state) {
    for (int key = 0; key < dravost::kOnScreenKeyCount; ++key) {
      shown.Keyboard().kxButtons_H1(key)->SetBackColor(kBackColors[next]);
    }
    next ^= 1;
    shown.Keyboard().repaint();
  }
}
BENCHMARK(KeyboardNewFaces)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the budgets.
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times_ms_[run.run_name.str()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      }
    }
  }

  // The slowest of the benchmarks whose names start with `name` against the budget, beside the
  // floor.
  void PrintBudget(const std::string& name, double budget_ms, const std::string& floor) const {
    double slowest = -1;
    std::string slowest_name;
    for (const auto& [run, ms] : times_ms_) {
      if (run.rfind(name, 0) == 0 && ms > slowest) {
        slowest = ms;
        slowest_name = run;
      }
    }
    const auto found = times_ms_.find(floor);
    if (slowest < 0 || found == times_ms_.end()) {
      return;
    }
    std::cout << slowest_name << ": " << slowest << " ms (budget " << budget_ms << " ms, "
              << (slowest <= budget_ms ? "met" : "missed") << "); floor " << floor << ": "
              << found->second << " ms\n";
  }

 private:
  std::map<std::string, double> times_ms_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintBudget("ButtonNewFace", kFaceBudgetMs, "QPainterFill");
  reporter.PrintBudget("KeyboardNewFaces", kFrameBudgetMs, "KeyboardPaint");
  benchmark::Shutdown();
  return 0;
}
