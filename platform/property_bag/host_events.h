// The arguments of the events that a host hands its user controls, made from Qt's events: key
// codes (the platform's virtual keys), Shift states, mouse buttons, twips and drop effects.
#pragma once

#include <QWidget>
#include <Qt>
#include <cstdint>

namespace platform {

// The virtual-key code of a Qt key (KeyDown's KeyCode); keypad keys when the event carries the
// keypad modifier. 0 for a key without one.
int16_t KeyCodeFromQt(int qt_key, Qt::KeyboardModifiers modifiers);

// The key code's Qt key and the scan code of its key-down message (mapping type 0) for the four
// arrow keys, which a control hands on to its container; 0 for any other code.
int QtKeyFromArrowCode(int16_t key_code);
uint8_t ArrowScanCode(int16_t key_code);

// Shift 1, Ctrl 2, Alt 4.
int16_t ShiftState(Qt::KeyboardModifiers modifiers);

// Left 1, right 2, middle 4: one button, or the buttons held.
int16_t MouseButtons(Qt::MouseButtons buttons);

// A length in pixels of the widget's screen in twips (1440 to the inch), across or down.
float TwipsAcross(const QWidget& widget, double pixels);
float TwipsDown(const QWidget& widget, double pixels);

// Drop effects: none 0, copy 1, move 2, link 4.
int32_t DropEffects(Qt::DropActions actions);
Qt::DropActions DropActionsOf(int32_t effects);

}  // namespace platform
