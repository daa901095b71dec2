// A notice that Velmora shows while the user waits for something: a borderless window without a
// title or a task-bar button, its text in a bold 12-point font inside a rectangle. It reacts to
// nothing; whoever shows it closes it.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;

namespace velmora {

class Notice : public QDialog {
  Q_OBJECT

 public:
  explicit Notice(const QString& text, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFrame* Shape1;
  QLabel* Label1;
};

}  // namespace velmora
