// MinuteTick: the timed mail check.
#include "platform/codepage/codepage.h"
#include "service/dravost/service_core.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

// The count stops here, so that a delay that never matches cannot make it wrap.
constexpr int kMaxMinuteCount = 32767;

}  // namespace

// The mailbox is checked once the count has reached the delay that the mail settings form holds,
// or passed it after the delay was lowered; a delay that is no whole number of at least 1 never
// checks.
void ServiceCore::MinuteTick() {
  if (MinuteCount_ < kMaxMinuteCount) {
    ++MinuteCount_;
  }
  MailSettingsForm& form = MailForm();
  const std::optional<int> delay = DelayMinutes(platform::ToAnsi(form.Delay()));
  if (delay && MinuteCount_ >= *delay) {
    form.MyBox().CheckNewMail();
    MinuteCount_ = 0;
  }
}

}  // namespace dravost
