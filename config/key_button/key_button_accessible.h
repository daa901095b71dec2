// What the accessibility bus learns of a key button.
//
// It is a push button named by its caption, with its tool tip as description and a press action
// that clicks it as the mouse does. So a screen reader can read a key's entry, and a person who
// cannot use the mouse, or a tool, can press it.
#pragma once

#include <QAccessibleWidget>

namespace velmora {

class KeyButtonControl;

class KeyButtonAccessible : public QAccessibleWidget {
 public:
  explicit KeyButtonAccessible(KeyButtonControl* button);

  QString text(QAccessible::Text kind) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  KeyButtonControl* Button() const;
};

// The factory through which Qt finds the interface of a key button; nothing for other objects.
QAccessibleInterface* KeyButtonAccessibleFactory(const QString& class_name, QObject* object);

}  // namespace velmora
