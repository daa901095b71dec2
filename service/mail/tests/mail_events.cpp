#include "service/mail/tests/mail_events.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>

namespace dravost {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const QDeadlineTimer deadline(limit);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return done();
}

void Settle(std::chrono::milliseconds time) {
  WaitUntil([] { return false; }, time);
}

MailEvents::MailEvents(NetMail& mail) {
  connect(&mail, &NetMail::Noisy, this,
          [this](const QString& text) { events_.push_back("Noisy: " + text.toStdString()); });
  connect(&mail, &NetMail::NewMail, this, [this](qint16 count, qint32 size) {
    events_.push_back("NewMail: " + std::to_string(count) + " " + std::to_string(size));
  });
  connect(&mail, &NetMail::NoMail, this, [this] { events_.push_back("NoMail"); });
  connect(&mail, &NetMail::SockError, this,
          [this](const QString& text) { events_.push_back("SockError: " + text.toStdString()); });
}

bool MailEvents::HasResult() const {
  return !Result().empty();
}

std::string MailEvents::Result() const {
  const auto result = std::find_if(events_.begin(), events_.end(), [](const std::string& event) {
    return !event.starts_with("Noisy: ");
  });
  return result == events_.end() ? std::string() : *result;
}

bool MailEvents::WaitForResult() {
  return WaitUntil([this] { return HasResult(); });
}

}  // namespace dravost
