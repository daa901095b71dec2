#include "platform/notification_area/fake_notification_area.h"

namespace platform {

bool FakeNotificationArea::Notify(NotifyIconMessage message, const NotifyIconData& data) {
  record_->calls.push_back({message, data});
  NotifyIconData& icon = record_->icon;
  switch (message) {
    case NotifyIconMessage::kAdd:
      if (record_->shown) {
        return false;
      }
      icon = NotifyIconData();
      icon.id = data.id;
      record_->shown = true;
      break;
    case NotifyIconMessage::kModify:
      if (!record_->shown || data.id != icon.id) {
        return false;
      }
      break;
    case NotifyIconMessage::kDelete:
      if (!record_->shown || data.id != icon.id) {
        return false;
      }
      record_->shown = false;
      return true;
  }
  icon.flags |= data.flags;
  if (data.flags & kNifMessage) {
    icon.callback_message = data.callback_message;
  }
  if (data.flags & kNifIcon) {
    icon.icon = data.icon;
  }
  if (data.flags & kNifTip) {
    icon.tip = ShownTip(data.tip);
  }
  return true;
}

void FakeNotificationArea::SetMessageSink(MessageSink sink) {
  sink_ = std::move(sink);
  record_->hooked = static_cast<bool>(sink_);
}

void FakeNotificationArea::SendMouseMessage(uint32_t mouse_message) {
  const NotifyIconData& icon = record_->icon;
  if (record_->shown && (icon.flags & kNifMessage) && sink_) {
    sink_(icon.callback_message, icon.id, mouse_message);
  }
}

}  // namespace platform
