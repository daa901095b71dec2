#include "service/button_gallery/button_sheets.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/message_box/message_box.h"
#include "platform/property_bag/user_control_host.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace button_gallery {

namespace {

constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 40;
constexpr int kCellWidth = 112;
constexpr int kCellHeight = 56;
constexpr int kLabelWidth = 72;
constexpr int kHeaderHeight = 20;

enum class State { kNormal, kHover, kPressed, kFocused, kLatched, kDisabled };
constexpr std::array<State, 6> kStates{State::kNormal,  State::kHover,   State::kPressed,
                                       State::kFocused, State::kLatched, State::kDisabled};
constexpr std::array<const char*, 6> kStateNames{"normal",  "hover",   "pressed",
                                                 "focused", "latched", "disabled"};

// The picture of shapes 7 and 8 and of the picture row: a dark disc and a bar on white, the key.
QImage GalleryPicture() {
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 70, 150));
  painter.drawEllipse(2, 2, 28, 28);
  painter.setBrush(QColor(200, 60, 40));
  painter.drawRect(28, 10, 18, 12);
  return image;
}

// The face of one button as the form shows it: the surface within the window's shape, the sheet's
// paper elsewhere.
QImage Render(int style, int shape, State state, bool gradient, bool picture) {
  QWidget form;
  form.resize(kButtonWidth + 40, kButtonHeight + 40);
  platform::UserControlHost host;
  std::unique_ptr<platform::MessageBox> boxes = platform::OpenMessageBox();
  auto* button = new dravost::kxButtons_H(host, *boxes, &form);
  button->setGeometry(20, 20, kButtonWidth, kButtonHeight);
  button->InitProperties();
  button->DelayDrawing(true);
  button->SetCaption(shape >= 5 ? "Key||A" : "Key A");
  button->SetBackColor(0x00E0D8D0);
  if (gradient) {
    button->SetGradientColor(0x00A06030);
    button->SetGradientMode(1);
  }
  if (picture || shape >= 7) {
    button->SetPicture(platform::Picture::FromBitmap(GalleryPicture()));
  }
  button->SetButtonStyle(style);
  button->SetButtonShape(shape);
  if (state == State::kLatched) {
    button->SetMode(1);
    button->SetValue(true);
  }
  form.show();
  button->DelayDrawing(false);
  const QPointF centre(button->width() / 2.0, button->height() / 2.0);
  if (state == State::kHover || state == State::kPressed) {
    QCursor::setPos(button->mapToGlobal(centre.toPoint()));
    QMouseEvent move(QEvent::MouseMove, centre, button->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
  }
  if (state == State::kPressed) {
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
  }
  if (state == State::kFocused) {
    host.SetDisplayAsDefault(true);
  }
  if (state == State::kDisabled) {
    button->SetEnabled(false);
  }
  const QImage face = button->hDC().SelectedBitmap().ToImage();
  QImage shown(face.size(), QImage::Format_RGB32);
  shown.fill(Qt::white);
  QPainter painter(&shown);
  painter.setClipRegion(button->mask().isEmpty() ? QRegion(face.rect()) : button->mask());
  painter.drawImage(0, 0, face);
  if (state == State::kPressed) {
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
  }
  QCursor::setPos(form.mapToGlobal(QPoint(-200, -200)));
  return shown;
}

QImage Sheet(int columns, int rows, const std::function<QString(int)>& column_name,
             const std::function<QString(int)>& row_name,
             const std::function<QImage(int column, int row)>& cell) {
  QImage sheet(kLabelWidth + columns * kCellWidth, kHeaderHeight + rows * kCellHeight,
               QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setPen(Qt::black);
  for (int column = 0; column < columns; ++column) {
    painter.drawText(QRect(kLabelWidth + column * kCellWidth, 0, kCellWidth, kHeaderHeight),
                     Qt::AlignCenter, column_name(column));
  }
  for (int row = 0; row < rows; ++row) {
    const int top = kHeaderHeight + row * kCellHeight;
    painter.drawText(QRect(4, top, kLabelWidth - 4, kCellHeight), Qt::AlignVCenter, row_name(row));
    for (int column = 0; column < columns; ++column) {
      painter.drawImage(kLabelWidth + column * kCellWidth + 8, top + 8, cell(column, row));
    }
  }
  return sheet;
}

}  // namespace

QImage StyleSheet(int style) {
  return Sheet(
      static_cast<int>(kStates.size()), 11,
      [](int column) { return QString::fromLatin1(kStateNames[static_cast<size_t>(column)]); },
      [](int row) {
        return row < 9 ? QString("shape %1").arg(row) : row == 9 ? "gradient" : "picture";
      },
      [style](int column, int row) {
        return Render(style, row < 9 ? row : 0, kStates[static_cast<size_t>(column)], row == 9,
                      row == 10);
      });
}

QImage Overview() {
  constexpr std::array<std::pair<int, State>, 6> kCells{
      std::pair{0, State::kNormal}, std::pair{0, State::kPressed}, std::pair{0, State::kLatched},
      std::pair{4, State::kNormal}, std::pair{4, State::kPressed}, std::pair{4, State::kLatched}};
  return Sheet(
      static_cast<int>(kCells.size()), 8,
      [&kCells](int column) {
        const auto [shape, state] = kCells[static_cast<size_t>(column)];
        return QString("shape %1 %2").arg(shape).arg(kStateNames[static_cast<size_t>(state)]);
      },
      [](int row) { return QString("style %1").arg(row); },
      [&kCells](int column, int row) {
        const auto [shape, state] = kCells[static_cast<size_t>(column)];
        return Render(row, shape, state, false, false);
      });
}

}  // namespace button_gallery
