#include "config/key_text_entry/control_code_chart.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr int kCodes = 32;
constexpr int kChartWidth = 122;

// The glyphs of code page 437 for the control codes; code 0 shows nothing.
constexpr std::array<char16_t, kCodes> kSymbols = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

constexpr std::array<const char*, kCodes> kAbbreviations = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

// The left edges of the four columns.
constexpr std::array<int, 4> kColumns = {4, 30, 66, 88};

}  // namespace

QImage ControlCodeChart(int row_height, const QFont& font) {
  QImage chart(kChartWidth, row_height * kCodes, QImage::Format_RGB32);
  chart.fill(Qt::white);
  QPainter painter(&chart);
  painter.setPen(Qt::black);
  QFont small = font;
  if (font.pointSizeF() > 0) {
    small.setPointSizeF(font.pointSizeF() * 0.7);
  } else {
    small.setPixelSize(std::max(1, font.pixelSize() * 7 / 10));
  }
  for (int code = 0; code < kCodes; ++code) {
    const int top = code * row_height;
    const auto cell = [&](int column, int width) {
      return QRect(kColumns[column], top, width, row_height);
    };
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setFont(font);
    painter.drawText(cell(0, 24), flags, QString::number(code));
    const QString hex = QString("%1").arg(code, 2, 16, QChar('0')).toUpper();
    painter.drawText(cell(1, 20), flags, hex);
    painter.drawText(cell(2, 20), flags, QString(QChar(kSymbols[code])));
    painter.drawText(cell(3, kChartWidth - kColumns[3]), flags, kAbbreviations[code]);
    painter.setFont(small);
    const int hex_width = QFontMetrics(font).horizontalAdvance(hex);
    painter.drawText(QRect(kColumns[1] + hex_width + 1, top, 10, row_height), flags, "h");
    painter.setPen(Qt::lightGray);
    painter.drawLine(0, top + row_height - 1, kChartWidth, top + row_height - 1);
    painter.setPen(Qt::black);
  }
  return chart;
}

}  // namespace velmora
