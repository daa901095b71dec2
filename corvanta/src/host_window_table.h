// HostWindowTable: nine window sets of twelve host windows each. Set 0 belongs to the main poll
// thread, sets 1 to 8 to the slots; createThr and createThrTH fill them. Look-ups and views report
// to the set that ReportingSet names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "corvanta/corvanta_host.h"

namespace corvanta {

inline constexpr int16_t kWindowSets = 9;
inline constexpr int kSetWindows = 12;
using SlotWindowSet = std::array<CorvantaWindow, kSetWindows>;

// The words of a set.
inline constexpr int kViewKindWindow = 7;
inline constexpr int kHeartbeatWindow = 9;
inline constexpr int kLookupTextWindow = 10;
inline constexpr int kLookupCodeWindow = 11;

// Stores the windows of set 0 to 8; nothing for another set.
void SetWindowSet(int16_t set, const SlotWindowSet& windows);
CorvantaWindow SetWindow(int16_t set, int word);

// The set that a look-up or view naming slot reports to: the slot's own in ThreadMode 1, which
// is nothing for a slot outside 0 to 8, else set 0.
std::optional<int16_t> ReportingSet(int32_t slot);

// Sets the text of a window of a set; true when a registered sink got it.
bool SetSetWindowText(int16_t set, int word, const char* text);

}  // namespace corvanta
