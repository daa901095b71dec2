// The forms toolkit's properties that the resizer reads and writes by name, stood in for by Qt's
// widgets, with the errors that the toolkit raises: lengths are twips at the form's logical DPI.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace dravost {

struct ToolkitError {
  int32_t number;
  const char* description;
};

inline constexpr ToolkitError kNoSuchProperty{438,
                                              "Object doesn't support this property or method"};
inline constexpr ToolkitError kDivisionByZero{11, "Division by zero"};
inline constexpr ToolkitError kInvalidPropertyValue{380, "Invalid property value"};
inline constexpr ToolkitError kOverflow{6, "Overflow"};

enum class ControlEdge : uint8_t { kLeft, kTop, kWidth, kHeight };

// The form's descendant objects, each before its own children, siblings in the order they were
// given their parent.
std::vector<QObject*> FormControls(const QWidget& form);

// The control's dynamic property "Tag" as text; "" when it has none.
QString ControlTag(const QObject& control);

// Left, Top, Width or Height: the geometry within the control's parent. An object that is no
// widget has none (438).
std::variant<double, ToolkitError> ControlGeometry(const QObject& control, ControlEdge edge,
                                                   const QWidget& form);

// Sets it to the nearest pixel: a width or height below 0 is refused (380), as is a value beyond
// 32 bits (6); so is any value of an object without geometry (438).
std::optional<ToolkitError> SetControlGeometry(QObject& control, ControlEdge edge, double twips,
                                               const QWidget& form);

// The size of the form's frame.
double FormWidth(const QWidget& form);
double FormHeight(const QWidget& form);
// Sizes the form so that its frame has the width or height, as far as the form allows.
void SetFormWidth(QWidget& form, double twips);
void SetFormHeight(QWidget& form, double twips);

// 1 while minimised, 2 while maximised, else 0.
int FormWindowState(const QWidget& form);

}  // namespace dravost
