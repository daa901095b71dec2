#include "service/button_gallery/keyboard_pictures.h"

#include <memory>

#include "platform/keyboard/recorder.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/key_engine/key_engine.h"
#include "service/onscreen_keyboard/keyb_sf.h"

namespace button_gallery {

// Its keys tap nothing and no window is looked for.
QImage KeyboardPicture(bool after_lock) {
  platform::Recorder recorder(platform::KeepEvents::kNo);
  dravost::KeyEngine engine(recorder);
  const std::unique_ptr<platform::TopLevelWindows> windows = platform::NoTopLevelWindows();
  dravost::KeybSf keyboard(engine, *windows);
  keyboard.show();
  if (after_lock) {
    qint16 button = 1;
    qint16 shift = 0;
    float x = 0;
    float y = 0;
    emit keyboard.kxButtons_H1(dravost::kLockKey)->MouseDown(button, shift, x, y);
  }
  return keyboard.grab().toImage();
}

}  // namespace button_gallery
