// A new button's defaults, and the button saved to and loaded from the host's property bag.
#include <QVariant>
#include <variant>

#include "service/kx_buttons/bag_values.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/window_handles.h"

namespace dravost {

namespace {

// Colours and other 32-bit values are stored as the platform's 32-bit integers.
QVariant Int32(uint32_t value) {
  return QVariant(static_cast<qint32>(value));
}
QVariant Int32(qint32 value) {
  return QVariant(value);
}
QVariant Int16(qint16 value) {
  return QVariant::fromValue(value);
}
QVariant PictureValue(const platform::Picture& picture) {
  return QVariant::fromValue(picture);
}

// Reads keys into fields until a stored value cannot be converted; that value's error is kept.
class BagReader {
 public:
  explicit BagReader(const platform::PropertyBag& bag) : bag_(bag) {}

  template <typename Field, typename Convert>
  bool operator()(const char* key, const QVariant& fallback, Convert convert, Field& field) {
    auto value = convert(bag_.ReadProperty(key, fallback));
    if (auto* failure = std::get_if<platform::ControlError>(&value)) {
      error_ = *failure;
      return false;
    }
    field = static_cast<Field>(std::get<0>(value));
    return true;
  }

  std::optional<platform::ControlError> Error() const { return error_; }

 private:
  const platform::PropertyBag& bag_;
  std::optional<platform::ControlError> error_;
};

}  // namespace

void kxButtons_H::InitProperties() {
  tag_ = QString::number(WindowHandleOf(platform::ContainerOf(*this)));
  caption_ = host_.Ambient().display_name;
  caption_align_ = 2;
  show_focus_rect_ = true;
  hover_fore_color_ = kButtonTextColor;
  hover_back_color_ = kButtonFaceColor;
  setFont(platform::ParentFormFont(*this));
  parent_back_color_ = ResolveSysColor(host_.Ambient().back_color);
  back_color_ = kButtonFaceColor;
  RefreshDrawingResource(u"BackColor");
  for (const char* key : {"Caption", "CapAlign", "Focus", "cFHover", "cBHover", "Font"}) {
    Mark(key);
  }
}

std::optional<platform::ControlError> kxButtons_H::ReadProperties(
    const platform::PropertyBag& bag) {
  tag_ = QString::number(WindowHandleOf(platform::ContainerOf(*this)));
  parent_back_color_ = ResolveSysColor(host_.Ambient().back_color);
  DelayDrawing(true);

  BagReader read(bag);
  qint32 fore_color = 0;
  if (!(read("Caption", QString(), BagString, caption_) &&
        read("CapAlign", Int32(2), BagInt32, caption_align_) &&
        read("BackStyle", Int32(0), BagInt32, button_style_) &&
        read("Shape", Int32(0), BagInt32, button_shape_) &&
        read("Gradient", Int32(0), BagInt32, gradient_mode_) &&
        read("cGradient", Int32(kButtonFaceColor), BagInt32, gradient_color_) &&
        read("cFore", Int32(kButtonTextColor), BagInt32, fore_color))) {
    return read.Error();
  }
  fore_color_ = static_cast<uint32_t>(fore_color);
  // A saved button always holds its font; a bag without one leaves the form's font.
  QFont stored_font = platform::ParentFormFont(*this);
  if (bag.Contains("Font") && !read("Font", QVariant(), BagFont, stored_font)) {
    return read.Error();
  }
  setFont(stored_font);
  bool enabled = true;
  if (!(read("Focus", true, BagBool, show_focus_rect_) && read("Mode", Int32(0), BagInt32, mode_) &&
        read("Value", false, BagBool, value_) &&
        read("CustomClick", Int32(0), BagInt32, custom_click_) &&
        read("Image", PictureValue({}), BagPicture, picture_) &&
        read("ImgSize", Int16(16), BagInt16, picture_size_pixels_) &&
        read("ImgAlign", Int32(0), BagInt32, picture_align_) &&
        read("cFHover", Int32(kButtonTextColor), BagInt32, hover_fore_color_) &&
        read("Enabled", true, BagBool, enabled))) {
    return read.Error();
  }
  setEnabled(enabled);
  platform::Picture icon;
  if (!(read("cBack", Int32(platform::ParentFormBackColor(*this)), BagInt32, back_color_) &&
        read("cBHover", Int32(back_color_), BagInt32, hover_back_color_) &&
        read("LockHover", Int32(0), BagInt32, hover_color_locks_) &&
        read("CapStyle", Int32(0), BagInt32, caption_style_) &&
        read("mIcon", PictureValue({}), BagPicture, icon))) {
    return read.Error();
  }
  SetMouseIcon(icon);
  qint16 pointer = 0;
  if (!read("mPointer", Int16(0), BagInt16, pointer)) {
    return read.Error();
  }
  if (const auto refused = SetMousePointer(pointer)) {
    return refused;
  }

  RefreshDrawingResource(u"Picture");
  RefreshDrawingResource(u"BackColor");
  SetCaption(caption_);
  if (mode_ == 2) {
    OptionToggle(OptionAction::kJoin);
  }
  drawing_delayed_ = false;
  HostResize();
  return std::nullopt;
}

void kxButtons_H::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteProperty("Caption", caption_, QString());
  bag.WriteProperty("CapAlign", Int32(caption_align_), Int32(2));
  bag.WriteProperty("BackStyle", Int32(button_style_), Int32(0));
  bag.WriteProperty("Shape", Int32(button_shape_), Int32(0));
  bag.WriteProperty("Font", font());
  bag.WriteProperty("cFore", Int32(fore_color_), Int32(kButtonTextColor));
  bag.WriteProperty("cFHover", Int32(hover_fore_color_), Int32(kButtonTextColor));
  bag.WriteProperty("cBhover", Int32(hover_back_color_), Int32(back_color_));
  bag.WriteProperty("Focus", show_focus_rect_, true);
  bag.WriteProperty("LockHover", Int32(hover_color_locks_), Int32(0));
  bag.WriteProperty("cGradient", Int32(gradient_color_), Int32(kButtonFaceColor));
  bag.WriteProperty("Gradient", Int32(gradient_mode_), Int32(0));
  bag.WriteProperty("CapStyle", Int32(caption_style_), Int32(0));
  bag.WriteProperty("Mode", Int32(mode_));
  bag.WriteProperty("Value", value_);
  bag.WriteProperty("CustomClick", Int32(custom_click_), Int32(0));
  bag.WriteProperty("ImgAlign", Int32(picture_align_), Int32(0));
  bag.WriteProperty("Image", PictureValue(picture_), PictureValue({}));
  bag.WriteProperty("ImgSize", Int16(picture_size_pixels_), Int16(16));
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("cBack", Int32(back_color_));
  bag.WriteProperty("mPointer", Int16(mouse_pointer_), Int16(0));
  bag.WriteProperty("mIcon", PictureValue(mouse_icon_), PictureValue({}));
}

}  // namespace dravost
