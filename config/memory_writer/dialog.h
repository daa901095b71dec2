// Dialog, the notice shown while the key texts are written into the keyboard: a borderless window
// with the text "Uploading Keys Please Wait..............." in a rectangle. It reacts to nothing.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace velmora {

class Dialog : public QDialog {
  Q_OBJECT

 public:
  explicit Dialog(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFrame* Shape1;
  QLabel* Label1;
};

}  // namespace velmora
