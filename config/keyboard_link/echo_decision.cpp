#include "config/keyboard_link/echo_decision.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/module_state/keyboard_model.h"
#include "keyboards/frames/key_code_number.h"
#include "keyboards/orinda/orinda_key_codes.h"

namespace velmora {
namespace {

bool HoldsMoreThanDigits(std::string_view frame) {
  return std::any_of(frame.begin(), frame.end(),
                     [](char c) { return static_cast<unsigned char>(c) > '9'; });
}

bool IsStatusText(std::string_view frame) {
  return frame.starts_with("999");
}

EchoDecision Echo(std::optional<std::size_t> key) {
  return {EchoDecision::Kind::kEcho, key};
}

}  // namespace

EchoDecision RmxEchoDecision(std::string_view frame) {
  if (HoldsMoreThanDigits(frame)) {
    return {};
  }
  if (IsStatusText(frame)) {
    return {EchoDecision::Kind::kStatus, std::nullopt};
  }
  const std::optional<double> number = keyboards::KeyCodeNumber(keyboards::TrimBlanks(frame));
  if (!number || *number < 1 || *number > static_cast<double>(keyboards::kKeyTableSize)) {
    return Echo(std::nullopt);
  }
  return Echo(static_cast<std::size_t>(*number) - 1);
}

EchoDecision OrindaEchoDecision(std::string_view frame) {
  if (IsStatusText(frame)) {
    return {EchoDecision::Kind::kStatus, std::nullopt};
  }
  if (HoldsMoreThanDigits(frame)) {
    return {};
  }
  const std::optional<double> code = keyboards::KeyCodeNumber(keyboards::TrimBlanks(frame));
  if (!code || *code < std::numeric_limits<int16_t>::min() ||
      *code > std::numeric_limits<int16_t>::max()) {
    return Echo(std::nullopt);
  }
  const int16_t position = keyboards::OrindaCodeToButton(static_cast<int16_t>(*code));
  if (position == 0) {
    return Echo(std::nullopt);
  }
  return Echo(static_cast<std::size_t>(position));
}

}  // namespace velmora
