// The on-screen keyboard: a topmost dialog window of 74 owner-drawn keys.
//
// Its keys tap keys through the key engine into the window that has the input focus, after giving
// that focus to the top-level window of class "Notepad" found when the dialog loads. Its shift,
// ctrl and alt keys only set the key engine's pending modifiers. Those act on the next key-map
// entry that the engine plays for a keyboard on a serial port, not on the on-screen keys' own taps.
// The service never opens it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/keyboard/top_level_windows.h"
#include "platform/message_box/message_box.h"
#include "service/key_engine/key_engine.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/onscreen_keyboard/on_screen_keys.h"

class QMouseEvent;

namespace dravost {

class KeybSf : public QWidget {
  Q_OBJECT

 public:
  // The window loads here: it is made topmost, and the target window and its process are looked
  // up once. A host that passes the service's engine shares its pending modifiers. `engine` and
  // `windows` must outlive the window.
  KeybSf(KeyEngine& engine, platform::TopLevelWindows& windows, QWidget* parent = nullptr);

  // The character code (Windows-1252) of the text's first character, upper-cased; 0 for "".
  int32_t GetVKCode(const QString& text) const;

  // 1 while the letter keys show capitals.
  uint8_t UpperCaseShown() const { return upper_case_shown_; }
  // The "Notepad" window found at load, 0 for none; kept, as is its process, until the window
  // closes.
  platform::WindowId TargetWindow() const { return target_window_; }
  uint32_t TargetProcessId() const { return target_process_id_; }

  // The control array kxButtons_H1: the button of index 0 to 73.
  kxButtons_H* kxButtons_H1(int index) const { return keys_.at(index); }

 protected:
  // A press on the window between the keys taps the A key.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Load();
  // The keys' MouseDown, for any mouse button.
  void ScreenKeyDown(int index);
  // 1 shows the letters' small captions, anything else the capitals.
  void SetLetterCase(uint8_t lower);
  void Tap(uint8_t virtual_key);

  KeyEngine& engine_;
  platform::TopLevelWindows& windows_;
  // The keys' message boxes, which they show only while a form is designed.
  std::unique_ptr<platform::MessageBox> boxes_ = platform::OpenMessageBox();
  std::array<kxButtons_H*, kOnScreenKeyCount> keys_{};
  // The letter keys' small and capital captions, in the order of kLetterKeys.
  std::array<QString, kLetterKeys.size()> small_letters_;
  std::array<QString, kLetterKeys.size()> capital_letters_;
  uint8_t upper_case_shown_ = 0;
  platform::WindowId target_window_ = 0;
  uint32_t target_process_id_ = 0;
};

}  // namespace dravost
