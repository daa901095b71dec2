// The two host windows told of every SgetC and SputC: their text is set to the activity mark
// "1". Both are 0 (no window) until the cash-register link's thread start sets them.
#pragma once

#include "corvanta/corvanta_host.h"

namespace corvanta {

CorvantaWindow ReceiveActivityWindow();
CorvantaWindow SendActivityWindow();

// Called by createThr and createThrTH; the windows keep these values until the next call.
void SetActivityWindows(CorvantaWindow receive, CorvantaWindow send);

// Sets the mark on the window; nothing while the window is 0.
void MarkReceiveActivity();
void MarkSendActivity();

}  // namespace corvanta
