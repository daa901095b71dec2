#include "config/key_button/key_button_accessible.h"

#include "config/key_button/key_button_control.h"

namespace velmora {

KeyButtonAccessible::KeyButtonAccessible(KeyButtonControl* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

KeyButtonControl* KeyButtonAccessible::Button() const {
  return static_cast<KeyButtonControl*>(widget());
}

// A name given for the accessibility bus alone comes first, as for Qt's own buttons.
QString KeyButtonAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    return Button()->Caption();
  }
  return QAccessibleWidget::text(kind);
}

QStringList KeyButtonAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  names.prepend(pressAction());
  return names;
}

void KeyButtonAccessible::doAction(const QString& action) {
  if (action != pressAction()) {
    QAccessibleWidget::doAction(action);
    return;
  }
  // The bus waits for the call to return, and a press may open a modal dialog: the press comes
  // once the call has returned, and not at all when the button has gone by then.
  QMetaObject::invokeMethod(Button(), &KeyButtonControl::Press, Qt::QueuedConnection);
}

QStringList KeyButtonAccessible::keyBindingsForAction(const QString& action) const {
  if (action == pressAction()) {
    return {QStringLiteral("Space")};
  }
  return QAccessibleWidget::keyBindingsForAction(action);
}

QAccessibleInterface* KeyButtonAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(KeyButtonControl::staticMetaObject.className())) {
    return nullptr;
  }
  return new KeyButtonAccessible(static_cast<KeyButtonControl*>(object));
}

}  // namespace velmora
