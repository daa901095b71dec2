// The register's state as one number 0 to 6, from the flags of a status query "?/".
#pragma once

#include <cstdint>

#include "corvanta/src/ecr_port_hold.h"

namespace corvanta {

// 0 for no flag; else the lowest set of bits 0, 1, 2, 3, 4 and 6 gives 1 to 6; bits 5 and 7 alone
// give 0.
int16_t StatusFromFlags(int32_t flags);

// Runs "?/" and maps the flags of its response, or, when the query failed, the flags of the last
// response that any transaction accepted (0 before the first).
int16_t EcrStatusFlags(const EcrPortHold& port);

}  // namespace corvanta
