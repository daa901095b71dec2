// The poll threads' loops. A turn sets the heartbeat ("1" in word 9 of the thread's window set),
// blocks on the ports of its active slots for at most a millisecond (waking as soon as a byte
// arrives), then calls the handler of each active slot on whose port bytes wait. A port on which a
// handler left bytes is not watched in the next turn's wait, so that its handler is called again a
// millisecond on, not in a tight loop; with nothing to serve a turn sleeps its millisecond. A loop
// ends when its run does (poll_run.h), and calls no handler after that.
#pragma once

#include <cstdint>

namespace corvanta {

// The main poll thread: slots 1 to 8 in order, each while both its flags are set.
void PollAllSlots(uint64_t run);

// A slot's own poll thread; slot 8's serves whatever its flags say.
void PollSlot(int16_t slot, uint64_t run);

}  // namespace corvanta
