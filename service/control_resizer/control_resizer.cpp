#include "service/control_resizer/control_resizer.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "service/control_resizer/form_properties.h"

namespace dravost {

namespace {

constexpr ToolkitError kNotInitialised{80000, "Initiate resize module before resizing"};

// A whole number, halves to even, as the form's sizes are remembered; held to 32 bits.
int32_t RoundToInt32(double value) {
  const double whole = std::nearbyint(value);
  if (!(whole >= std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  if (whole > std::numeric_limits<int32_t>::max()) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(whole);
}

bool FitsInt32(double value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

ControlEdge EdgeOf(int character) {
  switch (character) {
    case 0:
      return ControlEdge::kLeft;
    case 1:
      return ControlEdge::kTop;
    case 2:
      return ControlEdge::kWidth;
    default:
      return ControlEdge::kHeight;
  }
}

}  // namespace

void ControlResizer::InitResizer(QWidget& frm, int32_t min_width, int32_t min_height) {
  last_width_ = RoundToInt32(FormWidth(frm));
  last_height_ = RoundToInt32(FormHeight(frm));
  min_width_ = min_width;
  min_height_ = min_height;
  initialized_ = true;
}

void ControlResizer::FormResized(QWidget& frm) {
  if (!initialized_) {
    Resume(kNotInitialised);
    return;
  }
  const int state = FormWindowState(frm);
  if (state == 1) {
    was_minimized_ = true;
    return;
  }
  // Back from minimised, the form has the size it had before, unless it comes back maximised.
  if (was_minimized_) {
    was_minimized_ = false;
    if (state != 2) {
      return;
    }
  }
  if (FormWidth(frm) < min_width_) {
    SetFormWidth(frm, min_width_);
  }
  if (FormHeight(frm) < min_height_) {
    SetFormHeight(frm, min_height_);
  }
  const double grow_width = std::nearbyint(FormWidth(frm) - last_width_);
  const double grow_height = std::nearbyint(FormHeight(frm) - last_height_);
  if (!FitsInt32(grow_width) || !FitsInt32(grow_height)) {
    Resume(kOverflow);
    return;
  }
  for (QObject* control : FormControls(frm)) {
    for (int character = 0; character < 4; ++character) {
      if (!ApplyRule(*control, frm, character, grow_width, grow_height)) {
        return;
      }
    }
  }
  last_width_ = RoundToInt32(FormWidth(frm));
  last_height_ = RoundToInt32(FormHeight(frm));
}

// Each statement of a rule that fails goes to the handler, which may go on with the next one: the
// proportional rule's division by a remembered size of 0 leaves the ratio of the control before.
bool ControlResizer::ApplyRule(QObject& control, QWidget& frm, int character, double grow_width,
                               double grow_height) {
  const QString rule = ControlTag(control).mid(character, 1);
  const ControlEdge edge = EdgeOf(character);
  const bool across = edge == ControlEdge::kLeft || edge == ControlEdge::kWidth;
  const auto set = [&](double twips) -> bool {
    const std::optional<ToolkitError> error = SetControlGeometry(control, edge, twips, frm);
    return !error || Resume(*error);
  };
  if (rule != "1" && rule != "2" && rule != "3") {
    return true;
  }
  const std::variant<double, ToolkitError> value = ControlGeometry(control, edge, frm);
  if (rule == "1") {
    const int32_t remembered = across ? last_width_ : last_height_;
    if (const auto* error = std::get_if<ToolkitError>(&value)) {
      if (!Resume(*error)) {
        return false;
      }
    } else if (remembered == 0) {
      if (!Resume(kDivisionByZero)) {
        return false;
      }
    } else {
      scale_ratio_ = std::get<double>(value) / remembered;
    }
    return set((across ? FormWidth(frm) : FormHeight(frm)) * scale_ratio_);
  }
  if (const auto* error = std::get_if<ToolkitError>(&value)) {
    return Resume(*error);
  }
  const double moved = std::get<double>(value) + (across ? grow_width : grow_height);
  return set(rule == "3" && moved < 0 ? 0 : moved);
}

bool ControlResizer::Resume(const ToolkitError& error) {
  switch (error.number) {
    case 438:
    case 11:
      return true;
    case 80000:
    case 5:
      return false;
    default:
      boxes_.Show("Error " + std::to_string(error.number) + "\r\n" + error.description,
                  platform::MessageBoxButtons::kOk,
                  {platform::MessageBoxIcon::kWarning, std::nullopt});
      return false;
  }
}

}  // namespace dravost
