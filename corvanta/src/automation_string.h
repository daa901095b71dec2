// The strings that the library hands back through a caller's string variable.
//
// Each holds the bytes, their 32-bit length just before them and a zero byte after them
// (corvanta_host.h). They are allocated here and freed only through CorvantaFreeString.
#pragma once

#include <cstdint>
#include <string_view>

#include "corvanta/corvanta_host.h"

namespace corvanta {

// A new string holding the bytes unchanged; null when memory runs out.
CorvantaString NewAutomationString(std::string_view bytes);

uint32_t AutomationStringLength(const char* string);

void FreeAutomationString(CorvantaString string);

// What ZeltEcrProgNewTpz and GetPacket do with the caller's variable: free the string it held (null
// or one of the library's) and store a new one holding the bytes. A null variable is left alone.
void ReplaceAutomationString(CorvantaString* variable, std::string_view bytes);

}  // namespace corvanta
