// The host views: a view's texts go to windows 0, 1, ... of a window set, then window 7 gets its
// kind text, which alternates between the one ending in 2 and the one ending in 1 through one
// toggle (ViewToggleText) for every view of every set, so that the host sees a new view even when
// the texts repeat. The first view after load writes the text ending in 2.
#pragma once

#include <cstdint>
#include <span>

namespace corvanta {

struct ViewKind {
  const char* when_set;    // "PAY1"
  const char* when_clear;  // "PAY2"
};

// In ThreadMode 1 the text at slot_text (its leading number) names the set, and a number outside
// 0 to 8 writes nothing; else set 0. Null texts are shown as empty ones. Non-zero when window 7's
// text reached a registered sink.
int32_t ShowView(std::span<const char* const> texts, size_t slot_text, ViewKind kind);

}  // namespace corvanta
