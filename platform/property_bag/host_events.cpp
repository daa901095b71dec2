#include "platform/property_bag/host_events.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Keys whose code does not follow from their character.
constexpr std::pair<int, int16_t> kKeyCodes[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Select, 41},      {Qt::Key_Printer, 42},      {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},         {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},  {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
    {Qt::Key_ParenRight, 48},  {Qt::Key_Exclam, 49},       {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},       {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},   {Qt::Key_F1, 112},          {Qt::Key_F2, 113},
    {Qt::Key_F3, 114},         {Qt::Key_F4, 115},          {Qt::Key_F5, 116},
    {Qt::Key_F6, 117},         {Qt::Key_F7, 118},          {Qt::Key_F8, 119},
    {Qt::Key_F9, 120},         {Qt::Key_F10, 121},         {Qt::Key_F11, 122},
};

// Keypad keys: the digits, then * + - . /
int16_t KeypadCode(int qt_key) {
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
    return static_cast<int16_t>(96 + qt_key - Qt::Key_0);
  }
  switch (qt_key) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      return 0;
  }
}

struct Arrow {
  int16_t code;
  int qt_key;
  uint8_t scan_code;
};
constexpr std::array<Arrow, 4> kArrows = {{
    {37, Qt::Key_Left, 0x4B},
    {38, Qt::Key_Up, 0x48},
    {39, Qt::Key_Right, 0x4D},
    {40, Qt::Key_Down, 0x50},
}};

}  // namespace

int16_t KeyCodeFromQt(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (modifiers.testFlag(Qt::KeypadModifier)) {
    if (const int16_t code = KeypadCode(qt_key); code != 0) {
      return code;
    }
  }
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
      (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) {
    return static_cast<int16_t>(qt_key);
  }
  if (qt_key >= Qt::Key_F12 && qt_key <= Qt::Key_F24) {
    return static_cast<int16_t>(123 + qt_key - Qt::Key_F12);
  }
  for (const auto& [key, code] : kKeyCodes) {
    if (key == qt_key) {
      return code;
    }
  }
  return 0;
}

int QtKeyFromArrowCode(int16_t key_code) {
  for (const Arrow& arrow : kArrows) {
    if (arrow.code == key_code) {
      return arrow.qt_key;
    }
  }
  return 0;
}

uint8_t ArrowScanCode(int16_t key_code) {
  for (const Arrow& arrow : kArrows) {
    if (arrow.code == key_code) {
      return arrow.scan_code;
    }
  }
  return 0;
}

int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                              (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
                              (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

int16_t MouseButtons(Qt::MouseButtons buttons) {
  return static_cast<int16_t>((buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                              (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                              (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

float TwipsAcross(const QWidget& widget, double pixels) {
  return static_cast<float>(pixels * 1440.0 / widget.logicalDpiX());
}

float TwipsDown(const QWidget& widget, double pixels) {
  return static_cast<float>(pixels * 1440.0 / widget.logicalDpiY());
}

int32_t DropEffects(Qt::DropActions actions) {
  return (actions.testFlag(Qt::CopyAction) ? 1 : 0) | (actions.testFlag(Qt::MoveAction) ? 2 : 0) |
         (actions.testFlag(Qt::LinkAction) ? 4 : 0);
}

Qt::DropActions DropActionsOf(int32_t effects) {
  Qt::DropActions actions;
  actions.setFlag(Qt::CopyAction, (effects & 1) != 0);
  actions.setFlag(Qt::MoveAction, (effects & 2) != 0);
  actions.setFlag(Qt::LinkAction, (effects & 4) != 0);
  return actions;
}

}  // namespace platform
