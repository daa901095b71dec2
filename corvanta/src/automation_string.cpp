#include "corvanta/src/automation_string.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace corvanta {

namespace {

constexpr size_t kLengthSize = sizeof(uint32_t);

}  // namespace

CorvantaString NewAutomationString(std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uint32_t>::max() - kLengthSize - 1) {
    return nullptr;
  }
  auto* block = static_cast<char*>(std::malloc(kLengthSize + bytes.size() + 1));
  if (block == nullptr) {
    return nullptr;
  }
  auto length = static_cast<uint32_t>(bytes.size());
  std::memcpy(block, &length, kLengthSize);
  if (!bytes.empty()) {
    std::memcpy(block + kLengthSize, bytes.data(), bytes.size());
  }
  block[kLengthSize + bytes.size()] = '\0';
  return block + kLengthSize;
}

uint32_t AutomationStringLength(const char* string) {
  if (string == nullptr) {
    return 0;
  }
  uint32_t length;
  std::memcpy(&length, string - kLengthSize, kLengthSize);
  return length;
}

void FreeAutomationString(CorvantaString string) {
  if (string != nullptr) {
    std::free(string - kLengthSize);
  }
}

void ReplaceAutomationString(CorvantaString* variable, std::string_view bytes) {
  if (variable == nullptr) {
    return;
  }
  FreeAutomationString(*variable);
  *variable = NewAutomationString(bytes);
}

}  // namespace corvanta

extern "C" {

uint32_t CorvantaStringLength(const char* string) {
  return corvanta::AutomationStringLength(string);
}

void CorvantaFreeString(CorvantaString string) {
  corvanta::FreeAutomationString(string);
}

}  // extern "C"
