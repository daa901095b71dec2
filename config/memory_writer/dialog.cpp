#include "config/memory_writer/dialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {
namespace {

// 6030 by 1140 twips at 15 twips a pixel.
constexpr int kWidth = 402;
constexpr int kHeight = 76;

}  // namespace

Dialog::Dialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      Shape1(new QFrame(this)),
      Label1(new QLabel("Uploading Keys Please Wait...............", this)) {
  setObjectName("Dialog");
  Shape1->setObjectName("Shape1");
  Label1->setObjectName("Label1");
  Shape1->setFrameShape(QFrame::Box);
  QFont bold = Label1->font();
  bold.setPointSize(12);
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  setFixedSize(kWidth, kHeight);
}

// The rectangle fills the window from its top left corner.
void Dialog::resizeEvent(QResizeEvent* event) {
  Shape1->setGeometry(rect());
  QDialog::resizeEvent(event);
}

}  // namespace velmora
