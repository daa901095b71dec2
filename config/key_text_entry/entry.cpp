#include "config/key_text_entry/entry.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "config/key_text_entry/control_code_chart.h"
#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

constexpr int kControlCodes = 32;

// The code that a key press delivers as a character of the text, when it delivers one: Enter and
// Escape their codes, Ctrl with a letter 1 to 26, else the typed character when the code page has
// it.
std::optional<char> TypedCode(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const int key = event.key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    return '\r';
  }
  if (key == Qt::Key_Escape) {
    return '\x1B';
  }
  if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      return static_cast<char>(key - Qt::Key_A + 1);
    }
    return std::nullopt;
  }
  const QString text = event.text();
  if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F) {
    return std::nullopt;
  }
  const std::string code = platform::ToAnsi(text);
  if (code.size() != 1 || platform::FromAnsi(code) != text) {
    return std::nullopt;
  }
  return code[0];
}

}  // namespace

Entry::Entry(ModuleState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      stored_(state.AsciiText[state.CurrentKey]),
      text_(stored_),
      Frame1(new QGroupBox("Control Characters", this)),
      List1(new QListWidget(Frame1)),
      Image1(new QLabel(Frame1)),
      Text2(new QLineEdit(Frame1)),
      Text1(new QLineEdit(this)),
      OKButton(new QPushButton("OK", this)) {
  setObjectName("Entry");
  setWindowTitle("Entry Form");
  Frame1->setObjectName("Frame1");
  List1->setObjectName("List1");
  Image1->setObjectName("Image1");
  Text2->setObjectName("Text2");
  Text1->setObjectName("Text1");
  OKButton->setObjectName("OKButton");

  for (int code = 0; code < kControlCodes; ++code) {
    List1->addItem(QString("%1").arg(code, 2, 16, QChar('0')).toUpper());
  }
  // The list shows all its items, each beside its row of the chart.
  List1->setUniformItemSizes(true);
  List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int row_height = List1->sizeHintForRow(0);
  const int frame = 2 * List1->frameWidth();
  List1->setFixedSize(List1->sizeHintForColumn(0) + frame + 8, row_height * kControlCodes + frame);
  Image1->setPixmap(QPixmap::fromImage(ControlCodeChart(row_height, List1->font())));
  Image1->setContentsMargins(0, List1->frameWidth(), 0, List1->frameWidth());

  // Every change goes through the raw text; nothing is pasted or dropped into the box behind it.
  Text2->setContextMenuPolicy(Qt::NoContextMenu);
  Text2->setAcceptDrops(false);
  Text2->installEventFilter(this);
  List1->viewport()->installEventFilter(this);
  Text1->hide();

  auto* chart_row = new QHBoxLayout;
  chart_row->addWidget(List1);
  chart_row->addWidget(Image1);
  chart_row->addStretch();
  auto* frame_layout = new QVBoxLayout(Frame1);
  frame_layout->addLayout(chart_row);
  frame_layout->addWidget(Text2);
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(Frame1, 0, 0, 1, 2);
  layout->addWidget(OKButton, 1, 1);
  setTabOrder(OKButton, List1);
  setTabOrder(List1, Text2);
  OKButton->setFocus();

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { List1_Pick(List1->row(item)); });
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!list_mouse_down_ && row >= 0) {
      List1_Pick(row);
    }
  });
  connect(Text2, &QLineEdit::cursorPositionChanged, this, &Entry::Text2_CursorMoved);
  // An edit that the box made by itself, past the key handling, is taken back.
  connect(Text2, &QLineEdit::textEdited, this, [this] { ShowText(); });

  ShowText();
}

bool Entry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text2 && event->type() == QEvent::KeyPress) {
    return Text2_KeyPress(static_cast<const QKeyEvent&>(*event));
  }
  if (watched == List1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      list_mouse_down_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      list_mouse_down_ = false;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool Entry::Text2_KeyPress(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    return false;
  }
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    TakeSelection();
    if (key == Qt::Key_Backspace) {
      text_.DeleteBackward();
    } else {
      text_.DeleteForward();
    }
    ShowText();
    return true;
  }
  if (const std::optional<char> code = TypedCode(event)) {
    TakeSelection();
    if (!text_.Insert(*code)) {
      QApplication::beep();
    }
    ShowText();
    return true;
  }
  // Shift+Insert pastes, and a character the code page lacks has no byte in the text.
  return event.matches(QKeySequence::Paste) || !event.text().isEmpty();
}

void Entry::List1_Pick(int code) {
  TakeSelection();
  if (code != 0 && !text_.Insert(static_cast<char>(code))) {
    QApplication::beep();
  }
  ShowText();
}

void Entry::TakeSelection() {
  const std::string& raw = text_.Raw();
  if (Text2->hasSelectedText()) {
    text_.Select(RawPosition(raw, static_cast<std::size_t>(Text2->selectionStart()), false),
                 RawPosition(raw, static_cast<std::size_t>(Text2->selectionEnd()), true));
  } else {
    const std::size_t caret =
        RawPosition(raw, static_cast<std::size_t>(Text2->cursorPosition()), false);
    text_.Select(caret, caret);
  }
}

void Entry::ShowText() {
  drawing_ = true;
  const std::string& raw = text_.Raw();
  Text2->setText(platform::FromAnsi(ReadableForm(raw)));
  Text2->setCursorPosition(static_cast<int>(ReadablePosition(raw, text_.SelectionEnd())));
  Text1->setText(platform::FromAnsi(raw));
  drawing_ = false;
  stored_ = raw;
}

void Entry::Text2_CursorMoved(int old_position, int new_position) {
  if (drawing_) {
    return;
  }
  const std::string& raw = text_.Raw();
  const bool forward = new_position > old_position;
  const auto snapped = static_cast<int>(
      ReadablePosition(raw, RawPosition(raw, static_cast<std::size_t>(new_position), forward)));
  if (snapped == new_position) {
    return;
  }
  drawing_ = true;
  if (Text2->hasSelectedText()) {
    const int start = Text2->selectionStart();
    const int end = Text2->selectionEnd();
    const int anchor = new_position == start ? end : start;
    Text2->setSelection(anchor, snapped - anchor);
  } else {
    Text2->setCursorPosition(snapped);
  }
  drawing_ = false;
}

}  // namespace velmora
