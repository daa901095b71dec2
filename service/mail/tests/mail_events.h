// What the mail tests share: a wait that keeps Qt's event loop running, and a record of a
// NetMail's events in the order they came. The test programs get their Qt application by linking
// platform_testing_core_application.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "service/mail/net_mail.h"

namespace dravost {

// Runs Qt's events until done() holds or the time is up; returns done().
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs Qt's events for a while, for checks that something does not happen.
void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(200));

// Each event as one text: "Noisy: <text>", "NewMail: <count> <size>", "NoMail",
// "SockError: <text>". Recording stops when the record goes.
class MailEvents : public QObject {
 public:
  explicit MailEvents(NetMail& mail);

  const std::vector<std::string>& All() const { return events_; }
  // True once an event other than Noisy has come.
  bool HasResult() const;
  // The first such event; empty when none has come.
  std::string Result() const;
  // Waits for one.
  bool WaitForResult();

 private:
  std::vector<std::string> events_;
};

}  // namespace dravost
