// The button's properties and methods, in slot order: what setting each one does besides storing
// the value, and which bag key it marks.
#include <QFont>

#include "service/kx_buttons/caption_access_key.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/mouse_pointer.h"

namespace dravost {

namespace {

constexpr char kCaptionAlignRefused[] =
    "When button images are aligned top/bottom center, \r\nbutton captions can only be center "
    "aligned";
constexpr char kCustomClickWithoutEffect[] =
    "This property has no effect unless the Button Shape is a custom shape.";
constexpr char kShapeNeedsBitmap[] =
    "The Picture Property must be assigned first and must be a bitmap or JPEG.";
constexpr char kIconOnShapedButton[] =
    "Icons cannot be used for custom buttons. Only use bitmaps or JPEGs.\r\nButton was changed to "
    "Rectangular shaped.";
constexpr char kFocusRectOnDefault[] =
    "The focus rectangle may appear on default buttons ONLY while in design mode, \r\nbut will not "
    "appear when the form is running.";
constexpr char kValueInCommandMode[] = "This property is not applicable for command button modes.";
constexpr char kShapedPictureSize[] = "The picture size cannot be changed for Shaped buttons";
constexpr char kMouseIconTitle[] = "Select .ico Or .cur Files Only";

bool InRange(qint32 value, qint32 low, qint32 high) {
  return value >= low && value <= high;
}

// The hover back colour follows the face unless bit 1 of the locks holds it; the hover fore colour
// follows the caption unless bit 2 does.
bool HoverBackFollows(qint32 locks) {
  return locks == 0 || locks == 2;
}
bool HoverForeFollows(qint32 locks) {
  return locks == 0 || locks == 1;
}

}  // namespace

void kxButtons_H::Mark(const char* key) const {
  host_.PropertyChanged(QLatin1StringView(key));
}

void kxButtons_H::Explain(const char* text) const {
  if (InDesignMode()) {
    boxes_.Show(text, platform::MessageBoxButtons::kOk,
                {platform::MessageBoxIcon::kInformation, std::nullopt});
  }
}

void kxButtons_H::SetButtonStyle(qint32 style) {
  if (!InRange(style, 0, 7)) {
    return;
  }
  const qint32 old = button_style_;
  button_style_ = style;
  if (button_shape_ < 4 || ((old == 5 || style == 5) && button_shape_ < 7)) {
    MakeButtonRegion();
  }
  LayoutCaptionAndPicture();
  RefreshDrawingResource(u"BackColor");
  RedrawButton();
  Mark("BackStyle");
}

void kxButtons_H::SetMode(qint32 mode) {
  if (!InRange(mode, 0, 2)) {
    return;
  }
  const qint32 old = mode_;
  if (old == 2 && mode != 2) {
    OptionToggle(OptionAction::kLeave);
  } else if (mode == 2 && old != 2) {
    OptionToggle(OptionAction::kJoin);
  }
  mode_ = mode;
  if (mode == 0 && old != 0) {
    SetValue(false);
  }
  RedrawButton();
  Mark("Mode");
}

void kxButtons_H::SetCaption(const QString& caption) {
  caption_ = caption;
  if (const std::optional<QString> key = CaptionAccessKey(caption)) {
    access_keys_->SetAccessKeys(*key);
  }
  LayoutCaptionAndPicture();
  RedrawButton();
  Mark("Caption");
}

void kxButtons_H::SetCaptionAlign(qint32 align) {
  if (!InRange(align, 0, 2)) {
    return;
  }
  if (align != 2 && (picture_align_ == 4 || picture_align_ == 5) &&
      static_cast<int64_t>(picture_width_) + picture_height_ >= 1) {
    Explain(kCaptionAlignRefused);
    return;
  }
  caption_align_ = align;
  LayoutCaptionAndPicture();
  RedrawButton();
  Mark("CapAlign");
}

void kxButtons_H::SetCaptionStyle(qint32 style) {
  if (!InRange(style, 0, 2)) {
    return;
  }
  caption_style_ = style;
  Mark("CapStyle");
  if (!caption_.isEmpty()) {
    LayoutCaptionAndPicture();
    RedrawButton();
  }
}

void kxButtons_H::SetCustomClick(qint32 option) {
  if (!InRange(option, 0, 8)) {
    return;
  }
  if (button_shape_ < 7 && option > 0) {
    Explain(kCustomClickWithoutEffect);
  }
  custom_click_ = option;
  Mark("CustomClick");
}

void kxButtons_H::SetButtonShape(qint32 shape) {
  if (!InRange(shape, 0, 8)) {
    return;
  }
  if (shape >= 7) {
    if (picture_.IsNull() || picture_is_icon_ == 1) {
      Explain(kShapeNeedsBitmap);
      return;
    }
    if (PictureSize() != 4) {
      DelayDrawing(true);
      SetPictureSize(4);
      drawing_delayed_ = false;
    }
  }
  button_shape_ = shape;
  caption_align_ = 2;
  HostResize();
  DelayDrawing(false);
  Mark("Shape");
}

void kxButtons_H::SetPicture(const platform::Picture& picture) {
  picture_ = picture;
  if (picture_size_pixels_ == 0) {
    picture_size_pixels_ = 16;
  }
  RefreshDrawingResource(u"Picture");
  if (button_shape_ < 7) {
    LayoutCaptionAndPicture(true);
    RedrawButton();
  } else {
    if (picture_.IsNull()) {
      SetButtonShape(0);
    } else if (picture_is_icon_ == 1) {
      SetButtonShape(0);
      Explain(kIconOnShapedButton);
    }
    HostResize();
  }
  Mark("Image");
}

void kxButtons_H::SetPictureAlign(qint32 align) {
  if (!InRange(align, 0, 5)) {
    return;
  }
  picture_align_ = align;
  if (align == 4 || align == 5) {
    SetCaptionAlign(2);
  }
  LayoutCaptionAndPicture();
  RedrawButton();
  Mark("ImgAlign");
}

void kxButtons_H::SetEnabled(bool enabled) {
  if (enabled == isEnabled()) {
    return;
  }
  setEnabled(enabled);
  if (button_style_ == 3 && mode_ == 0 && button_shape_ < 4) {
    DelayDrawing(true);
    MakeButtonRegion();
    LayoutCaptionAndPicture();
    DelayDrawing(false);
  } else {
    RedrawButton();
  }
  Mark("Enabled");
}

void kxButtons_H::SetShowFocusRect(bool show) {
  show_focus_rect_ = show;
  if ((state_flags_ & kFocusLook) != 0) {
    if (InDesignMode()) {
      Explain(kFocusRectOnDefault);
    } else {
      state_flags_ &= ~kFocusLook;
      RedrawButton();
    }
  } else {
    RedrawButton();
  }
  Mark("Focus");
}

void kxButtons_H::SetValue(bool value) {
  if (value && mode_ == 0) {
    Explain(kValueInCommandMode);
    return;
  }
  value_ = value;
  if (value && mode_ == 2) {
    OptionToggle(OptionAction::kClearOthers);
  }
  RedrawButton();
  Mark("Value");
}

qint32 kxButtons_H::PictureSize() {
  if (picture_size_pixels_ == 0) {
    picture_size_pixels_ = 16;
  }
  switch (picture_size_pixels_) {
    case 16:
    case 24:
    case 32:
    case 40:
    case 48:
      return picture_size_pixels_ / 8 - 2;
    default:
      return 0;
  }
}

void kxButtons_H::SetPictureSize(qint32 size) {
  if (!InRange(size, 0, 4)) {
    return;
  }
  if (button_shape_ >= 7) {
    Explain(kShapedPictureSize);
    return;
  }
  picture_size_pixels_ = static_cast<qint16>((size + 2) * 8);
  LayoutCaptionAndPicture(true);
  RedrawButton();
  Mark("ImgSize");
}

std::optional<platform::ControlError> kxButtons_H::SetMousePointer(qint32 pointer) {
  if (pointer != kCustomMousePointer && !MousePointerShape(pointer)) {
    return platform::InvalidPropertyValueError();
  }
  mouse_pointer_ = static_cast<qint16>(pointer);
  ApplyCursor();
  Mark("mPointer");
  return std::nullopt;
}

void kxButtons_H::ApplyCursor() {
  if (mouse_pointer_ == kCustomMousePointer) {
    const QIcon icon = mouse_icon_.Icon();
    if (icon.isNull()) {
      unsetCursor();
    } else {
      setCursor(QCursor(icon.pixmap(icon.availableSizes().value(0, QSize(32, 32)))));
    }
    return;
  }
  if (mouse_pointer_ == 0) {
    unsetCursor();
    return;
  }
  setCursor(*MousePointerShape(mouse_pointer_));
}

void kxButtons_H::SetMouseIcon(const platform::Picture& icon) {
  if (icon.PictureType() != platform::Picture::Type::kIcon && !icon.IsNull()) {
    if (InDesignMode()) {
      boxes_.Show(platform::InvalidPictureError().description.toStdString(),
                  platform::MessageBoxButtons::kOk,
                  {platform::MessageBoxIcon::kNone, kMouseIconTitle});
    }
    return;
  }
  mouse_icon_ = icon;
  if (icon.IsNull()) {
    ApplyCursor();
    return;
  }
  SetMousePointer(kCustomMousePointer);
  Mark("mIcon");
}

void kxButtons_H::SetFont(const QFont& font) {
  setFont(font);
  RefreshDrawingResource(u"Font");
  LayoutCaptionAndPicture();
  RedrawButton();
  Mark("Font");
}

qint32 kxButtons_H::FontStyle() const {
  const QFont current = font();
  return (current.bold() ? 2 : 0) + (current.italic() ? 4 : 0) + (current.underline() ? 8 : 0);
}

void kxButtons_H::SetFontStyle(qint32 style) {
  QFont changed = font();
  changed.setBold((style & 2) != 0);
  changed.setItalic((style & 4) != 0);
  changed.setUnderline((style & 8) != 0);
  setFont(changed);
  RefreshDrawingResource(u"Font");
  LayoutCaptionAndPicture();
  Mark("Font");
  RedrawButton();
}

void kxButtons_H::SetForeColor(uint32_t color) {
  if (color == fore_color_) {
    return;
  }
  fore_color_ = color;
  if (HoverForeFollows(hover_color_locks_)) {
    SetHoverForeColor(color);
  }
  drawing_delayed_ = false;
  RedrawButton();
  Mark("cFore");
}

void kxButtons_H::SetBackColor(uint32_t color) {
  back_color_ = color;
  if (HoverBackFollows(hover_color_locks_)) {
    SetHoverBackColor(gradient_mode_ != 0 ? gradient_color_ : back_color_);
  }
  RefreshDrawingResource(u"BackColor");
  RedrawButton();
  Mark("cBack");
}

void kxButtons_H::SetGradientColor(uint32_t color) {
  if (HoverBackFollows(hover_color_locks_) && gradient_mode_ > 0) {
    hover_back_color_ = color;
  }
  gradient_color_ = color;
  RefreshDrawingResource(u"BackColor");
  if (gradient_mode_ != 0) {
    RedrawButton();
  }
  Mark("cGradient");
}

void kxButtons_H::SetGradientMode(qint32 mode) {
  if (!InRange(mode, 0, 4)) {
    return;
  }
  gradient_mode_ = mode;
  if (HoverBackFollows(hover_color_locks_)) {
    hover_back_color_ = mode > 0 ? gradient_color_ : back_color_;
    RefreshDrawingResource(u"BackColor");
  }
  RedrawButton();
  Mark("Gradient");
}

void kxButtons_H::SetResetDefaultColors(bool reset) {
  if (!reset || !InDesignMode()) {
    return;
  }
  DelayDrawing(true);
  back_color_ = kButtonFaceColor;
  SetForeColor(kButtonTextColor);
  SetGradientColor(kButtonFaceColor);
  SetGradientMode(0);
  SetHoverColorLocks(0);
  RefreshDrawingResource(u"BackColor");
  DelayDrawing(false);
  Mark("cGradient");
  Mark("cBack");
}

void kxButtons_H::SetHoverColorLocks(qint32 locks) {
  hover_color_locks_ = locks;
  if (HoverBackFollows(locks)) {
    hover_back_color_ = gradient_mode_ != 0 ? gradient_color_ : back_color_;
    Mark("cBHover");
  }
  if (HoverForeFollows(locks)) {
    hover_fore_color_ = fore_color_;
    Mark("cFHover");
  }
  RefreshDrawingResource(u"BackColor");
  Mark("LockHover");
}

void kxButtons_H::SetHoverForeColor(uint32_t color) {
  if (color == hover_fore_color_) {
    return;
  }
  hover_fore_color_ = color;
  Mark("cFHover");
  if (color != fore_color_) {
    if (hover_color_locks_ == 0) {
      hover_color_locks_ = 2;
    } else if (hover_color_locks_ == 1) {
      hover_color_locks_ = 3;
    }
  }
}

void kxButtons_H::SetHoverBackColor(uint32_t color) {
  if (color == hover_back_color_) {
    return;
  }
  hover_back_color_ = color;
  if (color != back_color_) {
    if (hover_color_locks_ == 0) {
      hover_color_locks_ = 1;
    } else if (hover_color_locks_ == 2) {
      hover_color_locks_ = 3;
    }
  }
  RefreshDrawingResource(u"BackColor");
  Mark("cBHover");
}

void kxButtons_H::Refresh() {
  drawing_delayed_ = false;
  RedrawButton();
}

void kxButtons_H::DelayDrawing(bool delay) {
  drawing_delayed_ = delay;
  if (!delay) {
    Refresh();
  }
}

}  // namespace dravost
