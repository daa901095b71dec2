// onscreen-keyboard: opens the on-screen keyboard with a key engine of its own over the keyboard
// input that the service would use (QUORVANT_KEYBOARD, else the machine's own). Its keys type into
// the top-level window of class "Notepad" that is open when it starts (xterm -class Notepad, say).
// Its shift, ctrl and alt keys leave pending modifiers for the next serial key entry of the process
// that hosts the window; this program plays none, so here they do nothing.
#include <QApplication>
#include <iostream>
#include <memory>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/key_engine/key_engine.h"
#include "service/onscreen_keyboard/keyb_sf.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (QApplication::arguments().size() > 1) {
    std::cerr << "usage: onscreen-keyboard\n"
                 "Types into the window of class Notepad, for example xterm -class Notepad.\n";
    return 2;
  }
  const std::unique_ptr<platform::KeyboardInput> input = platform::OpenKeyboardInput();
  const std::unique_ptr<platform::TopLevelWindows> windows = platform::OpenTopLevelWindows();
  dravost::KeyEngine engine(*input);
  dravost::KeybSf keyboard(engine, *windows);
  if (keyboard.TargetWindow() == 0) {
    std::cerr << "onscreen-keyboard: no window of class Notepad is open; keys go to whatever has "
                 "the focus\n";
  }
  keyboard.show();
  return QApplication::exec();
}
