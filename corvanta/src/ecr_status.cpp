#include "corvanta/src/ecr_status.h"

#include "corvanta/src/ecr_link_state.h"
#include "corvanta/src/ecr_transact.h"

namespace corvanta {

namespace {

constexpr const char* kStatusQuery = "?/";

}  // namespace

int16_t StatusFromFlags(int32_t flags) {
  static constexpr struct {
    int32_t bit;
    int16_t status;
  } kTable[] = {{0x01, 1}, {0x02, 2}, {0x04, 3}, {0x08, 4}, {0x10, 5}, {0x40, 6}};
  for (const auto& entry : kTable) {
    if ((flags & entry.bit) != 0) {
      return entry.status;
    }
  }
  return 0;
}

int16_t EcrStatusFlags(const EcrPortHold& port) {
  EcrOutcome outcome = EcrTransaction(port, kStatusQuery);
  return StatusFromFlags(outcome.response ? outcome.response->flags
                                          : LastAcceptedEcrFields().flags);
}

}  // namespace corvanta
