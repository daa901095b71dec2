#include "corvanta/src/host_views.h"

#include <atomic>
#include <optional>

#include "corvanta/src/barcode_kind.h"
#include "corvanta/src/host_window_table.h"

namespace corvanta {

namespace {

std::atomic<int32_t> view_toggle_text{0};

const char* Shown(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace

int32_t ShowView(std::span<const char* const> texts, size_t slot_text, ViewKind kind) {
  std::optional<int16_t> set = ReportingSet(LeadingInteger(Shown(texts[slot_text])));
  if (!set) {
    return 0;
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    SetSetWindowText(*set, static_cast<int>(i), Shown(texts[i]));
  }
  bool was_set = (view_toggle_text.fetch_xor(1) & 1) != 0;
  return SetSetWindowText(*set, kViewKindWindow, was_set ? kind.when_set : kind.when_clear) ? 1 : 0;
}

}  // namespace corvanta
