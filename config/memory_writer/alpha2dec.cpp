#include "config/memory_writer/alpha2dec.h"

#include <cmath>

namespace velmora {

float Alpha2Dec(std::string_view digits, uint8_t base, platform::MessageBox& message_box) {
  if (base > kDigitAlphabet.size()) {
    message_box.Show("Can not convert to this format. No more characters!",
                     platform::MessageBoxButtons::kOk,
                     {platform::MessageBoxIcon::kCritical, std::nullopt});
    return 0;
  }
  float result = 0;
  while (!digits.empty()) {
    const std::size_t place = kDigitAlphabet.find(digits.front());
    const double digit = place == std::string_view::npos ? -1.0 : static_cast<double>(place);
    result += static_cast<float>(
        digit * std::pow(static_cast<double>(base), static_cast<double>(digits.size() - 1)));
    digits.remove_prefix(1);
  }
  return result;
}

}  // namespace velmora
