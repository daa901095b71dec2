// The button's making and its end (the host's Terminate).
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

kxButtons_H::kxButtons_H(QWidget* parent)
    : QWidget(parent), own_boxes_(platform::OpenMessageBox()), boxes_(*own_boxes_) {
  SetUp();
}

kxButtons_H::kxButtons_H(platform::UserControlHost host, platform::MessageBox& boxes,
                         QWidget* parent)
    : QWidget(parent), host_(std::move(host)), boxes_(boxes) {
  SetUp();
}

void kxButtons_H::SetUp() {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Every paint covers the whole button with the face it drew.
  setAttribute(Qt::WA_OpaquePaintEvent);
  access_keys_ = new platform::AccessKeyRouter(
      *this, host_, [this](int key_ascii) { AccessKeyPress(key_ascii); });
  host_.SetAmbientChangedHandler([this](const QString& name) { AmbientChanged(name); });
  connect(&hover_timer_, &QTimer::timeout, this, &kxButtons_H::HoverTimerProc);
  surface_ = platform::DeviceContext::CreateMemory();
}

kxButtons_H::~kxButtons_H() {
  // The form may outlive the button.
  host_.SetAmbientChangedHandler({});
  if (hovering_) {
    hover_timer_.stop();
  }
}

}  // namespace dravost
