// Any bytes on the keyboard's line, through the key-code frame collector as the receive loop takes
// them, and every frame through both echo decisions. Aborts when a decision breaks its rules: a
// status text is exactly a text that begins "999", a key lies in the key tables, and an Orinda 450
// key is the position of the code the frame holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/keyboard_link/echo_decision.h"
#include "config/module_state/keyboard_model.h"
#include "keyboards/frames/key_code_frame.h"
#include "keyboards/frames/key_code_number.h"
#include "keyboards/orinda/orinda_key_codes.h"

namespace {

using velmora::EchoDecision;

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool HoldsMoreThanDigits(const std::string& frame) {
  for (char c : frame) {
    if (static_cast<unsigned char>(c) > '9') {
      return true;
    }
  }
  return false;
}

void CheckRmx(const std::string& frame) {
  const EchoDecision decision = velmora::RmxEchoDecision(frame);
  Check((decision.kind == EchoDecision::Kind::kIgnore) == HoldsMoreThanDigits(frame));
  Check((decision.kind == EchoDecision::Kind::kStatus) ==
        (!HoldsMoreThanDigits(frame) && frame.starts_with("999")));
  if (decision.key) {
    Check(decision.kind == EchoDecision::Kind::kEcho && *decision.key < keyboards::kKeyTableSize);
    Check(keyboards::KeyCodeNumber(keyboards::TrimBlanks(frame)) ==
          static_cast<double>(*decision.key + 1));
  }
}

void CheckOrinda(const std::string& frame) {
  const EchoDecision decision = velmora::OrindaEchoDecision(frame);
  Check((decision.kind == EchoDecision::Kind::kStatus) == frame.starts_with("999"));
  if (decision.key) {
    Check(*decision.key >= 1 && *decision.key <= keyboards::OrindaKeyCodes.size());
    Check(keyboards::KeyCodeNumber(keyboards::TrimBlanks(frame)) ==
          static_cast<double>(keyboards::OrindaKeyCodes[*decision.key - 1]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  keyboards::KeyCodeFrameCollector collector;
  for (size_t i = 0; i < size; ++i) {
    if (std::optional<std::string> frame = collector.Add(data[i])) {
      CheckRmx(*frame);
      CheckOrinda(*frame);
    }
    Check(collector.FrameBuffer().size() <= keyboards::kMaxKeyCodeFrameLength);
  }
  return 0;
}
