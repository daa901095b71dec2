// The button's stored values read back from the property bag as the types of its fields.
//
// They take the platform's conversions: a value that cannot be converted is a type mismatch, and a
// number that does not fit is an overflow.
#pragma once

#include <QFont>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

#include "platform/property_bag/control_error.h"
#include "platform/property_bag/picture.h"

namespace dravost {

template <typename Value>
using BagValue = std::variant<Value, platform::ControlError>;

// Whole numbers, Booleans and texts of a whole number; a 32-bit value also takes 0 to
// 0xFFFFFFFF as its bit pattern (colours are stored either way).
BagValue<int32_t> BagInt32(const QVariant& value);
BagValue<int16_t> BagInt16(const QVariant& value);
// Booleans, numbers (not 0 is True) and the texts "True" and "False" in any case or of a number.
BagValue<bool> BagBool(const QVariant& value);
// Texts, and numbers and Booleans as their text.
BagValue<QString> BagString(const QVariant& value);
BagValue<QFont> BagFont(const QVariant& value);
BagValue<platform::Picture> BagPicture(const QVariant& value);

}  // namespace dravost
