// Any bytes from the register, collected response by response as the link collects them: the
// collector never keeps more than its buffer holds, and a response the parser accepts has a
// length, check digits and data that fit what it claims.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "cash_register/frames/ecr_frame.h"
#include "corvanta/src/ecr_response.h"

namespace {

void Check(const corvanta::EcrResponseCollector& collector) {
  std::string_view body = collector.Body();
  if (body.size() >= corvanta::kEcrResponseBufferSize) {
    std::abort();
  }
  std::optional<corvanta::EcrResponse> response = corvanta::ParseEcrResponse(body);
  if (!response || collector.Overflowed()) {
    return;
  }
  size_t n = body.size();
  if (n < corvanta::kShortestEcrResponse) {
    std::abort();
  }
  uint8_t check = static_cast<uint8_t>(10 * (static_cast<uint8_t>(body[n - 2]) - '0') +
                                       (static_cast<uint8_t>(body[n - 1]) - '0'));
  if (check != cash_register::EcrCheckValue(body.substr(0, n - 2))) {
    std::abort();
  }
  std::string_view expected_data = n > 11 ? body.substr(9, n - 12) : std::string_view();
  if (response->data != expected_data) {
    std::abort();
  }
  // At most two characters a field: a sign and a digit, or two digits.
  for (int32_t field : {response->status, response->flags, response->third_field}) {
    if (field < -0xF || field > 0xFF) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  corvanta::EcrResponseCollector collector;
  for (size_t i = 0; i < size; ++i) {
    if (collector.Add(data[i])) {
      Check(collector);
      collector = corvanta::EcrResponseCollector();
    }
  }
  return 0;
}
