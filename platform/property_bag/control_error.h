// An error that a user control hands its host from a property or a handler, with the number and
// text that the platform's run-time gives it.
#pragma once

#include <QString>

namespace platform {

struct ControlError {
  int number = 0;
  QString description;

  friend bool operator==(const ControlError&, const ControlError&) = default;
};

inline ControlError OverflowError() {
  return {6, "Overflow"};
}
inline ControlError TypeMismatchError() {
  return {13, "Type mismatch"};
}
inline ControlError InvalidPropertyValueError() {
  return {380, "Invalid property value"};
}
inline ControlError InvalidPictureError() {
  return {481, "Invalid picture"};
}

}  // namespace platform
