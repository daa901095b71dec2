// Keeps the controls of a form in place while the form is resized.
//
// Each control's Tag holds a four-character rule: character 1 rules its left edge, 2 its top
// edge, 3 its width, 4 its height. "1" scales the value with the form's size, "2" moves it by the
// form's growth since the last adjustment, "3" does the same but never below 0; any other
// character, or none, leaves it. The form's owner calls InitResizer once and FormResized from the
// form's resize event.
//
// The forms toolkit's terms on Qt: a form's Controls are its descendant objects, each before its
// own children and siblings in the order they were given their parent (the order of creation for a
// form built from the top down); a control's Tag is its dynamic property "Tag"; its Left, Top,
// Width and Height are its geometry within its parent, in twips at the form's logical DPI; the
// form's Width and Height are the size of its frame in twips, and its WindowState 1 while
// minimised, 2 while maximised, else 0. An object without geometry (a timer, an action) takes part
// with the rules skipped.
#pragma once

#include <QWidget>
#include <cstdint>

#include "platform/message_box/message_box.h"

namespace dravost {

struct ToolkitError;

class ControlResizer {
 public:
  // `boxes` shows the errors that the resizer cannot pass by; it must outlive the resizer.
  explicit ControlResizer(platform::MessageBox& boxes) : boxes_(boxes) {}

  // Remembers the form's size and the smallest size (twips) that FormResized lets it keep; may be
  // called again to start afresh.
  void InitResizer(QWidget& frm, int32_t min_width, int32_t min_height);

  // Adjusts every control by its Tag to the form's new size; nothing before InitResizer.
  // The form is kept at least at the minimums. A minimised form changes nothing, nor does the form
  // that comes back from it other than maximised. No error leaves the call. A control without
  // geometry and a remembered size of 0 are passed by. Any other error (a negative width or
  // height, a value beyond 32 bits) is shown as "Error " with its number, CR LF and its
  // description, and the controls after it stay as they are.
  void FormResized(QWidget& frm);

  int32_t LastWidth() const { return last_width_; }
  int32_t LastHeight() const { return last_height_; }
  bool Initialized() const { return initialized_; }
  bool WasMinimized() const { return was_minimized_; }
  // The proportional rule's ratio, kept from one control and call to the next.
  double ScaleRatio() const { return scale_ratio_; }

 private:
  // Applies the rule of the Tag's character for the control's value; false when an error ended
  // the call.
  bool ApplyRule(QObject& control, QWidget& frm, int character, double grow_width,
                 double grow_height);
  // What the error handler does with an error of a statement: true to resume with the next
  // statement, false when the call ends (after a message box for the errors it does not expect).
  bool Resume(const ToolkitError& error);

  platform::MessageBox& boxes_;
  int32_t last_width_ = 0;
  int32_t last_height_ = 0;
  int32_t min_width_ = 0;
  int32_t min_height_ = 0;
  bool initialized_ = false;
  bool was_minimized_ = false;
  double scale_ratio_ = 0;
};

}  // namespace dravost
