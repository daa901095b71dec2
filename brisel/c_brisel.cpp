#include "brisel/c_brisel.h"

#include <QImage>
#include <QPainter>

#include "platform/drawing/draw_edge.h"
#include "platform/drawing/system_colors.h"
#include "platform/notification_area/system_tray_notification_area.h"
#include "platform/property_bag/twips.h"

namespace brisel {

namespace {

constexpr char kDefaultTrayTip[] = "Wyro 5 - Brisel Control.";
// The control's side, in twips (1/1440 inch).
constexpr int kSideTwips = 510;

platform::Picture OwnPicture() {
  return platform::Picture::Load(":/brisel/brisel.ico");
}

platform::NotifyIconData Record(uint32_t id, uint32_t flags) {
  platform::NotifyIconData data;
  data.id = id;
  data.flags = flags;
  return data;
}

}  // namespace

cBrisel::cBrisel(QWidget* parent)
    : cBrisel(platform::UserControlHost(), std::make_unique<platform::SystemTrayNotificationArea>(),
              parent) {}

cBrisel::cBrisel(platform::UserControlHost host, std::unique_ptr<platform::NotificationArea> area,
                 QWidget* parent)
    : QWidget(parent), host_(std::move(host)), area_(std::move(area)), picture_(OwnPicture()) {
  setFixedSize(platform::TwipsToPixels(kSideTwips, logicalDpiX()),
               platform::TwipsToPixels(kSideTwips, logicalDpiY()));
}

cBrisel::~cBrisel() {
  // The host is not told: it may be half gone itself, and nothing of this control is left to save.
  if (added_) {
    LeaveTray();
  }
}

void cBrisel::SetInTray(bool value) {
  if (value == in_tray_) {
    return;
  }
  if (value) {
    if (host_.Ambient().user_mode) {
      area_->SetMessageSink([this](uint32_t message, uint32_t w_param, uint32_t l_param) {
        TrayWindowProc(message, w_param, l_param);
      });
      AddTrayIcon(icon_id_, tip_, icon_);
      added_ = true;
    }
  } else if (added_) {
    LeaveTray();
  }
  in_tray_ = value;
  host_.PropertyChanged("InTray");
}

void cBrisel::SetTrayIcon(const platform::Picture& picture) {
  if (picture.PictureType() != platform::Picture::Type::kIcon) {
    return;
  }
  if (added_) {
    platform::NotifyIconData data = Record(icon_id_, platform::kNifIcon);
    data.icon = picture.Icon();
    area_->Notify(platform::NotifyIconMessage::kModify, data);
  }
  icon_ = picture;
  picture_ = picture;
  update();
  host_.PropertyChanged("TrayIcon");
}

void cBrisel::SetTrayTip(const QString& text) {
  if (added_) {
    platform::NotifyIconData data = Record(icon_id_, platform::kNifTip);
    data.tip = platform::ShownTip(text);
    area_->Notify(platform::NotifyIconMessage::kModify, data);
  }
  tip_ = text;
  host_.PropertyChanged("TrayTip");
}

void cBrisel::InitProperties() {
  SetInTray(false);
  SetTrayTip(kDefaultTrayTip);
  SetTrayIcon(picture_);
}

void cBrisel::ReadProperties(const platform::PropertyBag& bag) {
  SetInTray(bag.ReadProperty("InTray", false).toBool());
  SetTrayIcon(
      bag.ReadProperty("TrayIcon", QVariant::fromValue(picture_)).value<platform::Picture>());
  SetTrayTip(bag.ReadProperty("TrayTip", QString(kDefaultTrayTip)).toString());
}

void cBrisel::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteProperty("InTray", in_tray_);
  bag.WriteProperty("TrayIcon", QVariant::fromValue(icon_));
  bag.WriteProperty("TrayTip", tip_);
}

void cBrisel::AddTrayIcon(uint32_t id, const QString& tip, const platform::Picture& icon) {
  platform::NotifyIconData data = Record(id, 0);
  if (!icon.IsNull()) {
    data.icon = icon.Icon();
    data.flags |= platform::kNifIcon;
  }
  if (!tip.isEmpty()) {
    data.tip = platform::ShownTip(tip);
    data.flags |= platform::kNifTip;
  }
  data.callback_message = kTrayCallbackMessage;
  data.flags |= platform::kNifMessage;
  area_->Notify(platform::NotifyIconMessage::kAdd, data);
}

void cBrisel::LeaveTray() {
  RemoveTrayIcon(icon_id_);
  area_->SetMessageSink({});
  added_ = false;
}

void cBrisel::RemoveTrayIcon(uint32_t id) {
  area_->Notify(platform::NotifyIconMessage::kDelete, Record(id, 0));
}

void cBrisel::TrayWindowProc(uint32_t message, uint32_t w_param, uint32_t l_param) {
  if (message == kTrayCallbackMessage) {
    RaiseTrayMouseEvent(l_param, w_param);
  }
}

void cBrisel::RaiseTrayMouseEvent(uint32_t mouse_message, uint32_t id) {
  const auto icon_id = static_cast<qint32>(id);
  switch (mouse_message) {
    case platform::kWmMouseMove:
      emit MouseMove(icon_id);
      break;
    case platform::kWmLButtonDown:
      emit MouseDown(1, icon_id);
      break;
    case platform::kWmLButtonUp:
      emit MouseUp(1, icon_id);
      break;
    case platform::kWmLButtonDblClk:
      emit MouseDblClick(1, icon_id);
      break;
    case platform::kWmRButtonDown:
      emit MouseDown(2, icon_id);
      break;
    case platform::kWmRButtonUp:
      emit MouseUp(2, icon_id);
      break;
    case platform::kWmRButtonDblClk:
      emit MouseDblClick(2, icon_id);
      break;
    default:
      break;
  }
}

void cBrisel::paintEvent(QPaintEvent*) {
  QImage face(size(), QImage::Format_RGB32);
  face.fill(platform::GetSysColor(platform::kColorBtnFace));
  if (!picture_.IsNull()) {
    QPainter painter(&face);
    const QSize natural = picture_.Icon().actualSize(QSize(32, 32));
    painter.drawPixmap(0, 0, picture_.Icon().pixmap(natural));
  }
  platform::DrawEdge(face, face.rect(), platform::kBdrRaisedOuter,
                     platform::kBfRect | platform::kBfSoft);
  QPainter(this).drawImage(0, 0, face);
}

}  // namespace brisel
