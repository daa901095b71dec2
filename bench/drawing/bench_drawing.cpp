// The owner-drawn button's two commonest drawing steps on a 200 by 80 face, each beside what plain
// QPainter does for the same pixels in the same run:
// - a filled rectangle with its brush and pen made for the call and selected, as the button's
//   engine draws every band of its face, against QPainter::fillRect: within 1.5 times;
// - a SRCAND blit, as the transparent picture copy masks its background, against
//   QPainter::drawImage of the same size: within 2 times.
// The ratios are printed after the figures.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 80;

QImage Face() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::gray);
  return image;
}

platform::DeviceContext Surface() {
  platform::DeviceContext dc = platform::DeviceContext::CreateMemory();
  dc.Select(platform::Bitmap::Colour(kWidth, kHeight));
  return dc;
}

void QPainterFill(benchmark::State& state) {
  QImage image = Face();
  QPainter painter(&image);
  int shade = 0;
  for (auto _ : state) {
    painter.fillRect(0, 0, kWidth, kHeight, QColor(shade, 128, 64));
    shade = (shade + 1) & 0xFF;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(QPainterFill);

void LayerRectangle(benchmark::State& state) {
  platform::DeviceContext dc = Surface();
  int shade = 0;
  for (auto _ : state) {
    const platform::ColorRef color = platform::Rgb(shade, 128, 64);
    dc.Select(platform::Brush::Solid(color));
    dc.Select(platform::Pen::Make(platform::PenStyle::kSolid, 1, color));
    platform::Rectangle(dc, 0, 0, kWidth, kHeight);
    shade = (shade + 1) & 0xFF;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LayerRectangle);

void QPainterDrawImage(benchmark::State& state) {
  QImage image = Face();
  const QImage picture = Face();
  QPainter painter(&image);
  for (auto _ : state) {
    painter.drawImage(0, 0, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(QPainterDrawImage);

void LayerSrcAndBlit(benchmark::State& state) {
  platform::DeviceContext dest = Surface();
  const platform::DeviceContext source = Surface();
  for (auto _ : state) {
    platform::BitBlt(dest, 0, 0, kWidth, kHeight, &source, 0, 0, platform::kSrcAnd);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LayerSrcAndBlit);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }

  // With repetitions, the ratio of the medians.
  void PrintRatio(const std::string& name, const std::string& floor, double target) const {
    const auto time = [this](const std::string& benchmark) {
      for (const std::string& key : {benchmark + "_median", benchmark}) {
        if (const auto found = times_.find(key); found != times_.end()) {
          return found->second;
        }
      }
      return 0.0;
    };
    const double base = time(floor);
    if (base <= 0) {
      return;
    }
    const double ratio = time(name) / base;
    std::cout << name << " / " << floor << " = " << ratio << " (target " << target << ", "
              << (ratio <= target ? "met" : "missed") << ")\n";
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("LayerRectangle", "QPainterFill", 1.5);
  reporter.PrintRatio("LayerSrcAndBlit", "QPainterDrawImage", 2.0);
  benchmark::Shutdown();
  return 0;
}
