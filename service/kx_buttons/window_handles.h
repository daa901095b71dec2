// Numbers that name windows, as the button's Tag holds its container's: a table of guarded
// pointers, so that a number never reaches a window that has gone and never shows an address.
#pragma once

#include <QWidget>
#include <cstdint>

namespace dravost {

// The number of `window`, the same for as long as it lives; a new one for a window first seen.
// 0 for no window.
int64_t WindowHandleOf(QWidget* window);

// The live window that `handle` names; nullptr when it has gone or was never handed out.
QWidget* WindowFromHandle(int64_t handle);

}  // namespace dravost
