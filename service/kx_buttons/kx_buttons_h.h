// The owner-drawn button: a windowed user control that draws its own face.
//
// Its face has eight looks, nine window shapes, a picture, gradients, hover colours, caption
// effects and a focus box. It works as a command button, a check button or one button of an option
// group. A form hosts it through a UserControlHost and keeps its settings in the host's property
// bag. Everything runs on the user-interface thread of the form that hosts it.
//
// Colours are 0x00BBGGRR, or 0x80000000 plus n for system colour n. Setters that take a range
// ignore any other value: they store nothing and mark nothing. While the form is designed
// (ambient UserMode False) a refused setting is explained in a message box; at run time it is
// silent. Marking a property tells the host its bag key changed (UserControlHost::PropertyChanged).
#pragma once

#include <QFont>
#include <QMimeData>
#include <QString>
#include <QStringView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/drawing/gdi_types.h"
#include "platform/drawing/region.h"
#include "platform/message_box/message_box.h"
#include "platform/property_bag/access_keys.h"
#include "platform/property_bag/control_error.h"
#include "platform/property_bag/picture.h"
#include "platform/property_bag/property_bag.h"
#include "platform/property_bag/user_control_host.h"

namespace dravost {

class kxButtons_H : public QWidget {
  Q_OBJECT
  Q_CLASSINFO("ButtonStyle", "Various operating system button styles")
  Q_CLASSINFO("Mode", "Command button, check box or option button mode")
  Q_CLASSINFO("Caption", "The caption of the button. Double pipe (||) is a line break.")
  Q_CLASSINFO("CaptionAlign", "Horizontal alignment of caption on the button.")
  Q_CLASSINFO("CaptionStyle", "Flat, Embossed or Engraved effects")
  Q_CLASSINFO("CustomClick",
              "Custom shaped buttons only. Moves the button vs the traditional click effect.")
  Q_CLASSINFO("ButtonShape", "Rectangular or various diagonal shapes")
  Q_CLASSINFO("Picture", "The image used to display on the button.")
  Q_CLASSINFO("PictureAlign",
              "Alignment of the button image in relation to the caption and/or button.")
  Q_CLASSINFO("Enabled", "Determines if events are fired for this button.")
  Q_CLASSINFO("ShowFocusRect",
              "Allows or prevents a focus rectangle from being displayed. In design mode, this may "
              "always be displayed for button set as Default.")
  Q_CLASSINFO("Value", "Applicable to only check box or option button modes: True or False")
  Q_CLASSINFO(
      "PictureSize",
      "Various sizes for images used on buttons. Last 2 options center image automatically.")
  Q_CLASSINFO("MousePointer",
              "Various optional mouse pointers to use when mouse is over the button")
  Q_CLASSINFO("MouseIcon",
              "Icon or cursor used to display when mouse is over the button. MousePointer must be "
              "set to Custom.")
  Q_CLASSINFO("Font", "Font used to display the caption.")
  Q_CLASSINFO("FontStyle", "Various font attributes that can be changed directly.")
  Q_CLASSINFO("ForeColor", "The color of the caption's font .")
  Q_CLASSINFO("BackColor", "Button back color. See also ResetDefaultColors")
  Q_CLASSINFO("GradientColor",
              "Secondary color used for gradient shades. The BackColor property is the primary "
              "color.")
  Q_CLASSINFO("GradientMode", "Various directions to draw the gradient shading.")
  Q_CLASSINFO("ResetDefaultColors",
              "Resets button's back color and text color to Window's standard. The hover "
              "properties are also reset.")
  Q_CLASSINFO("HoverColorLocks",
              "Can ensure the hover colors match the caption and back colors. Click for more "
              "options.")
  Q_CLASSINFO("HoverForeColor",
              "Color of button caption's text when mouse is hovering over it. Affects the "
              "HoverLockColors property.")
  Q_CLASSINFO("HoverBackColor",
              "Color of button background when mouse is hovering over it. Affects the "
              "HoverLockColors property.")

 public:
  // The bits of StateFlags.
  static constexpr uint16_t kFocusLook = 1;
  static constexpr uint16_t kMousePressed = 2;
  static constexpr uint16_t kMouseOver = 4;
  // Set while the window stands moved by the CustomClick offset.
  static constexpr uint16_t kClickShifted = 1024;
  // The system colours a new button starts with: the button face and the button text.
  static constexpr uint32_t kButtonFaceColor = 0x8000000F;
  static constexpr uint32_t kButtonTextColor = 0x80000012;
  // The hover timer's id and interval.
  static constexpr int32_t kHoverTimerId = 237;
  static constexpr int kHoverIntervalMs = 50;

  // A button at run time that tells no host of its changes and asks the session's message boxes.
  explicit kxButtons_H(QWidget* parent = nullptr);
  // `boxes` must outlive the button.
  kxButtons_H(platform::UserControlHost host, platform::MessageBox& boxes,
              QWidget* parent = nullptr);
  // Terminate: stops the hover timer and lets the drawing resources go. The button's entry in an
  // option group stays and is skipped from then on.
  ~kxButtons_H() override;

  // The properties, in slot order.
  qint32 ButtonStyle() const { return button_style_; }
  void SetButtonStyle(qint32 style);  // 0 to 7
  qint32 Mode() const { return mode_; }
  void SetMode(qint32 mode);  // 0 command, 1 check, 2 option button
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  qint32 CaptionAlign() const { return caption_align_; }
  void SetCaptionAlign(qint32 align);  // 0 left, 1 right, 2 centre
  qint32 CaptionStyle() const { return caption_style_; }
  void SetCaptionStyle(qint32 style);  // 0 flat, 1 embossed, 2 engraved
  qint32 CustomClick() const { return custom_click_; }
  void SetCustomClick(qint32 option);  // 0 to 8
  qint32 ButtonShape() const { return button_shape_; }
  void SetButtonShape(qint32 shape);  // 0 to 8
  platform::Picture Picture() const { return picture_; }
  void SetPicture(const platform::Picture& picture);
  qint32 PictureAlign() const { return picture_align_; }
  void SetPictureAlign(qint32 align);  // 0 to 5
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled);
  bool ShowFocusRect() const { return show_focus_rect_; }
  void SetShowFocusRect(bool show);
  bool Value() const { return value_; }
  void SetValue(bool value);
  // 0 to 4 for 16, 24, 32, 40 and 48 pixels; a stored size of another number of pixels reads 0.
  qint32 PictureSize();
  void SetPictureSize(qint32 size);
  qint32 MousePointer() const { return mouse_pointer_; }
  // A value MousePointerShape does not know, other than 99, is an error for the caller.
  std::optional<platform::ControlError> SetMousePointer(qint32 pointer);
  platform::Picture MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(const platform::Picture& icon);  // an icon or a cursor, or none
  QFont Font() const { return font(); }
  void SetFont(const QFont& font);
  qint32 FontStyle() const;  // 2 bold + 4 italic + 8 underline
  void SetFontStyle(qint32 style);
  uint32_t ForeColor() const { return fore_color_; }
  void SetForeColor(uint32_t color);
  uint32_t BackColor() const { return back_color_; }
  void SetBackColor(uint32_t color);
  uint32_t GradientColor() const { return gradient_color_; }
  void SetGradientColor(uint32_t color);
  qint32 GradientMode() const { return gradient_mode_; }
  void SetGradientMode(qint32 mode);  // 0 to 4
  bool ResetDefaultColors() const { return false; }
  void SetResetDefaultColors(bool reset);
  qint32 HoverColorLocks() const { return hover_color_locks_; }
  void SetHoverColorLocks(qint32 locks);  // bit 1 locks the back, bit 2 the fore colour
  uint32_t HoverForeColor() const { return hover_fore_color_; }
  void SetHoverForeColor(uint32_t color);
  uint32_t HoverBackColor() const { return hover_back_color_; }
  void SetHoverBackColor(uint32_t color);
  // The control's own surface, which shows the last face drawn.
  platform::DeviceContext& hDC() { return surface_; }
  // Draws the face now, even while drawing was delayed.
  void Refresh();
  // True puts off drawing until False, which draws once.
  void DelayDrawing(bool delay);

  // The host's events that Init, Read and WriteProperties stand for.
  void InitProperties();
  // Loads the 23 keys; a value of the wrong type ends the load with the error.
  std::optional<platform::ControlError> ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;

  // The host's OLEDrag: drags from the button, raising OLEStartDrag, OLESetData for each format
  // the target asks, OLEGiveFeedback and OLECompleteDrag.
  void OLEDrag();

  // The input state (StateFlags, Hovering, LeftButtonDown), which the looks draw.
  uint16_t StateFlags() const { return state_flags_; }
  bool Hovering() const { return hovering_; }
  bool LeftButtonDown() const { return left_button_down_; }
  // The host's access-key routing: the caption's access key, or "".
  QString AccessKeys() const { return access_keys_->AccessKeys(); }
  // Where the caption and the picture are drawn, as the last layout placed them.
  platform::Rect CaptionRect() const { return caption_rect_; }
  platform::Rect PictureRect() const { return picture_rect_; }

 signals:
  // X and Y are twips of the button's client area, except in the second MouseDown of a double
  // click, which carries pixels. Every argument is the handler's to change.
  void MouseDown(qint16& button, qint16& shift, float& x, float& y);
  void MouseUp(qint16& button, qint16& shift, float& x, float& y);
  void MouseMove(qint16& button, qint16& shift, float& x, float& y);
  void KeyDown(qint16& key_code, qint16& shift);
  void KeyPress(qint16& key_ascii);
  void KeyUp(qint16& key_code, qint16& shift);
  void MouseOnButton(bool& on_button);
  void Click();
  void DoubleClick(qint16& button);
  void OLECompleteDrag(qint32& effect);
  void OLEDragDrop(const QMimeData* data, qint32& effect, qint16& button, qint16& shift, float& x,
                   float& y);
  // state: 0 entering, 1 leaving, 2 over.
  void OLEDragOver(const QMimeData* data, qint32& effect, qint16& button, qint16& shift, float& x,
                   float& y, qint16& state);
  void OLEGiveFeedback(qint32& effect, bool& default_cursors);
  void OLESetData(QMimeData* data, qint16& data_format);
  void OLEStartDrag(QMimeData* data, qint32& allowed_effects);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class DragData;

  enum class OptionAction : int16_t { kClearOthers = 0, kJoin = 1, kLeave = -1, kAsk = 2 };

  void SetUp();

  // The host's events.
  void HostMouseDown(qint16 button, qint16 shift, float x, float y);
  void HostMouseUp(qint16 button, qint16 shift, float x, float y);
  void HostMouseMove(qint16 button, qint16 shift, float x, float y);
  void HostDblClick();
  void HostKeyDown(qint16 key_code, qint16 shift);
  void HostKeyUp(qint16 key_code, qint16 shift);
  void AccessKeyPress(int key_ascii);
  void AmbientChanged(const QString& name);
  void HostShow();
  void HostResize();

  // Click handling, also the host's Click: acts on LastMouseButton 1 only.
  void HandleClick();
  // Hover tracking.
  void StartHover(qint16 button);
  void HoverTimerProc();
  void CheckHoverExit(int32_t& timer_id);
  // OLEDragOver for a drag entering (state 0) or moving over (2) the button.
  void RaiseDragOver(QDragMoveEvent* event, qint16 state);
  // The option group in the container's dynamic properties; true for a successful ask.
  bool OptionToggle(OptionAction action);

  // Drawing. The engine's colours are 32-bit like the properties': 0x00BBGGRR, a system colour,
  // or -1 where a colour is left out.
  using EdgePoints = std::array<QPoint, 16>;
  // Slots 1 to 12 (0 is not used): the inner, middle and outer ring, each left, top, right and
  // bottom; slot 12 is also the outline colour of a shaped window.
  using EdgeColors = std::array<int32_t, 13>;
  enum class DrawingTool { kBrush = 0, kPen = 1, kTextColor = 2 };

  // The values the drawing reads: a value that loading let in outside its range acts as the
  // property's default.
  qint32 DrawnStyle() const;
  qint32 DrawnShape() const;
  qint32 DrawnCaptionAlign() const;
  qint32 DrawnCaptionStyle() const;
  qint32 DrawnPictureAlign() const;
  qint32 DrawnGradientMode() const;
  qint32 DrawnCustomClick() const;
  int DrawnPictureSize() const;
  bool PressedOver() const;
  bool HasPictureSize() const;

  // The redraw, the back buffer and the drawing tools.
  void RedrawButton();
  void DrawRegionOutline(int32_t outline_colour);
  void ManageBackBuffer(bool build);
  void DrawRectangle(platform::DeviceContext& dc, int left, int top, int right, int bottom,
                     int32_t fill);
  void SelectDrawingTool(platform::DeviceContext& dc, DrawingTool kind, int32_t colour,
                         bool also_pen = false, int pen_width = 1, int pen_style = 0);
  platform::ColorRef ResolveSysColor(uint32_t color) const;
  bool OffsetForCustomClick();
  void RequestRefresh();
  // Window regions and the scaled picture.
  void MakeButtonRegion();
  void SlantedOutline(platform::Region& outline);
  void PictureOutline(platform::Region& outline);
  // The ring of a picture shape between its outline and InsetRegion1, in the resolved BackColor.
  void PaintPictureRing(const platform::Region& outline);
  void CutCorners(platform::Region& outline, bool left, bool right) const;
  QSize ScaleToFit(int box_width, int box_height) const;
  void PrepareScaledPicture(int width, int height, platform::Region* region);
  void ClipTo(const std::optional<platform::Region>& region);
  // Colours, gradients and the background.
  void RefreshDrawingResource(QStringView name);
  void FillBackground(int32_t face, int16_t& edge_mode, int16_t& draw_result, int32_t& gradient_end,
                      int32_t& hover_face);
  void FrameRegionEdges(int16_t& draw_result);
  void PaintGradient(platform::ColorRef first, platform::ColorRef second);
  // Layout, caption, edge rings, focus box and picture. The caption as drawn: "||" is a line break.
  QString ShownCaption() const;
  void LayoutCaptionAndPicture(bool prepare_picture = false);
  void DrawCaption(int32_t face, int32_t caption_colour, bool latched, bool toggle);
  void CaptionPass(platform::Rect rect, int32_t colour);
  void DrawEdgeLines(EdgePoints& points, const EdgeColors& colours, int32_t outer_pen_style);
  void DrawFocusBox(int32_t colour, bool solid, bool around_caption, EdgePoints& points);
  void DrawPicture(platform::Rect rect);
  void BlitTransparent(platform::DeviceContext& dest, const platform::Rect& dest_rect,
                       const platform::Bitmap& bitmap, platform::Rect source_rect, int& width,
                       int& height);
  // The eight looks.
  void DrawStyle0(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle1(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle2(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle3(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle4(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle5(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle6(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  void DrawStyle7(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                  int16_t& draw_result);
  // The common frame of the looks 0, 1, 4, 5 and 6, with the look's rings.
  struct CommonLook;
  void DrawCommonLook(const CommonLook& look, EdgePoints& points, EdgeColors& colours,
                      int16_t& edge_mode, int16_t& draw_result);
  // Step 5 of the common frame: the outline of shaped windows.
  void AskForOutline(EdgeColors& colours, int16_t& draw_result) const;

  bool InDesignMode() const { return !host_.Ambient().user_mode; }
  void Mark(const char* key) const;
  // Shows a refusal or a notice in design mode only.
  void Explain(const char* text) const;
  QWidget* Container() const;
  void ApplyCursor();

  platform::UserControlHost host_;
  std::unique_ptr<platform::MessageBox> own_boxes_;
  platform::MessageBox& boxes_;
  platform::AccessKeyRouter* access_keys_;

  // The control's own state, in declaration order.
  QString caption_;
  qint32 caption_align_ = 0;
  qint32 caption_style_ = 0;
  qint32 button_style_ = 0;
  uint16_t state_flags_ = 0;
  qint32 button_shape_ = 0;
  bool show_focus_rect_ = false;
  uint32_t hover_back_color_ = 0;
  uint32_t hover_fore_color_ = 0;
  qint32 hover_color_locks_ = 0;
  qint32 gradient_mode_ = 0;
  uint32_t gradient_color_ = 0;
  qint32 mode_ = 0;
  bool value_ = false;
  qint32 custom_click_ = 0;
  platform::Picture picture_;
  qint32 picture_align_ = 0;
  qint16 picture_size_pixels_ = 0;
  qint32 picture_width_ = 0;
  qint32 picture_height_ = 0;
  qint32 picture_is_icon_ = 0;
  bool drawing_delayed_ = false;
  uint32_t back_color_ = 0;
  qint16 last_mouse_button_ = 0;
  bool hovering_ = false;
  uint32_t parent_back_color_ = 0;
  bool left_button_down_ = false;

  // What the platform's control base keeps for it (besides Enabled and Font, the widget's own).
  uint32_t fore_color_ = kButtonTextColor;
  qint16 mouse_pointer_ = 0;
  platform::Picture mouse_icon_;
  // The container's window handle (window_handles.h) as decimal text.
  QString tag_;

  // The drawing resources.
  platform::DeviceContext back_buffer_;
  platform::Bitmap initial_bitmap_;
  platform::Brush initial_brush_;
  platform::Pen initial_pen_;
  platform::Font initial_font_;
  // The font selected into the back buffer, which the caption is drawn in.
  platform::Font caption_font_;
  platform::DeviceContext surface_;
  platform::ColorRef face_color_ = 0;
  platform::ColorRef pressed_face_color_ = 0;
  platform::ColorRef hover_face_color_ = 0;
  platform::ColorRef checked_face_color_ = 0;
  platform::Rect caption_rect_;
  platform::Rect picture_rect_;
  // The window's shape as set on it (the widget's mask), and the regions one and two pixels
  // inside it (elliptic and picture shapes only).
  platform::Region window_region_;
  std::optional<platform::Region> inset_region1_;
  std::optional<platform::Region> inset_region2_;
  int32_t edge_left_x_ = 0;
  int32_t edge_right_x_ = 0;
  platform::Bitmap scaled_picture_;
  int32_t scaled_picture_width_ = 0;
  int32_t scaled_picture_height_ = 0;

  QTimer hover_timer_;
  // The size changed while drawing was delayed: the window's shape and the layout are still those
  // of the size before.
  bool resize_pending_ = false;
  // The surface is current and only waits to be shown.
  bool refresh_pending_ = false;
  bool in_paint_ = false;
  // The release that ends a double click raises no Click.
  bool releasing_double_click_ = false;
};

}  // namespace dravost
