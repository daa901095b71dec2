// MinuteTick: the timed mail check.
#include <QLineEdit>

#include "platform/codepage/codepage.h"
#include "service/dravost/frm_sample.h"
#include "service/dravost/service.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

// The count stops here, so that a delay that never matches cannot make it wrap.
constexpr int kMaxMinuteCount = 32767;

}  // namespace

// The mailbox is checked once the count has reached the delay, or passed it after the delay was
// lowered; a delay that is no whole number of at least 1 never checks.
void Service::MinuteTick() {
  if (MinuteCount_ < kMaxMinuteCount) {
    ++MinuteCount_;
  }
  frmSample& sample = Sample();
  const std::optional<int> delay = DelayMinutes(platform::ToAnsi(sample.txtDelay->text()));
  if (delay && MinuteCount_ >= *delay) {
    sample.MyBox->CheckNewMail();
    MinuteCount_ = 0;
  }
}

}  // namespace dravost
