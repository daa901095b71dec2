// How the button reacts to the mouse, the keyboard, the focus and its host, and the events it
// raises for the form that holds it.
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/codepage/codepage.h"
#include "platform/property_bag/host_events.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

constexpr qint16 kLeftButton = 1;
constexpr qint16 kKeySpace = 32;
constexpr qint16 kKeyShift = 16;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

bool IsArrow(qint16 key_code) {
  return platform::QtKeyFromArrowCode(key_code) != 0;
}

}  // namespace

void kxButtons_H::mousePressEvent(QMouseEvent* event) {
  HostMouseDown(platform::MouseButtons(event->button()), platform::ShiftState(event->modifiers()),
                platform::TwipsAcross(*this, event->position().x()),
                platform::TwipsDown(*this, event->position().y()));
}

void kxButtons_H::mouseReleaseEvent(QMouseEvent* event) {
  const qint16 button = platform::MouseButtons(event->button());
  HostMouseUp(button, platform::ShiftState(event->modifiers()),
              platform::TwipsAcross(*this, event->position().x()),
              platform::TwipsDown(*this, event->position().y()));
  // The host clicks a button released over it; the release that ends a double click is no click.
  const QPoint at = event->position().toPoint();
  const bool over = rect().contains(at) && (mask().isEmpty() || mask().contains(at));
  if (button == kLeftButton && over && !releasing_double_click_) {
    HandleClick();
  }
  releasing_double_click_ = false;
}

void kxButtons_H::mouseDoubleClickEvent(QMouseEvent*) {
  releasing_double_click_ = true;
  HostDblClick();
}

void kxButtons_H::mouseMoveEvent(QMouseEvent* event) {
  HostMouseMove(platform::MouseButtons(event->buttons()), platform::ShiftState(event->modifiers()),
                platform::TwipsAcross(*this, event->position().x()),
                platform::TwipsDown(*this, event->position().y()));
}

void kxButtons_H::keyPressEvent(QKeyEvent* event) {
  HostKeyDown(platform::KeyCodeFromQt(event->key(), event->modifiers()),
              platform::ShiftState(event->modifiers()));
  const std::string character = platform::ToAnsi(event->text().left(1));
  if (!character.empty()) {
    qint16 key_ascii = static_cast<unsigned char>(character[0]);
    emit KeyPress(key_ascii);
  }
  // Enter and Esc go on to the form, which hands them to its default or cancel button.
  const int key = event->key();
  event->setAccepted(key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape);
}

void kxButtons_H::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its KeyDown only.
  if (event->isAutoRepeat()) {
    return;
  }
  HostKeyUp(platform::KeyCodeFromQt(event->key(), event->modifiers()),
            platform::ShiftState(event->modifiers()));
}

void kxButtons_H::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (mode_ == 2 && !value_ && !OptionToggle(OptionAction::kAsk)) {
    last_mouse_button_ = kLeftButton;
    HandleClick();
  }
}

void kxButtons_H::HostMouseDown(qint16 button, qint16 shift, float x, float y) {
  last_mouse_button_ = button;
  if (button == kLeftButton) {
    state_flags_ |= kMousePressed;
    left_button_down_ = true;
    drawing_delayed_ = false;
    RedrawButton();
    grabMouse();
  }
  emit MouseDown(button, shift, x, y);
}

void kxButtons_H::HostMouseUp(qint16 button, qint16 shift, float x, float y) {
  left_button_down_ = false;
  if (button == kLeftButton) {
    releaseMouse();
    state_flags_ &= ~kMousePressed;
    drawing_delayed_ = false;
    // Check and option buttons are drawn anew by the Value change of the click that follows.
    if (mode_ == 0) {
      RedrawButton();
    }
  }
  emit MouseUp(button, shift, x, y);
  last_mouse_button_ = button;
}

void kxButtons_H::HostMouseMove(qint16 button, qint16 shift, float x, float y) {
  if (!hovering_) {
    StartHover(button);
  }
  emit MouseMove(button, shift, x, y);
}

void kxButtons_H::HandleClick() {
  if (last_mouse_button_ != kLeftButton) {
    return;
  }
  if (mode_ == 1 || mode_ == 2) {
    if (mode_ == 2 && value_) {
      return;
    }
    SetValue(!value_);
  }
  emit Click();
}

void kxButtons_H::HostDblClick() {
  const QPoint at = mapFromGlobal(QCursor::pos());
  qint16 button = last_mouse_button_;
  emit DoubleClick(button);
  if (last_mouse_button_ == kLeftButton) {
    HostMouseDown(kLeftButton, 0, static_cast<float>(at.x()), static_cast<float>(at.y()));
    last_mouse_button_ = -1;
    return;
  }
  qint16 left = kLeftButton;
  qint16 shift = 0;
  float x = static_cast<float>(at.x());
  float y = static_cast<float>(at.y());
  emit MouseDown(left, shift, x, y);
}

void kxButtons_H::HostKeyDown(qint16 key_code, qint16 shift) {
  if (IsArrow(key_code)) {
    // As the platform's key-down message to the container: repeat count 1 and the key's scan code.
    if (QWidget* container = Container()) {
      QCoreApplication::postEvent(
          container, new QKeyEvent(QEvent::KeyPress, platform::QtKeyFromArrowCode(key_code),
                                   Qt::NoModifier, platform::ArrowScanCode(key_code),
                                   static_cast<quint32>(key_code), 0, QString(), false, 1));
    }
    key_code = 0;
  } else if (key_code == kKeySpace && (state_flags_ & kMousePressed) == 0) {
    state_flags_ |= kMouseOver;
    left_button_down_ = true;
    state_flags_ |= kMousePressed;
    RedrawButton();
    if (!hovering_) {
      state_flags_ &= ~kMouseOver;
    }
  }
  if (key_code != 0) {
    emit KeyDown(key_code, shift);
  }
}

void kxButtons_H::HostKeyUp(qint16 key_code, qint16 shift) {
  left_button_down_ = false;
  if (key_code == kKeySpace && (state_flags_ & kMousePressed) != 0) {
    last_mouse_button_ = kLeftButton;
    state_flags_ &= ~kMousePressed;
    if (mode_ == 0) {
      RedrawButton();
      HandleClick();
    } else {
      emit KeyUp(key_code, shift);
      key_code = 0;
      HandleClick();
    }
  }
  if (IsArrow(key_code)) {
    key_code = 0;
    if (mode_ == 2 && !value_) {
      last_mouse_button_ = kLeftButton;
      HandleClick();
    }
  }
  if (key_code == kKeyShift) {
    key_code = 0;
  }
  if (key_code != 0) {
    emit KeyUp(key_code, shift);
  }
}

void kxButtons_H::AccessKeyPress(int key_ascii) {
  const bool enter_or_escape = key_ascii == kEnter || key_ascii == kEscape;
  if (enter_or_escape && (mode_ == 1 || mode_ == 2)) {
    return;
  }
  if (!enter_or_escape && (state_flags_ & kFocusLook) == 0) {
    RedrawButton();
  }
  last_mouse_button_ = kLeftButton;
  HandleClick();
}

void kxButtons_H::AmbientChanged(const QString& name) {
  if (name.compare("DisplayAsDefault", Qt::CaseInsensitive) == 0) {
    const bool focus_look =
        host_.Ambient().display_as_default && (show_focus_rect_ || InDesignMode());
    if (focus_look) {
      state_flags_ |= kFocusLook;
    } else {
      state_flags_ &= ~kFocusLook;
    }
    if (InDesignMode() && button_shape_ >= 7) {
      hovering_ = focus_look;
      RedrawButton();
      hovering_ = false;
    } else {
      RedrawButton();
    }
  } else if (name.compare("BackColor", Qt::CaseInsensitive) == 0) {
    parent_back_color_ = ResolveSysColor(host_.Ambient().back_color);
    if (button_shape_ > 3 || button_style_ == 5) {
      RedrawButton();
    }
  }
}

void kxButtons_H::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  HostShow();
}

void kxButtons_H::HostShow() {
  if (InDesignMode() && show_focus_rect_ && host_.Ambient().display_as_default) {
    state_flags_ |= kFocusLook;
    RedrawButton();
  }
}

void kxButtons_H::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HostResize();
}

}  // namespace dravost
