#include "config/notice/notice.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora {
namespace {

// 6030 by 1140 twips at 15 twips a pixel; a longer text widens it.
constexpr int kWidth = 402;
constexpr int kHeight = 76;

}  // namespace

Notice::Notice(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      Shape1(new QFrame(this)),
      Label1(new QLabel(text, this)) {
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
  const QMargins margins = layout->contentsMargins();
  setFixedSize(std::max(kWidth, Label1->sizeHint().width() + margins.left() + margins.right()),
               kHeight);
}

// The rectangle fills the window from its top left corner.
void Notice::resizeEvent(QResizeEvent* event) {
  Shape1->setGeometry(rect());
  QDialog::resizeEvent(event);
}

}  // namespace velmora
