// The port that a model's "COM" setting names, as the keyboard service and the configuration
// program read it.
#pragma once

#include <cstdint>
#include <string_view>

namespace keyboards {

// The port of a model's "COM" text: the value of its last character ("COM3" gives 3, "COM12"
// gives 2); 0 when that is no digit or the text is empty.
int16_t PortFromComText(std::string_view com);

}  // namespace keyboards
