#include "service/onscreen_keyboard/on_screen_keys.h"

#include <numeric>

namespace dravost {

namespace {

using enum OnScreenAction;

constexpr int kRowKeys = 675;  // from one key's left edge to the next key's in a row

constexpr OnScreenKey Tap(const char* caption, int left, int top, uint8_t virtual_key,
                          int width = 645) {
  return {caption, left, top, width, kTap, virtual_key};
}

constexpr OnScreenKey Key(const char* caption, int left, int top, int width,
                          OnScreenAction action) {
  return {caption, left, top, width, action, 0};
}

}  // namespace

const std::array<OnScreenKey, kOnScreenKeyCount> kOnScreenKeys = {{
    Tap("Esc", 60, 60, 27),
    Key("~", 45, 855, 645, kNothing),
    Tap("1", 720, 855, '1'),
    Tap("2", 720 + kRowKeys, 855, '2'),
    Tap("3", 720 + 2 * kRowKeys, 855, '3'),
    Tap("4", 720 + 3 * kRowKeys, 855, '4'),
    Tap("5", 720 + 4 * kRowKeys, 855, '5'),
    Tap("6", 720 + 5 * kRowKeys, 855, '6'),
    Tap("7", 720 + 6 * kRowKeys, 855, '7'),
    Tap("8", 720 + 7 * kRowKeys, 855, '8'),
    Tap("9", 720 + 8 * kRowKeys, 855, '9'),
    Tap("0", 6795, 855, '0'),
    Key("-", 7470, 855, 645, kNothing),
    Tap("F1", 1155, 45, 112),
    Tap("F2", 1830, 45, 113),
    Tap("F3", 2505, 45, 114),
    Tap("F4", 3180, 45, 115),
    Tap("F5", 4290, 45, 116),
    Tap("F6", 4965, 45, 117),
    Tap("F7", 5640, 45, 118),
    Tap("F8", 6315, 45, 119),
    Tap("F9", 7515, 45, 120),
    Tap("F10", 8190, 45, 121),
    Tap("F11", 8865, 45, 122),
    Tap("F12", 9540, 45, 123),
    Key("=", 8145, 855, 645, kNothing),
    Tap("bksp", 8820, 855, 8, 1365),
    Tap("tab", 45, 1530, 9, 1005),
    Tap("q", 1080, 1530, 'Q'),
    Tap("w", 1080 + kRowKeys, 1530, 'W'),
    Tap("e", 1080 + 2 * kRowKeys, 1530, 'E'),
    Tap("r", 1080 + 3 * kRowKeys, 1530, 'R'),
    Tap("t", 1080 + 4 * kRowKeys, 1530, 'T'),
    Tap("y", 1080 + 5 * kRowKeys, 1530, 'Y'),
    Tap("u", 1080 + 6 * kRowKeys, 1530, 'U'),
    Tap("i", 1080 + 7 * kRowKeys, 1530, 'I'),
    Tap("o", 1080 + 8 * kRowKeys, 1530, 'O'),
    Tap("p", 1080 + 9 * kRowKeys, 1530, 'P'),
    Key("[", 7830, 1530, 645, kNothing),
    Key("]", 8505, 1530, 645, kNothing),
    Key("\\", 9180, 1530, 1005, kNothing),
    {"lock", 45, 2205, 1305, kLock, 20},
    {"a", 1395, 2205, 645, kPostKeyDown, 'A'},
    Tap("s", 2070, 2205, 'S'),
    Tap("d", 2070 + kRowKeys, 2205, 'D'),
    Tap("f", 2070 + 2 * kRowKeys, 2205, 'F'),
    Tap("g", 2070 + 3 * kRowKeys, 2205, 'G'),
    Tap("h", 2070 + 4 * kRowKeys, 2205, 'H'),
    Tap("j", 2070 + 5 * kRowKeys, 2205, 'J'),
    Tap("k", 2070 + 6 * kRowKeys, 2205, 'K'),
    Tap("l", 2070 + 7 * kRowKeys, 2205, 'L'),
    Key(";", 7470, 2205, 645, kNothing),
    Key("'", 8145, 2205, 645, kNothing),
    Tap("enter", 8820, 2205, 13, 1365),
    Key("shift", 45, 2880, 1665, kPendingShift),
    Tap("z", 1755, 2880, 'Z'),
    Tap("x", 1755 + kRowKeys, 2880, 'X'),
    Tap("c", 1755 + 2 * kRowKeys, 2880, 'C'),
    Tap("v", 1755 + 3 * kRowKeys, 2880, 'V'),
    Tap("b", 1755 + 4 * kRowKeys, 2880, 'B'),
    Tap("n", 1755 + 5 * kRowKeys, 2880, 'N'),
    Tap("m", 1755 + 6 * kRowKeys, 2880, 'M'),
    Key(",", 6480, 2880, 645, kNothing),
    Tap(".", 7155, 2880, 110),
    Tap("/", 7830, 2880, 111),
    Key("shift", 8520, 2880, 1665, kPendingShift),
    Key("ctrl", 45, 3555, 1005, kPendingControl),
    Key(" ", 1080, 3555, 750, kPendingAlt),
    Key("alt", 1860, 3555, 1005, kPendingAlt),
    Tap(" ", 2895, 3555, 32, 3855),
    Key("alt", 6780, 3555, 1005, kPendingAlt),
    Key(" ", 7830, 3555, 645, kPendingAlt),
    Key("ctrl", 9180, 3555, 1005, kPendingControl),
    Key("", 8505, 3555, 645, kPendingAlt),
}};

const std::array<int, 26> kLetterKeys = {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 42, 43, 44,
                                         45, 46, 47, 48, 49, 50, 55, 56, 57, 58, 59, 60, 61};

std::array<int, kOnScreenKeyCount> OnScreenTabOrder() {
  std::array<int, kOnScreenKeyCount> order{};
  order[0] = 0;
  std::iota(order.begin() + 1, order.begin() + 13, 13);
  std::iota(order.begin() + 13, order.begin() + 25, 1);
  std::iota(order.begin() + 25, order.end(), 25);
  return order;
}

}  // namespace dravost
