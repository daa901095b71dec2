#pragma once

#include <memory>
#include <vector>

#include "platform/notification_area/notification_area.h"

namespace platform {

// A notification area for tests: it records every operation and shows the icon as the platform
// would (an operation on an icon that is not there fails), and a test sends it mouse messages.
// The record is shared, so that a test can read it after the control that owned the fake ended.
class FakeNotificationArea : public NotificationArea {
 public:
  struct Call {
    NotifyIconMessage message;
    NotifyIconData data;
  };
  struct Record {
    std::vector<Call> calls;
    bool shown = false;
    // The icon as it shows, every field as last set.
    NotifyIconData icon;
    bool hooked = false;
  };

  explicit FakeNotificationArea(std::shared_ptr<Record> record) : record_(std::move(record)) {}

  bool Notify(NotifyIconMessage message, const NotifyIconData& data) override;
  void SetMessageSink(MessageSink sink) override;

  // The platform's mouse message for the icon, delivered as the platform delivers it: only while
  // the icon shows, was added with a callback message and a sink is set.
  void SendMouseMessage(uint32_t mouse_message);

 private:
  std::shared_ptr<Record> record_;
  MessageSink sink_;
};

}  // namespace platform
