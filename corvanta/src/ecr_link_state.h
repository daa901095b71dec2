// What the cash-register link keeps between calls, shared by every thread of the host: the window
// told "REF" while the link waits, and the fields of the last accepted response. Everything else
// a transaction uses belongs to its call.
#pragma once

#include <cstdint>

#include "corvanta/corvanta_host.h"
#include "corvanta/src/ecr_response.h"

namespace corvanta {

// 0 (no window) until GetRefreshHandler sets it.
CorvantaWindow RefreshWindow();
void SetRefreshWindow(CorvantaWindow window);

struct EcrFields {
  int32_t status = 0;
  int32_t flags = 0;
  int32_t third_field = 0;
};

// The status, flags and third field of the last response that any transaction accepted; all 0
// before the first.
EcrFields LastAcceptedEcrFields();
void KeepAcceptedEcrFields(const EcrResponse& response);

}  // namespace corvanta
