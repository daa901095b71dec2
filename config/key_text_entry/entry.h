// Entry, the key text entry ("Entry Form"): edits the ASCII-mode text of the key CurrentKey. The
// readable box Text2 shows the text with every control character written as "H" and two
// hexadecimal digits; what is typed there, and the codes 00 to 1F picked from the list beside the
// chart, go into the text at the caret. Every change is in AsciiText(CurrentKey) the moment it is
// made; OK and the close box only close the dialog.
#pragma once

#include <QDialog>

#include "config/key_text_entry/key_text.h"
#include "config/module_state/module_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class Entry : public QDialog {
  Q_OBJECT

 public:
  explicit Entry(ModuleState& state, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key press in Text2: true when it was a change of the text, which the box then never sees.
  bool Text2_KeyPress(const QKeyEvent& event);
  void List1_Pick(int code);
  // The model takes the readable box's selection (or caret) as its own.
  void TakeSelection();
  // Draws the readable box from the raw text with the caret where the model has it, and stores the
  // text.
  void ShowText();
  // Keeps the caret of the readable box off the inside of a control code, moving it on in the
  // direction it went.
  void Text2_CursorMoved(int old_position, int new_position);

  ModuleState& state_;
  std::string& stored_;
  KeyText text_;
  bool drawing_ = false;
  // While a mouse button is down over the list, its current row follows the mouse: the pick waits
  // for the click.
  bool list_mouse_down_ = false;

  QGroupBox* Frame1;
  QListWidget* List1;
  QLabel* Image1;
  QLineEdit* Text2;
  QLineEdit* Text1;
  QPushButton* OKButton;
};

}  // namespace velmora
