#include "cash_register/frames/ecr_frame.h"

namespace cash_register {

uint8_t EcrCheckValue(std::string_view bytes) {
  uint8_t sum = 0;
  for (char byte : bytes) {
    sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(byte));
  }
  return sum % 100;
}

std::string EcrCheckDigits(uint8_t check_value) {
  return {static_cast<char>('0' + check_value / 10 % 10),
          static_cast<char>('0' + check_value % 10)};
}

std::string EcrFrame(std::string_view command) {
  std::string frame;
  frame.reserve(command.size() + 4);
  frame += static_cast<char>(kStx);
  frame += command;
  frame += EcrCheckDigits(EcrCheckValue(command));
  frame += static_cast<char>(kEtx);
  return frame;
}

}  // namespace cash_register
