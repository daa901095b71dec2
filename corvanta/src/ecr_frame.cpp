#include "corvanta/src/ecr_frame.h"

namespace corvanta {

uint8_t EcrCheckValue(std::string_view bytes) {
  uint8_t sum = 0;
  for (char byte : bytes) {
    sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(byte));
  }
  return sum % 100;
}

std::string EcrFrame(std::string_view command) {
  uint8_t check = EcrCheckValue(command);
  std::string frame;
  frame.reserve(command.size() + 4);
  frame += static_cast<char>(kStx);
  frame += command;
  frame += static_cast<char>('0' + check / 10);
  frame += static_cast<char>('0' + check % 10);
  frame += static_cast<char>(kEtx);
  return frame;
}

}  // namespace corvanta
