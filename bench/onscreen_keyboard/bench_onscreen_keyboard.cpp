// The lock key's press on the shown on-screen keyboard, keys through the recorder: Caps Lock
// tapped, the 26 letter captions laid out again and each key's face redrawn. Beside it, in the same
// run and in turns with it, the floor: 26 plain QPainter fills of one key's area. Budget: within
// one frame at 60 Hz, 16.7 ms, as a user sees the letters change. Medians of many rounds; the
// window's paints to the screen run between rounds.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/keyboard/recorder.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/key_engine/key_engine.h"
#include "service/onscreen_keyboard/keyb_sf.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 400;
constexpr int kPressesPerRound = 10;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Microseconds per step over one round.
template <typename Step>
double Round(Step step) {
  const auto start = Clock::now();
  for (int i = 0; i < kPressesPerRound; ++i) {
    step(i);
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kPressesPerRound;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::Recorder recorder(platform::KeepEvents::kNo);
  dravost::KeyEngine engine(recorder);
  const std::unique_ptr<platform::TopLevelWindows> windows = platform::NoTopLevelWindows();
  dravost::KeybSf keyboard(engine, *windows);
  keyboard.show();
  QCoreApplication::processEvents();

  dravost::kxButtons_H& lock = *keyboard.kxButtons_H1(dravost::kLockKey);
  const QSize key_area = keyboard.kxButtons_H1(28)->size();
  QImage face(key_area, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&face);

  std::vector<double> presses;
  std::vector<double> fills;
  for (int round = 0; round < kRounds; ++round) {
    presses.push_back(Round([&](int) {
      qint16 button = 1;
      qint16 shift = 0;
      float x = 0;
      float y = 0;
      emit lock.MouseDown(button, shift, x, y);
    }));
    QCoreApplication::processEvents();
    fills.push_back(Round([&](int i) {
      for (int key = 0; key < 26; ++key) {
        painter.fillRect(face.rect(), QColor(224, 224, (i + key) & 0xFF));
      }
    }));
  }
  constexpr double kFrameBudget = 1e6 / 60;  // microseconds
  const double press = Median(presses);
  const double floor = Median(fills);
  std::printf("lock key press (recorder, %s): %.2f us (budget %.0f us, %s)\n",
              qPrintable(QApplication::platformName()), press, kFrameBudget,
              press <= kFrameBudget ? "met" : "missed");
  std::printf("26 QPainter fills of a %dx%d key area: %.2f us\n", key_area.width(),
              key_area.height(), floor);
  return 0;
}
