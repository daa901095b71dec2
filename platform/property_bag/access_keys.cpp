#include "platform/property_bag/access_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace platform {

AccessKeyRouter::AccessKeyRouter(QWidget& control, UserControlHost host, Handler on_access_key)
    : QObject(&control),
      control_(control),
      host_(std::move(host)),
      on_access_key_(std::move(on_access_key)) {
  control_.installEventFilter(this);
  WatchWindow();
}

void AccessKeyRouter::SetAccessKeys(const QString& keys) {
  keys_ = keys;
  shortcuts_.clear();
  for (const QChar key : keys) {
    auto shortcut = std::make_unique<QShortcut>(
        QKeySequence(
            QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.toUpper().unicode()))),
        &control_, nullptr, nullptr, Qt::WindowShortcut);
    connect(shortcut.get(), &QShortcut::activated, this, [this, key] {
      if (CanTakeKeys()) {
        on_access_key_(key.unicode());
      }
    });
    shortcuts_.push_back(std::move(shortcut));
  }
}

bool AccessKeyRouter::CanTakeKeys() const {
  return control_.isEnabled() && control_.isVisible();
}

// The window changes when the control moves to another form, so it is looked up again then.
void AccessKeyRouter::WatchWindow() {
  QWidget* window = control_.window();
  if (window == window_) {
    return;
  }
  if (window_ != nullptr) {
    window_->removeEventFilter(this);
  }
  window_ = window;
  if (window != &control_) {
    window->installEventFilter(this);
  }
}

bool AccessKeyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control_ && event->type() == QEvent::ParentChange) {
    WatchWindow();
    return false;
  }
  if (watched != window_ || event->type() != QEvent::KeyPress) {
    return false;
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && host_.IsDefault();
  const bool escape = key == Qt::Key_Escape && host_.IsCancel();
  if ((!enter && !escape) || !CanTakeKeys()) {
    return false;
  }
  on_access_key_(enter ? 13 : 27);
  return true;
}

}  // namespace platform
