#include "platform/keyboard/virtual_key_table.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include <array>

#include "platform/keyboard/keyboard_input.h"

namespace platform {
namespace {

// One row a key, in code order. Keys that a PC keyboard sends with the E0 prefix (the arrows and
// the block above them, the right-hand modifiers, the browser and media keys) have their scan code
// without it, as mapping type 0 gives it. The X keysym is the key's unshifted symbol; letters are
// the lower-case ones, which the X server types in either case by Shift and Caps Lock.
constexpr VirtualKeyRow kVirtualKeys[] = {
    {0x01, "LButton", 0, 0, 0},
    {0x02, "RButton", 0, 0, 0},
    {0x03, "Cancel", 0x46, XK_Cancel, KEY_CANCEL},
    {0x04, "MButton", 0, 0, 0},
    {0x08, "Back", 0x0E, XK_BackSpace, KEY_BACKSPACE},
    {0x09, "Tab", 0x0F, XK_Tab, KEY_TAB},
    {0x0C, "Clear", 0x4C, XK_Clear, KEY_CLEAR},
    {0x0D, "Return", 0x1C, XK_Return, KEY_ENTER},
    {0x10, "Shift", 0x2A, XK_Shift_L, KEY_LEFTSHIFT},
    {0x11, "Control", 0x1D, XK_Control_L, KEY_LEFTCTRL},
    {0x12, "Menu", 0x38, XK_Alt_L, KEY_LEFTALT},
    {0x13, "Pause", 0x45, XK_Pause, KEY_PAUSE},
    {0x14, "Capital", 0x3A, XK_Caps_Lock, KEY_CAPSLOCK},
    {0x1B, "Escape", 0x01, XK_Escape, KEY_ESC},
    {0x20, "Space", 0x39, XK_space, KEY_SPACE},
    {0x21, "PageUp", 0x49, XK_Prior, KEY_PAGEUP},
    {0x22, "PageDown", 0x51, XK_Next, KEY_PAGEDOWN},
    {0x23, "End", 0x4F, XK_End, KEY_END},
    {0x24, "Home", 0x47, XK_Home, KEY_HOME},
    {0x25, "Left", 0x4B, XK_Left, KEY_LEFT},
    {0x26, "Up", 0x48, XK_Up, KEY_UP},
    {0x27, "Right", 0x4D, XK_Right, KEY_RIGHT},
    {0x28, "Down", 0x50, XK_Down, KEY_DOWN},
    {0x29, "Select", 0, XK_Select, KEY_SELECT},
    {0x2A, "Print", 0, XK_Print, KEY_PRINT},
    {0x2B, "Execute", 0, XK_Execute, 0},
    {0x2C, "Snapshot", 0x54, XK_Print, KEY_SYSRQ},
    {0x2D, "Insert", 0x52, XK_Insert, KEY_INSERT},
    {0x2E, "Delete", 0x53, XK_Delete, KEY_DELETE},
    {0x2F, "Help", 0x63, XK_Help, KEY_HELP},
    {0x30, "0", 0x0B, XK_0, KEY_0},
    {0x31, "1", 0x02, XK_1, KEY_1},
    {0x32, "2", 0x03, XK_2, KEY_2},
    {0x33, "3", 0x04, XK_3, KEY_3},
    {0x34, "4", 0x05, XK_4, KEY_4},
    {0x35, "5", 0x06, XK_5, KEY_5},
    {0x36, "6", 0x07, XK_6, KEY_6},
    {0x37, "7", 0x08, XK_7, KEY_7},
    {0x38, "8", 0x09, XK_8, KEY_8},
    {0x39, "9", 0x0A, XK_9, KEY_9},
    {0x41, "A", 0x1E, XK_a, KEY_A},
    {0x42, "B", 0x30, XK_b, KEY_B},
    {0x43, "C", 0x2E, XK_c, KEY_C},
    {0x44, "D", 0x20, XK_d, KEY_D},
    {0x45, "E", 0x12, XK_e, KEY_E},
    {0x46, "F", 0x21, XK_f, KEY_F},
    {0x47, "G", 0x22, XK_g, KEY_G},
    {0x48, "H", 0x23, XK_h, KEY_H},
    {0x49, "I", 0x17, XK_i, KEY_I},
    {0x4A, "J", 0x24, XK_j, KEY_J},
    {0x4B, "K", 0x25, XK_k, KEY_K},
    {0x4C, "L", 0x26, XK_l, KEY_L},
    {0x4D, "M", 0x32, XK_m, KEY_M},
    {0x4E, "N", 0x31, XK_n, KEY_N},
    {0x4F, "O", 0x18, XK_o, KEY_O},
    {0x50, "P", 0x19, XK_p, KEY_P},
    {0x51, "Q", 0x10, XK_q, KEY_Q},
    {0x52, "R", 0x13, XK_r, KEY_R},
    {0x53, "S", 0x1F, XK_s, KEY_S},
    {0x54, "T", 0x14, XK_t, KEY_T},
    {0x55, "U", 0x16, XK_u, KEY_U},
    {0x56, "V", 0x2F, XK_v, KEY_V},
    {0x57, "W", 0x11, XK_w, KEY_W},
    {0x58, "X", 0x2D, XK_x, KEY_X},
    {0x59, "Y", 0x15, XK_y, KEY_Y},
    {0x5A, "Z", 0x2C, XK_z, KEY_Z},
    {0x5B, "LWin", 0x5B, XK_Super_L, KEY_LEFTMETA},
    {0x5C, "RWin", 0x5C, XK_Super_R, KEY_RIGHTMETA},
    {0x5D, "Apps", 0x5D, XK_Menu, KEY_COMPOSE},
    {0x5F, "Sleep", 0x5F, XF86XK_Sleep, KEY_SLEEP},
    {0x60, "Numpad0", 0x52, XK_KP_0, KEY_KP0},
    {0x61, "Numpad1", 0x4F, XK_KP_1, KEY_KP1},
    {0x62, "Numpad2", 0x50, XK_KP_2, KEY_KP2},
    {0x63, "Numpad3", 0x51, XK_KP_3, KEY_KP3},
    {0x64, "Numpad4", 0x4B, XK_KP_4, KEY_KP4},
    {0x65, "Numpad5", 0x4C, XK_KP_5, KEY_KP5},
    {0x66, "Numpad6", 0x4D, XK_KP_6, KEY_KP6},
    {0x67, "Numpad7", 0x47, XK_KP_7, KEY_KP7},
    {0x68, "Numpad8", 0x48, XK_KP_8, KEY_KP8},
    {0x69, "Numpad9", 0x49, XK_KP_9, KEY_KP9},
    {0x6A, "Multiply", 0x37, XK_KP_Multiply, KEY_KPASTERISK},
    {0x6B, "Add", 0x4E, XK_KP_Add, KEY_KPPLUS},
    {0x6C, "Separator", 0, XK_KP_Separator, KEY_KPCOMMA},
    {0x6D, "Subtract", 0x4A, XK_KP_Subtract, KEY_KPMINUS},
    {0x6E, "Decimal", 0x53, XK_KP_Decimal, KEY_KPDOT},
    {0x6F, "Divide", 0x35, XK_KP_Divide, KEY_KPSLASH},
    {0x70, "F1", 0x3B, XK_F1, KEY_F1},
    {0x71, "F2", 0x3C, XK_F2, KEY_F2},
    {0x72, "F3", 0x3D, XK_F3, KEY_F3},
    {0x73, "F4", 0x3E, XK_F4, KEY_F4},
    {0x74, "F5", 0x3F, XK_F5, KEY_F5},
    {0x75, "F6", 0x40, XK_F6, KEY_F6},
    {0x76, "F7", 0x41, XK_F7, KEY_F7},
    {0x77, "F8", 0x42, XK_F8, KEY_F8},
    {0x78, "F9", 0x43, XK_F9, KEY_F9},
    {0x79, "F10", 0x44, XK_F10, KEY_F10},
    {0x7A, "F11", 0x57, XK_F11, KEY_F11},
    {0x7B, "F12", 0x58, XK_F12, KEY_F12},
    {0x7C, "F13", 0x64, XK_F13, KEY_F13},
    {0x7D, "F14", 0x65, XK_F14, KEY_F14},
    {0x7E, "F15", 0x66, XK_F15, KEY_F15},
    {0x7F, "F16", 0x67, XK_F16, KEY_F16},
    {0x80, "F17", 0x68, XK_F17, KEY_F17},
    {0x81, "F18", 0x69, XK_F18, KEY_F18},
    {0x82, "F19", 0x6A, XK_F19, KEY_F19},
    {0x83, "F20", 0x6B, XK_F20, KEY_F20},
    {0x84, "F21", 0x6C, XK_F21, KEY_F21},
    {0x85, "F22", 0x6D, XK_F22, KEY_F22},
    {0x86, "F23", 0x6E, XK_F23, KEY_F23},
    {0x87, "F24", 0x76, XK_F24, KEY_F24},
    {0x90, "Numlock", 0x45, XK_Num_Lock, KEY_NUMLOCK},
    {0x91, "Scroll", 0x46, XK_Scroll_Lock, KEY_SCROLLLOCK},
    {0xA0, "LShift", 0x2A, XK_Shift_L, KEY_LEFTSHIFT},
    {0xA1, "RShift", 0x36, XK_Shift_R, KEY_RIGHTSHIFT},
    {0xA2, "LControl", 0x1D, XK_Control_L, KEY_LEFTCTRL},
    {0xA3, "RControl", 0x1D, XK_Control_R, KEY_RIGHTCTRL},
    {0xA4, "LMenu", 0x38, XK_Alt_L, KEY_LEFTALT},
    {0xA5, "RMenu", 0x38, XK_Alt_R, KEY_RIGHTALT},
    {0xA6, "BrowserBack", 0x6A, XF86XK_Back, KEY_BACK},
    {0xA7, "BrowserForward", 0x69, XF86XK_Forward, KEY_FORWARD},
    {0xA8, "BrowserRefresh", 0x67, XF86XK_Refresh, KEY_REFRESH},
    {0xA9, "BrowserStop", 0x68, XF86XK_Stop, KEY_STOP},
    {0xAA, "BrowserSearch", 0x65, XF86XK_Search, KEY_SEARCH},
    {0xAB, "BrowserFavorites", 0x66, XF86XK_Favorites, KEY_BOOKMARKS},
    {0xAC, "BrowserHome", 0x32, XF86XK_HomePage, KEY_HOMEPAGE},
    {0xAD, "VolumeMute", 0x20, XF86XK_AudioMute, KEY_MUTE},
    {0xAE, "VolumeDown", 0x2E, XF86XK_AudioLowerVolume, KEY_VOLUMEDOWN},
    {0xAF, "VolumeUp", 0x30, XF86XK_AudioRaiseVolume, KEY_VOLUMEUP},
    {0xB0, "MediaNextTrack", 0x19, XF86XK_AudioNext, KEY_NEXTSONG},
    {0xB1, "MediaPrevTrack", 0x10, XF86XK_AudioPrev, KEY_PREVIOUSSONG},
    {0xB2, "MediaStop", 0x24, XF86XK_AudioStop, KEY_STOPCD},
    {0xB3, "MediaPlayPause", 0x22, XF86XK_AudioPlay, KEY_PLAYPAUSE},
    {0xB4, "LaunchMail", 0x6C, XF86XK_Mail, KEY_MAIL},
    {0xB5, "LaunchMediaSelect", 0x6D, XF86XK_AudioMedia, KEY_MEDIA},
    {0xB6, "LaunchApp1", 0x6B, XF86XK_MyComputer, KEY_COMPUTER},
    {0xB7, "LaunchApp2", 0x21, XF86XK_Calculator, KEY_CALC},
    {0xBA, "Oem1", 0x27, XK_semicolon, KEY_SEMICOLON},
    {0xBB, "OemPlus", 0x0D, XK_equal, KEY_EQUAL},
    {0xBC, "OemComma", 0x33, XK_comma, KEY_COMMA},
    {0xBD, "OemMinus", 0x0C, XK_minus, KEY_MINUS},
    {0xBE, "OemPeriod", 0x34, XK_period, KEY_DOT},
    {0xBF, "Oem2", 0x35, XK_slash, KEY_SLASH},
    {0xC0, "Oem3", 0x29, XK_grave, KEY_GRAVE},
    {0xDB, "Oem4", 0x1A, XK_bracketleft, KEY_LEFTBRACE},
    {0xDC, "Oem5", 0x2B, XK_backslash, KEY_BACKSLASH},
    {0xDD, "Oem6", 0x1B, XK_bracketright, KEY_RIGHTBRACE},
    {0xDE, "Oem7", 0x28, XK_apostrophe, KEY_APOSTROPHE},
    {0xE2, "Oem102", 0x56, XK_less, KEY_102ND},
};

constexpr std::array<const VirtualKeyRow*, 256> IndexByCode() {
  std::array<const VirtualKeyRow*, 256> index{};
  for (const VirtualKeyRow& row : kVirtualKeys) {
    index[row.virtual_key] = &row;
  }
  return index;
}

constexpr std::array<const VirtualKeyRow*, 256> kIndex = IndexByCode();

}  // namespace

const VirtualKeyRow* FindVirtualKey(uint8_t virtual_key) {
  return kIndex[virtual_key];
}

std::span<const VirtualKeyRow> VirtualKeyRows() {
  return kVirtualKeys;
}

uint8_t ScanCodeOf(uint8_t virtual_key) {
  const VirtualKeyRow* row = FindVirtualKey(virtual_key);
  return row == nullptr ? 0 : row->scan_code;
}

}  // namespace platform
