// The numbers the service takes from its settings' texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dravost {

// The "Sound" setting as a byte; nothing when the text is no whole number from 0 to 255.
std::optional<uint8_t> SoundFromText(std::string_view sound);

// The minutes between two timed mail checks that the delay text gives: a whole number of at least
// 1 (blanks around it and a zero fraction allowed); nothing for any other text.
std::optional<int> DelayMinutes(std::string_view delay);

}  // namespace dravost
