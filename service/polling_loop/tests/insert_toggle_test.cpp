#include "keyboards/key_names/virtual_keys.h"
#include "service/polling_loop/tests/polling_loop_fixture.h"

namespace dravost {
namespace {

using platform::kKeyStateDown;
using platform::kKeyStateToggled;

// The Insert key's state, tick by tick, as four presses leave it: its toggle flips at each press.
TEST_F(PollingLoopTest, EverySecondInsertPressTogglesTheWindow) {
  struct Step {
    uint16_t insert_state;
    std::vector<std::string> window_calls;
    bool window_shown;
  };
  const std::vector<Step> steps = {
      {kKeyStateToggled | kKeyStateDown, {}, false},  // first press, held
      {kKeyStateToggled, {}, false},                  // released: toggle on
      {kKeyStateToggled, {}, false},
      {kKeyStateDown, {"show normal"}, true},  // second press: toggle off
      {kKeyStateDown, {}, true},               // held for a while
      {0, {}, true},
      {kKeyStateToggled | kKeyStateDown, {}, true},
      {kKeyStateToggled, {}, true},
      {0, {"hide"}, false},  // fourth press and release between two ticks
      {0, {}, false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    recorder_.SetKeyState(keyboards::kVkInsert, steps[i].insert_state);
    Tick();
    EXPECT_EQ(window_.TakeCalls(), steps[i].window_calls) << "tick " << i;
    EXPECT_EQ(loop_.WindowShown(), steps[i].window_shown) << "tick " << i;
    EXPECT_NE(loop_.InsertState(), kInsertOffAgain) << "tick " << i;
  }
}

}  // namespace
}  // namespace dravost
