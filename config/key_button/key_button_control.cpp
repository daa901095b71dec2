#include "config/key_button/key_button_control.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "config/key_button/key_button_accessible.h"
#include "platform/drawing/draw_edge.h"
#include "platform/drawing/system_colors.h"

namespace velmora {
namespace {

int16_t ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

int16_t ShiftBits(Qt::KeyboardModifiers modifiers) {
  int16_t bits = 0;
  bits |= modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0;
  bits |= modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0;
  bits |= modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0;
  return bits;
}

// The edge ring and the focus box keep this far from the caption.
constexpr int kCaptionMargin = 3;

}  // namespace

KeyButtonControl::KeyButtonControl(int16_t index, QWidget* parent)
    : QWidget(parent), index_(index) {
  // Qt asks its factories for a widget's accessible interface; the first button brings ours.
  [[maybe_unused]] static const bool accessible = [] {
    QAccessible::installFactory(KeyButtonAccessibleFactory);
    return true;
  }();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyButtonControl::SetCaption(const QString& caption) {
  if (caption != caption_) {
    caption_ = caption;
    update();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void KeyButtonControl::SetBackColor(uint32_t color) {
  if (color != back_color_) {
    back_color_ = color;
    update();
  }
}

void KeyButtonControl::paintEvent(QPaintEvent*) {
  QImage face(size(), QImage::Format_RGB32);
  face.fill(platform::TranslateColor(back_color_));
  platform::DrawEdge(
      face, face.rect(),
      pressed_button_ == kLeftButton || space_down_ ? platform::kEdgeSunken : platform::kEdgeRaised,
      platform::kBfRect);
  QPainter painter(this);
  painter.drawImage(0, 0, face);
  painter.setPen(QColor(platform::GetSysColor(platform::kColorBtnText)));
  const QRect text_box =
      rect().adjusted(kCaptionMargin, kCaptionMargin, -kCaptionMargin, -kCaptionMargin);
  painter.drawText(text_box, Qt::AlignCenter | Qt::TextWordWrap, caption_);
  if (hasFocus()) {
    painter.setPen(QPen(QColor(platform::GetSysColor(platform::kColorBtnText)), 1, Qt::DotLine));
    painter.drawRect(text_box.adjusted(-1, -1, 0, 0));
  }
}

void KeyButtonControl::mousePressEvent(QMouseEvent* event) {
  const int16_t button = ButtonNumber(event->button());
  if (button == 0 || pressed_button_ != 0) {
    event->ignore();
    return;
  }
  pressed_button_ = button;
  update();
}

void KeyButtonControl::mouseReleaseEvent(QMouseEvent* event) {
  const int16_t button = ButtonNumber(event->button());
  if (button == 0 || button != pressed_button_) {
    event->ignore();
    return;
  }
  pressed_button_ = 0;
  update();
  if (!rect().contains(event->position().toPoint())) {
    return;
  }
  Report(button, ShiftBits(event->modifiers()), event->position());
}

void KeyButtonControl::Press() {
  Report(kLeftButton, 0, QRectF(rect()).center());
}

void KeyButtonControl::Report(int16_t button, int16_t shift, QPointF at) {
  // The handler of the button event may run a nested loop in which the form closes and takes the
  // button with it.
  const QPointer<KeyButtonControl> alive(this);
  emit MouseButton(index_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y()));
  if (alive && button == kLeftButton) {
    emit Click(index_);
  }
}

void KeyButtonControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    space_down_ = true;
    update();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KeyButtonControl::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && space_down_) {
    space_down_ = false;
    update();
    emit Click(index_);
    return;
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace velmora
