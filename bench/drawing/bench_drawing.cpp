// The owner-drawn button's drawing beside what plain QPainter does for the same pixels in the same
// run:
// - a filled rectangle with its brush and pen made for the call and selected, as the button's
//   engine draws every band of its face, against QPainter::fillRect: within 1.5 times;
// - a SRCAND blit, as the transparent picture copy masks its background, against
//   QPainter::drawImage of the same size: within 2 times;
// - one full redraw of a 200 by 80 button with a caption and no picture in each of the eight
//   looks, against QPainter::fillRect of the same area: within 6 times, and within 10 times with a
//   gradient (GradientMode 1). ButtonRefresh calls Refresh on a button whose face does not
//   change, which puts back the face the button keeps; ButtonNewFace gives the button another
//   back colour each time, more of them than it keeps faces, so that every face is painted anew;
//   ButtonUnseenFace gives it a back colour it never had, so that its caption is never drawn on
//   pixels it was drawn on before either.
// The ratios are printed after the figures. Run it under an X server, as the service draws.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/shapes.h"
#include "service/kx_buttons/kx_buttons_h.h"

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

// A shown 200 by 80 button with a caption in look `state.range(0)`, with a gradient when
// `state.range(1)` is 1.
dravost::kxButtons_H* ShowButton(QWidget& form, const benchmark::State& state) {
  form.resize(kWidth + 40, kHeight + 40);
  auto* button = new dravost::kxButtons_H(&form);
  button->setGeometry(20, 20, kWidth, kHeight);
  button->InitProperties();
  button->SetCaption("Refresh");
  button->SetButtonStyle(static_cast<qint32>(state.range(0)));
  if (state.range(1) == 1) {
    button->SetGradientColor(0x00C08040);
    button->SetGradientMode(1);
  }
  form.show();
  return button;
}

// Refresh of that button, whose face does not change.
void ButtonRefresh(benchmark::State& state) {
  QWidget form;
  dravost::kxButtons_H* button = ShowButton(form, state);
  for (auto _ : state) {
    button->Refresh();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ButtonRefresh)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}});

// As ButtonRefresh, each redraw of a face the button does not keep.
void ButtonNewFace(benchmark::State& state) {
  QWidget form;
  dravost::kxButtons_H* button = ShowButton(form, state);
  constexpr std::array<uint32_t, 7> kBackColors = {0x00E0E0E0, 0x00D0D0D0, 0x00C0C0C0, 0x00B0B0B0,
                                                   0x00A0A0A0, 0x00909090, 0x00808080};
  size_t next = 0;
  for (auto _ : state) {
    button->SetBackColor(kBackColors[next]);
    next = (next + 1) % kBackColors.size();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ButtonNewFace)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}});

// As ButtonNewFace, with a back colour the button has never had in each redraw, so that nothing
// drawn before, neither a face nor its caption on that face, can be put back.
void ButtonUnseenFace(benchmark::State& state) {
  QWidget form;
  dravost::kxButtons_H* button = ShowButton(form, state);
  uint32_t back_color = 0;
  for (auto _ : state) {
    // A step coprime to 2^24 visits every colour before one comes back.
    back_color = (back_color + 0x010305) & 0xFFFFFF;
    button->SetBackColor(back_color);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ButtonUnseenFace)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}});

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
    if (base <= 0 || time(name) <= 0) {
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
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("LayerRectangle", "QPainterFill", 1.5);
  reporter.PrintRatio("LayerSrcAndBlit", "QPainterDrawImage", 2.0);
  for (int style = 0; style <= 7; ++style) {
    for (int gradient = 0; gradient <= 1; ++gradient) {
      const std::string args = std::to_string(style) + "/" + std::to_string(gradient);
      for (const char* redraw : {"ButtonRefresh/", "ButtonNewFace/", "ButtonUnseenFace/"}) {
        reporter.PrintRatio(redraw + args, "QPainterFill", gradient == 1 ? 10.0 : 6.0);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
