// Hover tracking: MouseOver from the pointer's arrival or first mouse move over the button until a
// 50 ms check finds the cursor elsewhere. The window under the cursor is Qt's answer for the
// cursor's position, which leaves out what a window region (mask) cuts away, and holds during a
// mouse grab too.
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>

#include "platform/property_bag/host_events.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

// A pointer that arrives in one jump, as on a touch screen or a tablet, may press before it ever
// moves over the button: hover starts on its arrival too, so that the press shows pressed.
void kxButtons_H::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!hovering_) {
    StartHover(platform::MouseButtons(QApplication::mouseButtons()));
  }
}

void kxButtons_H::StartHover(qint16 button) {
  if (QApplication::widgetAt(QCursor::pos()) != this) {
    return;
  }
  state_flags_ |= kMouseOver;
  bool on_button = true;
  emit MouseOnButton(on_button);
  hover_timer_.start(kHoverIntervalMs);
  hovering_ = true;
  drawing_delayed_ = false;
  if (button == 1) {
    left_button_down_ = true;
  }
  RedrawButton();
}

void kxButtons_H::HoverTimerProc() {
  int32_t timer_id = kHoverTimerId;
  CheckHoverExit(timer_id);
}

void kxButtons_H::CheckHoverExit(int32_t& timer_id) {
  if (QApplication::widgetAt(QCursor::pos()) == this) {
    return;
  }
  if (timer_id == kHoverTimerId) {
    hover_timer_.stop();
  }
  state_flags_ &= ~kMouseOver;
  hovering_ = false;
  drawing_delayed_ = false;
  bool on_button = false;
  emit MouseOnButton(on_button);
  left_button_down_ = false;
  RedrawButton();
}

}  // namespace dravost
