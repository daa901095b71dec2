#include "service/control_resizer/form_properties.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

namespace dravost {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double ToTwips(int pixels, int dots_per_inch) {
  return pixels * kTwipsPerInch / dots_per_inch;
}

// The nearest pixel, kept to the lengths that Qt's geometry holds.
int ToPixels(double twips, int dots_per_inch) {
  const double pixels = std::round(twips * dots_per_inch / kTwipsPerInch);
  return static_cast<int>(std::clamp(pixels, -double{QWIDGETSIZE_MAX}, double{QWIDGETSIZE_MAX}));
}

int DotsPerInch(const QWidget& form, ControlEdge edge) {
  return edge == ControlEdge::kLeft || edge == ControlEdge::kWidth ? form.logicalDpiX()
                                                                   : form.logicalDpiY();
}

void CollectChildren(const QObject& parent, std::vector<QObject*>& controls) {
  for (QObject* child : parent.children()) {
    controls.push_back(child);
    CollectChildren(*child, controls);
  }
}

}  // namespace

std::vector<QObject*> FormControls(const QWidget& form) {
  std::vector<QObject*> controls;
  CollectChildren(form, controls);
  return controls;
}

QString ControlTag(const QObject& control) {
  return control.property("Tag").toString();
}

std::variant<double, ToolkitError> ControlGeometry(const QObject& control, ControlEdge edge,
                                                   const QWidget& form) {
  const auto* widget = qobject_cast<const QWidget*>(&control);
  if (widget == nullptr) {
    return kNoSuchProperty;
  }
  const QRect geometry = widget->geometry();
  const int dots_per_inch = DotsPerInch(form, edge);
  switch (edge) {
    case ControlEdge::kLeft:
      return ToTwips(geometry.x(), dots_per_inch);
    case ControlEdge::kTop:
      return ToTwips(geometry.y(), dots_per_inch);
    case ControlEdge::kWidth:
      return ToTwips(geometry.width(), dots_per_inch);
    case ControlEdge::kHeight:
      return ToTwips(geometry.height(), dots_per_inch);
  }
  return kNoSuchProperty;
}

std::optional<ToolkitError> SetControlGeometry(QObject& control, ControlEdge edge, double twips,
                                               const QWidget& form) {
  auto* widget = qobject_cast<QWidget*>(&control);
  if (widget == nullptr) {
    return kNoSuchProperty;
  }
  if (!(twips >= std::numeric_limits<int32_t>::min() &&
        twips <= std::numeric_limits<int32_t>::max())) {
    return kOverflow;
  }
  const bool length = edge == ControlEdge::kWidth || edge == ControlEdge::kHeight;
  if (length && twips < 0) {
    return kInvalidPropertyValue;
  }
  const int pixels = ToPixels(twips, DotsPerInch(form, edge));
  QRect geometry = widget->geometry();
  switch (edge) {
    case ControlEdge::kLeft:
      geometry.moveLeft(pixels);
      break;
    case ControlEdge::kTop:
      geometry.moveTop(pixels);
      break;
    case ControlEdge::kWidth:
      geometry.setWidth(pixels);
      break;
    case ControlEdge::kHeight:
      geometry.setHeight(pixels);
      break;
  }
  widget->setGeometry(geometry);
  return std::nullopt;
}

double FormWidth(const QWidget& form) {
  return ToTwips(form.frameGeometry().width(), form.logicalDpiX());
}

double FormHeight(const QWidget& form) {
  return ToTwips(form.frameGeometry().height(), form.logicalDpiY());
}

// The frame's border comes on top of the size that resize() sets.
void SetFormWidth(QWidget& form, double twips) {
  const int border = form.frameGeometry().width() - form.width();
  form.resize(std::max(ToPixels(twips, form.logicalDpiX()) - border, 0), form.height());
}

void SetFormHeight(QWidget& form, double twips) {
  const int border = form.frameGeometry().height() - form.height();
  form.resize(form.width(), std::max(ToPixels(twips, form.logicalDpiY()) - border, 0));
}

int FormWindowState(const QWidget& form) {
  const Qt::WindowStates state = form.windowState();
  if (state.testFlag(Qt::WindowMinimized)) {
    return 1;
  }
  return state.testFlag(Qt::WindowMaximized) ? 2 : 0;
}

}  // namespace dravost
