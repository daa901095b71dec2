// The key button control: every button of the key-map editors. It shows a caption on a back colour,
// carries a tool tip, and reports each click twice over: as a click, and as a mouse-button event
// with the button and the Shift, Ctrl and Alt keys of that click. The editors place it in arrays
// and tell the buttons apart by their index, which every event carries. On the accessibility bus
// it is a push button (key_button_accessible.h).
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace velmora {

// Mouse buttons and key states as the mouse-button event gives them.
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;
inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;

// The colour of a button face, system colour 15, which a new button has.
inline constexpr uint32_t kButtonFaceColor = 0x8000000Fu;

class KeyButtonControl : public QWidget {
  Q_OBJECT

 public:
  explicit KeyButtonControl(int16_t index = 0, QWidget* parent = nullptr);

  int16_t Index() const { return index_; }

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // 0x00BBGGRR, or 0x80000000 plus n for system colour n. What is read is what was set, so a value
  // read can always be set again unchanged.
  uint32_t BackColor() const { return back_color_; }
  void SetBackColor(uint32_t color);

  // Clicks the button as a left mouse click on its middle with no keys held does: the mouse-button
  // event, then the click.
  void Press();

 signals:
  // A click with the left mouse button, or the space bar while the button has the focus.
  void Click(int16_t index);
  // One per click of any of the three mouse buttons, when it is released over the button: BUTTON
  // 1, 2 or 4; SHIFT the bits 1 Shift, 2 Ctrl and 4 Alt held at that moment; X and Y the place in
  // the button, in pixels.
  void MouseButton(int16_t index, int16_t button, int16_t shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The events of a click of mouse button BUTTON with the keys SHIFT at AT.
  void Report(int16_t button, int16_t shift, QPointF at);

  int16_t index_;
  QString caption_;
  uint32_t back_color_ = kButtonFaceColor;
  // The mouse button pressed over the control and not yet released, 0 for none.
  int16_t pressed_button_ = 0;
  bool space_down_ = false;
};

}  // namespace velmora
