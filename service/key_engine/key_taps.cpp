#include "service/key_engine/key_engine.h"

namespace dravost {

// Every event carries the extended-key flag, whatever the key, and a scan code looked up afresh.
void KeyEngine::Press(uint8_t vk) {
  input_.SendKeyEvent({vk, platform::ScanCodeOf(vk), platform::kKeyEventExtended});
}

void KeyEngine::Release(uint8_t vk) {
  input_.SendKeyEvent(
      {vk, platform::ScanCodeOf(vk), platform::kKeyEventExtended | platform::kKeyEventKeyUp});
}

void KeyEngine::TapKey(uint8_t vk) {
  Press(vk);
  Release(vk);
}

void KeyEngine::TapChord(uint8_t a, uint8_t b) {
  Press(a);
  Press(b);
  Release(b);
  Release(a);
}

void KeyEngine::TapChord3(uint8_t a, uint8_t b, uint8_t x) {
  Press(a);
  Press(b);
  Press(x);
  Release(x);
  Release(b);
  Release(a);
}

}  // namespace dravost
