// The button's MousePointer values and the Qt cursor shapes they show.
#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

namespace dravost {

// The custom pointer: the MouseIcon.
inline constexpr int16_t kCustomMousePointer = 99;

// The shape of a MousePointer value: 0 the default, 1 arrow, 2 cross, 3 I-beam, 4 icon (shown as
// the arrow: Qt has no such shape), 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E,
// 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question mark,
// 15 size all. Nothing for any other value, 99 included (it shows the MouseIcon).
std::optional<Qt::CursorShape> MousePointerShape(int32_t pointer);

}  // namespace dravost
